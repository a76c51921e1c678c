import { describe, expect, it } from 'vitest';
import type { CampoDoCliente } from './api';
import { DADOS_INICIAIS, editar, falhou, paraEnviar, respondido } from './dados';

const campo = (chave: string, revisao: number | null): CampoDoCliente => ({
  chave, rotulo: chave, tipo: 'texto_curto', opcoes: [], valor: null, texto: null, revisao, podeEditar: true, atualizadoEm: null, origem: null, autorNome: null,
});
const A = campo('a', 3);
const B = campo('b', null);

describe('unsaved custom values', () => {
  it('keeps B typed during the save of A when the answer wrote only A', () => {
    let e = editar(DADOS_INICIAIS, A, 'um');
    const enviados = paraEnviar(e, [A, B]);
    expect(enviados).toEqual([{ chave: 'a', valor: 'um', revisao: 3 }]);
    e = editar(e, B, 'dois');
    e = respondido(e, enviados, { gravados: ['a'], recusados: [] });
    expect([...e.pendentes.keys()]).toEqual(['b']);
    expect(e.salvo).toBe(true);
  });

  it('keeps a value changed again during its own save, and sends it next over the new revision', () => {
    let e = editar(DADOS_INICIAIS, A, 'um');
    const enviados = paraEnviar(e, [A]);
    e = editar(e, A, 'um e meio');
    e = respondido(e, enviados, { gravados: ['a'], recusados: [] });
    expect(paraEnviar(e, [campo('a', 4)])).toEqual([{ chave: 'a', valor: 'um e meio', revisao: 4 }]);
  });

  it('keeps a refused value with its reason beside a written one', () => {
    let e = editar(editar(DADOS_INICIAIS, A, 'um'), B, 'dois');
    e = respondido(e, paraEnviar(e, [A, B]), { gravados: ['b'], recusados: [{ chave: 'a', motivo: 'Outra pessoa alterou este campo.' }] });
    expect([...e.pendentes.keys()]).toEqual(['a']);
    expect(e.recusas.get('a')).toBe('Outra pessoa alterou este campo.');
    expect(e.salvo).toBe(true);
    expect(editar(e, A, 'três').recusas.has('a')).toBe(false);
  });

  it('keeps every value after a failed save', () => {
    const e = falhou(editar(DADOS_INICIAIS, A, 'um'), 'Não foi possível salvar. O que você digitou continua aqui.');
    expect(e.pendentes.get('a')?.valor).toBe('um');
    expect(e.falha).toMatch(/continua aqui/);
  });
});
