// The intelligence tab's answers, worked out from what the stand-in holds about the customer: no model is
// called, so every sentence names a fact that is there.

/** What the account summary reads, already within the person's reach. */
export interface FatosDaConta {
  nome: string;
  abertas: { name: string | null; estimatedValue: number | null }[];
  ganhas: number;
  ultimaConversa: { status: string | null; lastMessageAt: string | null } | null;
  proximaAtividade: { title: string; dueAt: string | null } | null;
  saude: { score: number; nivel: string };
  /** Notes and memories, newest first: outside text, quoted back unchanged. */
  textos: string[];
}

const OBJECAO = /\b(caro|cara|pre[cç]o|desconto|concorr[eê]nte|obje[cç][aã]o|prazo|n[aã]o cabe|or[cç]amento apertado)/i;
const NIVEIS: Record<string, string> = { saudavel: 'saudável', atencao: 'pede atenção' };
const reais = (v: number) => v.toLocaleString('pt-BR', { style: 'currency', currency: 'BRL' });
const dia = (iso: string | null) => (iso ? new Date(iso).toLocaleDateString('pt-BR', { day: 'numeric', month: 'long', timeZone: 'America/Sao_Paulo' }) : null);
const plural = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

export function resumoDaConta(f: FatosDaConta) {
  const valor = f.abertas.reduce((s, o) => s + (o.estimatedValue ?? 0), 0);
  const resumo = f.abertas.length
    ? `${f.nome} tem ${plural(f.abertas.length, 'oportunidade aberta', 'oportunidades abertas')} somando ${reais(valor)}; o relacionamento ${NIVEIS[f.saude.nivel] ?? 'está em risco'} (${f.saude.score}/100).`
    : `${f.nome} não tem oportunidade aberta; o relacionamento ${NIVEIS[f.saude.nivel] ?? 'está em risco'} (${f.saude.score}/100).`;
  const conversa = f.ultimaConversa;
  const situacao = [
    f.abertas.length ? `Em negociação: ${f.abertas.map((o) => o.name ?? 'sem nome').join(', ')}.` : 'Nenhuma negociação em andamento.',
    ...(f.ganhas ? [`${plural(f.ganhas, 'venda ganha', 'vendas ganhas')} até agora.`] : []),
    conversa
      ? `Última conversa ${conversa.status === 'open' ? 'aberta' : 'encerrada'}${dia(conversa.lastMessageAt) ? `, com mensagem em ${dia(conversa.lastMessageAt)}` : ''}.`
      : 'Ainda não há conversas registradas.',
    f.proximaAtividade ? `Próxima atividade: ${f.proximaAtividade.title}${dia(f.proximaAtividade.dueAt) ? `, em ${dia(f.proximaAtividade.dueAt)}` : ''}.` : 'Nada agendado com este cliente.',
  ];
  return {
    resumo,
    situacao,
    ultimaObjecao: f.textos.find((t) => OBJECAO.test(t)) ?? null,
    proximoPasso: f.proximaAtividade?.title ?? null,
  };
}

/** A message that asks for a price or a quote. */
const INTENCAO = /\b(or[cç]amento|pre[cç]o|quanto (custa|fica|sai)|proposta|comprar|fechar (o )?neg[oó]cio)/i;

/**
 * Zumra's pending signals: a customer's latest message asks for a price or a quote and no open deal
 * follows it yet. One per conversation; it goes away once a deal is open for the customer.
 */
export function sinaisComerciais(
  conversas: { id: string; customerId: string; ultimaDoCliente: string | null }[],
  comNegocioAberto: ReadonlySet<string>,
) {
  return conversas
    .filter((c) => c.ultimaDoCliente !== null && INTENCAO.test(c.ultimaDoCliente) && !comNegocioAberto.has(c.customerId))
    .map((c) => ({
      movementId: `zumra-${c.id}`,
      cliente: { id: c.customerId },
      titulo: 'Pedido de preço na conversa',
      resumo: c.ultimaDoCliente!.length > 160 ? `${c.ultimaDoCliente!.slice(0, 159)}…` : c.ultimaDoCliente!,
    }));
}
