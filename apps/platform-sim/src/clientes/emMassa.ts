// Customers in bulk: the deletion's preview and run, and tagging many at once, each item on its own.
import { z } from 'zod';
import { ErroApi } from '../http/erros.js';
import type { Pessoa } from '../conversas/modelo.js';
import type { Clientes } from './clientes.js';

export const PedidoDeExclusaoDeClientes = z.object({
  recurso: z.literal('clientes'),
  ids: z.array(z.string().max(200)).min(1, 'Informe de 1 a 500 ids.').max(500, 'Informe de 1 a 500 ids.'),
});

export const PedidoDeEtiquetasEmMassa = z.object({
  acao: z.enum(['aplicar', 'remover']),
  etiquetaId: z.string().min(1).max(200),
  clienteIds: z.array(z.string().max(200)).min(1, 'Selecione de 1 a 500 clientes.').max(500, 'Selecione de 1 a 500 clientes.'),
});

const COM_CONVERSAS = 'Tem conversas; exclua-as antes.';
const motivoDe = (e: unknown) => (e instanceof ErroApi ? e.message : 'falha');

/** What a deletion would do to each customer: one with conversations stays. */
function avaliar(cl: Clientes, pessoa: Pessoa, empresa: string, id: string) {
  try {
    const c = cl.um(pessoa, empresa, id);
    const conversas = c.conversations.length;
    return {
      id,
      rotulo: c.name || c.phoneNumber || null,
      elegivel: conversas === 0,
      dependencias: conversas ? [{ quantidade: conversas, rotulo: conversas === 1 ? 'conversa' : 'conversas' }] : [],
      motivo: conversas ? COM_CONVERSAS : null,
    };
  } catch (e) {
    return { id, rotulo: null, elegivel: false, dependencias: [], motivo: motivoDe(e) };
  }
}

export function previaDaExclusao(cl: Clientes, pessoa: Pessoa, empresa: string, ids: readonly string[]) {
  const itens = [...new Set(ids)].map((id) => avaliar(cl, pessoa, empresa, id));
  const elegiveis = itens.filter((i) => i.elegivel).length;
  return {
    recurso: 'clientes',
    aviso: 'Cada cliente excluído sai da lista com os dados e as etiquetas dele; isso não pode ser desfeito.',
    elegiveis,
    bloqueados: itens.length - elegiveis,
    itens,
  };
}

export function excluirEmMassa(cl: Clientes, pessoa: Pessoa, empresa: string, ids: readonly string[]) {
  const itens = [...new Set(ids)].map((id, n) => {
    const a = avaliar(cl, pessoa, empresa, id);
    const item = { id: `item-${n + 1}`, recursoId: id, rotulo: a.rotulo };
    if (!a.elegivel) return { ...item, situacao: 'bloqueado', motivo: a.motivo };
    try {
      cl.excluir(pessoa, empresa, id);
      return { ...item, situacao: 'excluido', motivo: null };
    } catch (e) {
      return { ...item, situacao: 'falha', motivo: motivoDe(e) };
    }
  });
  const conta = (s: string) => itens.filter((i) => i.situacao === s).length;
  return { excluidos: conta('excluido'), bloqueados: conta('bloqueado'), falhos: conta('falha'), cancelados: 0, itens };
}

/** Applying a tag a customer already has (or removing one it lacks) is ignored, so a repeat is safe. */
export function etiquetarEmMassa(cl: Clientes, pessoa: Pessoa, empresa: string, { acao, etiquetaId, clienteIds }: z.infer<typeof PedidoDeEtiquetasEmMassa>) {
  const itens = [...new Set(clienteIds)].map((clienteId) => {
    try {
      const c = cl.um(pessoa, empresa, clienteId);
      if (c.metadata.blocked === true) return { clienteId, situacao: 'falha', motivo: 'Contato bloqueado.' };
      const tem = c.etiquetas.some((e) => e.etiqueta.id === etiquetaId);
      if (tem === (acao === 'aplicar')) return { clienteId, situacao: 'ignorado', motivo: null };
      if (acao === 'aplicar') cl.etiquetar(pessoa, empresa, clienteId, etiquetaId);
      else cl.desetiquetar(pessoa, empresa, clienteId, etiquetaId);
      return { clienteId, situacao: 'sucesso', motivo: null };
    } catch (e) {
      // An unknown tag fails every item alike: say it once, before anything.
      if (e instanceof ErroApi && e.status === 422) throw e;
      return { clienteId, situacao: 'falha', motivo: motivoDe(e) };
    }
  });
  const conta = (s: string) => itens.filter((i) => i.situacao === s).length;
  return { sucesso: conta('sucesso'), ignorado: conta('ignorado'), falha: conta('falha'), itens };
}
