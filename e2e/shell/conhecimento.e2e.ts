import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Sessao, ate, entrar, simulador } from './apoio.ts';

const ROTULO = 'Arraste um arquivo ou clique para enviar';

test('no executável, um documento sobe pela entrada de arquivo da página de conhecimento, com a barra de progresso, e fica pronto', async () => {
  await simulador.reiniciar();
  // A few megabytes, so the upload lasts long enough for the bar to be seen.
  const arquivo = join(tmpdir(), `prazo-${process.pid}.md`);
  await writeFile(arquivo, `# Prazo de entrega\n\n${'Entregamos em até 30 dias úteis. '.repeat(150_000)}`);
  const s = await Sessao.abrir();
  try {
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    await s.executar(`history.pushState({}, '', '/onboarding/app/agentes/agt-aurora-lia/conhecimento'); dispatchEvent(new PopStateEvent('popstate'));`);
    await ate(async () => (await s.texto()).includes('Nenhum documento ainda.'), 'página de conhecimento');
    // Every value the bar shows, from the moment it appears.
    await s.executar(`window.__barra = [];
      new MutationObserver(() => {
        const p = document.querySelector('progress[aria-label="Progresso do envio"]');
        if (p) window.__barra.push(Number(p.value));
      }).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['value'] });`);

    await s.digitar(`input[type=file][aria-label="${ROTULO}"]`, arquivo);
    await ate(async () => (await s.texto()).includes('Documento enviado'), 'envio concluído', 60_000);
    const barra = await s.executar<number[]>('return window.__barra');
    assert.ok(barra.length > 0, 'a barra de progresso apareceu durante o envio');
    assert.ok(barra.every((v, i) => i === 0 || v >= barra[i - 1]!), `a barra só avança: ${barra.join(', ')}`);

    await ate(async () => /Pronto/.test(await s.texto()), 'documento pronto', 30_000);
    assert.match(await s.texto(), /prazo-\d+\.md/);
  } finally {
    await s.fechar();
  }
});
