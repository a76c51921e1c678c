import { describe, expect, it } from 'vitest';
import { contarExclusao, linhaDoResultado, toastDaExclusao } from './exclusao';

const item = (situacao: string) => ({ recursoId: situacao, situacao, motivo: null });

describe('the result of a bulk deletion', () => {
  it.each([
    [2, ['excluido', 'excluido'], 'sucesso', '2 conversas excluídas', undefined, '2 excluídas'],
    [1, ['excluido', 'bloqueado'], 'sucesso', '1 conversa excluída', '1 bloqueada', '1 excluída · 1 bloqueada'],
    [0, ['bloqueado'], 'aviso', 'Nenhuma conversa foi excluída', '0 excluídas · 1 bloqueada', '0 excluídas · 1 bloqueada'],
    [0, ['processando', 'pendente'], 'aviso', 'Nenhuma conversa foi excluída', '0 excluídas · 2 em processamento', '0 excluídas · 2 em processamento'],
    [0, ['falha', 'cancelado', 'cancelado'], 'aviso', 'Nenhuma conversa foi excluída', '0 excluídas · 1 com falha · 2 canceladas', '0 excluídas · 1 com falha · 2 canceladas'],
    [0, [], 'aviso', 'Nenhuma conversa foi excluída', '0 excluídas · 2 bloqueadas', '0 excluídas · 2 bloqueadas', 2],
    [1, ['excluido', 'bloqueado'], 'sucesso', '1 conversa excluída', '2 bloqueadas', '1 excluída · 2 bloqueadas', 1],
  ])('%i deleted of %j: a %s toast', (excluidos, situacoes, tom, titulo, texto, linha, naPrevia = 0) => {
    const n = contarExclusao({ excluidos, itens: situacoes.map(item) }, naPrevia);
    expect(linhaDoResultado(n)).toBe(linha);
    expect(toastDaExclusao(n)).toEqual({ tom, titulo, ...(texto ? { texto } : {}) });
  });
});
