import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { instalarPonteFalsa } from './ponteFalsa';
import { atualizacaoDaPagina, instalarAdaptador } from './adaptador';
import './chamada';
import { indicacao } from './indicador';
import { CHAVE_DO_PRAZO, rotuloDoPrazo } from './prazo';

const MIN = 60_000;
const HORA = 60 * MIN;

function status(s: string, extra: Record<string, unknown> = {}) {
  return { status: s, versao_atual: '0.1.0', versao_disponivel: null, progresso: null, erro: null, etapa: null, ...extra };
}

describe('deadline label', () => {
  it.each([
    [false, null, 'Atualização disponível'],
    [false, 2 * HORA, 'Atualização disponível'],
    [false, HORA + 1, 'Atualização disponível'],
    [false, HORA, 'Atualização necessária em breve'],
    [false, 30 * MIN + 1, 'Atualização necessária em breve'],
    [false, 30 * MIN, 'Atualização necessária em 30 min'],
    [false, 15 * MIN, 'Atualização necessária em 15 min'],
    [false, 14 * MIN + 1, 'Atualização necessária em 15 min'],
    [false, 1_000, 'Atualização necessária em 1 min'],
    [false, 0, 'Atualização necessária em 1 min'],
    [true, 5 * HORA, 'Atualização necessária'],
  ] as const)('mandatory %s with %s ms left reads "%s"', (obrigatoria, restante, rotulo) => {
    expect(rotuloDoPrazo(obrigatoria, restante)).toBe(rotulo);
  });
});

describe('update controller', () => {
  let desfazer: () => void = () => undefined;
  beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] }));
  afterEach(() => {
    desfazer();
    vi.useRealTimers();
  });

  const rotulo = () => atualizacaoDaPagina()!.automacao.situacao().rotulo;
  const estado = () => atualizacaoDaPagina()!.controlador.atual();

  it('an offer first seen 11 h 45 min ago installs itself once its 12 hours are up', async () => {
    localStorage.setItem(CHAVE_DO_PRAZO, JSON.stringify({ version: '0.2.0', firstSeenAt: Date.now() - (11 * HORA + 45 * MIN) }));
    const ponte = instalarPonteFalsa({
      verificar_atualizacao: () => status('available', { versao_disponivel: '0.2.0' }),
      instalar_atualizacao: () => status('downloaded', { versao_disponivel: '0.2.0', progresso: 100 }),
    });
    desfazer = instalarAdaptador();
    await vi.advanceTimersByTimeAsync(0);
    expect(rotulo()).toBe('Atualização necessária em 15 min');
    expect(indicacao(estado(), rotulo())?.titulo).toBe('Atualização necessária em 15 min • v0.2.0 — baixar');
    expect(ponte.nomes()).not.toContain('instalar_atualizacao');

    await vi.advanceTimersByTimeAsync(15 * MIN);
    expect(rotulo()).toBe('Atualização necessária');
    expect(ponte.nomes().filter((n) => n === 'instalar_atualizacao')).toHaveLength(1);
    expect(ponte.nomes().filter((n) => n === 'reiniciar_para_atualizar')).toHaveLength(1);
    expect(JSON.parse(localStorage.getItem(CHAVE_DO_PRAZO)!).mandatoryAt).toBeTypeOf('number');
  });

  it('retries a mandatory update after 30 s, then 60 s, then 120 s', async () => {
    localStorage.setItem(CHAVE_DO_PRAZO, JSON.stringify({ version: '0.2.0', firstSeenAt: 0, mandatoryAt: 1 }));
    const inicio = Date.now();
    const checagens: number[] = [];
    const ponte = instalarPonteFalsa({
      verificar_atualizacao: () => {
        checagens.push((Date.now() - inicio) / 1000);
        return status('available', { versao_disponivel: '0.2.0' });
      },
      instalar_atualizacao: () => status('error', { erro: 'não foi possível instalar a atualização', etapa: 'download' }),
    });
    desfazer = instalarAdaptador();
    await vi.advanceTimersByTimeAsync(4 * MIN);
    expect(checagens).toEqual([0, 30, 90, 210]);
    expect(ponte.nomes().filter((n) => n === 'instalar_atualizacao')).toHaveLength(4);
    expect(indicacao(estado(), rotulo())?.titulo).toBe('Falha ao baixar — não foi possível instalar a atualização Tentar novamente.');
  });

  it('a refused check is an error of the check phase, shown and checked again after 10 minutes', async () => {
    const aviso = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const inicio = Date.now();
    const checagens: number[] = [];
    instalarPonteFalsa({
      verificar_atualizacao: () => {
        checagens.push((Date.now() - inicio) / MIN);
        throw 'atualização indisponível nesta instalação';
      },
    });
    desfazer = instalarAdaptador();
    await vi.advanceTimersByTimeAsync(0);
    expect(estado()).toMatchObject({ status: 'error', error: { phase: 'check', kind: 'network', message: 'atualização indisponível nesta instalação' } });
    expect(indicacao(estado(), rotulo())?.titulo).toBe('Falha ao verificar — atualização indisponível nesta instalação Tentar novamente.');
    await expect(atualizacaoDaPagina()!.controlador.check()).rejects.toBe('atualização indisponível nesta instalação');
    await vi.advanceTimersByTimeAsync(25 * MIN);
    expect(checagens).toEqual([0, 0, 10, 20]);
    expect(aviso.mock.calls.map((c) => c[0])).toEqual([
      '[vorlane] verificação inicial de atualização falhou',
      '[vorlane] verificação periódica de atualização falhou',
      '[vorlane] verificação periódica de atualização falhou',
    ]);
  });

  it('checks every 4 hours when idle, and not while a download error waits', async () => {
    const inicio = Date.now();
    const checagens: number[] = [];
    let oferta = false;
    instalarPonteFalsa({
      verificar_atualizacao: () => {
        checagens.push((Date.now() - inicio) / HORA);
        return oferta ? status('available', { versao_disponivel: '0.2.0' }) : status('idle');
      },
      instalar_atualizacao: () => status('error', { erro: 'não foi possível instalar a atualização', etapa: 'download' }),
    });
    desfazer = instalarAdaptador();
    await vi.advanceTimersByTimeAsync(9 * HORA);
    expect(checagens).toEqual([0, 4, 8]);
    oferta = true;
    await atualizacaoDaPagina()!.controlador.check();
    await atualizacaoDaPagina()!.controlador.download();
    await vi.advanceTimersByTimeAsync(11 * HORA);
    expect(checagens).toEqual([0, 4, 8, 9]);
  });
});
