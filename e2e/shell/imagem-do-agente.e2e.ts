import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Sessao, ate, entrar, simulador } from './apoio.ts';

/** Width and height from a JPEG's start-of-frame segment. */
function medidasDoJpeg(b: Buffer): [number, number] {
  let i = 2;
  while (i + 9 < b.length) {
    if (b[i] !== 0xff) throw new Error(`marcador inválido em ${i}`);
    const tipo = b[i + 1]!;
    const tamanho = b.readUInt16BE(i + 2);
    if (tipo >= 0xc0 && tipo <= 0xcf && tipo !== 0xc4 && tipo !== 0xc8 && tipo !== 0xcc) return [b.readUInt16BE(i + 7), b.readUInt16BE(i + 5)];
    i += 2 + tamanho;
  }
  throw new Error('JPEG sem início de quadro');
}

test('no executável, uma foto de 12 megapixels escolhida no perfil do agente fica guardada reduzida, abaixo de 200 KB e sem os metadados da câmera', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    await s.executar(`history.pushState({}, '', '/onboarding/app/agentes/novo'); dispatchEvent(new PopStateEvent('popstate'));`);
    await ate(async () => (await s.texto()).includes('Perfil do agente'), 'primeira etapa do assistente');

    // A photo of noise (it compresses badly), drawn by this WebKit, with a camera position in an Exif segment.
    const base64 = await s.executar<string>(`
      const tela = document.createElement('canvas');
      tela.width = 4000;
      tela.height = 3000;
      const ctx = tela.getContext('2d');
      const pedaco = ctx.createImageData(400, 300);
      for (let i = 0; i < pedaco.data.length; i++) pedaco.data[i] = (i * 2654435761) % 256;
      for (let x = 0; x < 4000; x += 400) for (let y = 0; y < 3000; y += 300) ctx.putImageData(pedaco, x, y);
      return tela.toDataURL('image/jpeg', 0.95).split(',')[1];`);
    const jpeg = Buffer.from(base64, 'base64');
    const carga = Buffer.from('Exif\0\0GPSLatitude -23.5505 GPSLongitude -46.6333');
    const app1 = Buffer.concat([Buffer.from([0xff, 0xe1, (carga.length + 2) >> 8, (carga.length + 2) & 0xff]), carga]);
    const foto = Buffer.concat([jpeg.subarray(0, 2), app1, jpeg.subarray(2)]);
    assert.deepEqual(medidasDoJpeg(foto), [4000, 3000]);
    assert.ok(foto.length > 1024 * 1024, `a foto tem ${foto.length} bytes`);
    const arquivo = join(tmpdir(), `foto-${process.pid}.jpg`);
    await writeFile(arquivo, foto);

    await s.digitar('input[type=file][accept^="image/"]', arquivo);
    await ate(() => s.executar<boolean>(`return Boolean(document.querySelector('img[alt="Imagem própria do agente"]'))`), 'imagem reduzida no perfil', 30_000);
    await s.digitar('input[placeholder="Assistente virtual"]', 'Foto no desktop');
    await s.executar(`[...document.querySelectorAll('.assistente-rodape button')].find((b) => b.textContent.trim() === 'Continuar').click();`);
    await ate(async () => /\/onboarding\/app\/agentes\/[^/]+$/.test(await s.executar<string>('return location.pathname')) && (await s.texto()).includes('Comportamento'), 'rascunho salvo');

    const agentes = await simulador.gancho<Record<string, unknown>[]>('/__test/agentes', undefined, 'GET');
    const url = String(agentes.find((a) => a.name === 'Foto no desktop')?.avatarUrl);
    assert.match(url, /^data:image\/jpeg;base64,/);
    const guardada = Buffer.from(url.split(',')[1]!, 'base64');
    assert.ok(guardada.length < 200 * 1024, `guardada com ${guardada.length} bytes`);
    assert.deepEqual(medidasDoJpeg(guardada), [256, 192]);
    assert.equal(guardada.includes('GPSLatitude'), false);
    assert.equal(guardada.includes('Exif'), false);
  } finally {
    await s.fechar();
  }
});
