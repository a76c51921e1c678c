// Demo conversations of both companies (times relative to the start) and the deterministic scale seed;
// the templates, quick replies, forms and profile texts they are answered with.
import type { Conversa, Formulario, Mensagem, Politicas, Temperatura, TextosDoPerfil } from './modelo.js';
import type { Modelo } from './modelos.js';
import type { RespostaRapida } from './respostasRapidas.js';

export const AURORA = 'emp-aurora-moveis';
export const IPE = 'emp-ipe-alimentos';

export interface Etiqueta {
  id: string;
  companyId: string;
  nome: string;
  cor: string;
  aplicacao: 'conversas' | 'clientes' | 'todas';
  descricao: string | null;
  arquivada: boolean;
}

export const SETORES: Record<string, string> = {
  'set-aurora-vendas': 'Vendas',
  'set-aurora-pos-venda': 'Pós-venda',
  'set-ipe-comercial': 'Comercial',
  'set-ipe-logistica': 'Logística',
};

export const politicasDaSemente = (): Map<string, Politicas> =>
  new Map([
    [AURORA, { especialistaVeSetor: true, especialistaVeFila: true, telefoneMascaradoPara: ['collaborator'] }],
    [IPE, { especialistaVeSetor: true, especialistaVeFila: true, telefoneMascaradoPara: ['collaborator', 'specialist'] }],
  ]);

const etiqueta = (id: string, companyId: string, nome: string, cor: string, descricao: string | null = null, aplicacao: Etiqueta['aplicacao'] = 'conversas'): Etiqueta => ({
  id,
  companyId,
  nome,
  cor,
  aplicacao,
  descricao,
  arquivada: false,
});

export const etiquetasDaSemente = (): Etiqueta[] => [
  etiqueta('etq-orcamento', AURORA, 'Orçamento', '#2563eb', 'Cliente pediu ou recebeu orçamento'),
  etiqueta('etq-assistencia', AURORA, 'Assistência', '#f59e0b', 'Ajuste ou reparo depois da montagem'),
  etiqueta('etq-corporativo', AURORA, 'Cliente corporativo', '#7c3aed', null, 'todas'),
  etiqueta('etq-urgente', AURORA, 'Urgente', '#dc2626'),
  etiqueta('etq-medicao', AURORA, 'Medição agendada', '#059669'),
  etiqueta('etq-vip', AURORA, 'VIP', '#db2777', 'Só para a ficha do cliente', 'clientes'),
  etiqueta('etq-ipe-reposicao', IPE, 'Reposição', '#0891b2'),
  etiqueta('etq-ipe-atraso', IPE, 'Entrega atrasada', '#dc2626'),
  etiqueta('etq-ipe-novo', IPE, 'Cliente novo', '#16a34a'),
];

const MIN = 60_000;
const H = 60 * MIN;
const D = 24 * H;

type Fala = [quem: 'c' | 'v' | 'ia' | 'nota' | 'sis', texto: string, minutosAntes: number, extra?: Partial<Mensagem>];

interface Rascunho {
  id: string;
  companyId: string;
  nome: string | null;
  telefone: string;
  status: Conversa['status'];
  temperatura: Temperatura | null;
  naoLidas: number;
  responsavel: string | null;
  setor: string | null;
  etiquetas?: string[];
  falas: Fala[];
  canal?: Conversa['channel'];
  dono?: string;
  agente?: Conversa['agente'];
  simulada?: boolean;
  compartilhamentos?: Conversa['compartilhamentos'];
  bloqueio?: string;
  demorada?: boolean;
  leitura?: Pick<Conversa, 'intentTags' | 'sentimentTags' | 'objections'>;
}

const AUTORES: Record<string, { id: string; name: string }> = {
  'usr-ana-souza': { id: 'usr-ana-souza', name: 'Ana Souza' },
  'usr-bruno-carvalho': { id: 'usr-bruno-carvalho', name: 'Bruno Carvalho' },
  'usr-carla-mendes': { id: 'usr-carla-mendes', name: 'Carla Mendes' },
  'usr-diego-lima': { id: 'usr-diego-lima', name: 'Diego Lima' },
  'usr-kleber-nunes': { id: 'usr-kleber-nunes', name: 'Kleber Nunes' },
  'usr-gabriel-martins': { id: 'usr-gabriel-martins', name: 'Gabriel Martins' },
  'usr-igor-almeida': { id: 'usr-igor-almeida', name: 'Igor Almeida' },
  'usr-julia-ferreira': { id: 'usr-julia-ferreira', name: 'Júlia Ferreira' },
};

export function novaMensagem(id: string, quem: Fala[0], texto: string, em: number, autor: { id: string; name: string } | null, extra: Partial<Mensagem> = {}): Mensagem {
  const doCliente = quem === 'c';
  return {
    id,
    direction: doCliente ? 'INBOUND' : 'OUTBOUND',
    content: texto,
    em,
    status: 'READ',
    senderType: doCliente ? 'customer' : quem === 'sis' ? 'system' : 'seller',
    geradaPorIa: quem === 'ia',
    messageType: quem === 'nota' ? 'nota_interna' : 'texto',
    autor: quem === 'v' || quem === 'nota' ? autor : null,
    midia: null,
    ...extra,
  };
}

function montar(r: Rascunho, agora: number): Conversa {
  const autor = r.responsavel ? (AUTORES[r.responsavel] ?? null) : null;
  const mensagens = r.falas.map(([quem, texto, antes, extra], i) => novaMensagem(`${r.id}-m${i + 1}`, quem, texto, agora - antes * MIN, autor, extra));
  const ultima = [...mensagens].reverse().find((m) => m.messageType !== 'nota_interna');
  const inicio = mensagens[0]?.em ?? agora - D;
  return {
    id: r.id,
    companyId: r.companyId,
    channel: r.canal ?? 'whatsapp',
    cliente: { id: `cli-${r.id}`, nome: r.nome, telefone: r.telefone, avatarUrl: null },
    status: r.status,
    leadTemperature: r.temperatura,
    unreadCount: r.naoLidas,
    lastMessageAt: ultima?.em ?? null,
    startedAt: inicio,
    updatedAt: mensagens.at(-1)?.em ?? inicio,
    etiquetaIds: r.etiquetas ?? [],
    userId: r.responsavel,
    sectorId: r.setor,
    ownerUserId: r.dono ?? null,
    agente: r.agente ?? null,
    agenteResponde: !!r.agente && !r.responsavel,
    simulada: r.simulada ?? false,
    intentTags: r.leitura?.intentTags ?? [],
    sentimentTags: r.leitura?.sentimentTags ?? [],
    objections: r.leitura?.objections ?? [],
    compartilhamentos: r.compartilhamentos ?? [],
    bloqueioDeExclusao: r.bloqueio ?? null,
    exclusaoDemorada: r.demorada ?? false,
    excluindo: false,
    mensagens,
  };
}

/** A long kitchen quote, so that message paging has several pages. */
function conversaLonga(): Fala[] {
  const roteiro: [Fala[0], string][] = [
    ['c', 'Boa tarde! Vi o anúncio de vocês no Instagram. Fazem cozinha planejada sob medida?'],
    ['v', 'Boa tarde, Mariana! Fazemos sim. Pode me contar as medidas aproximadas da cozinha?'],
    ['c', 'É em L, uma parede de 3,20 m e a outra de 2,10 m.'],
    ['v', 'Ótimo. Você prefere MDF branco ou algum amadeirado?'],
    ['c', 'Estava pensando em amadeirado freijó com branco.'],
    ['v', 'Combinação linda. Quer torre quente para forno e micro-ondas?'],
    ['c', 'Quero sim, e um espaço para a lava-louças.'],
    ['v', 'Anotado. Posso agendar a medição técnica para esta semana?'],
    ['c', 'Pode ser quinta de manhã?'],
    ['v', 'Quinta às 9h está reservada para você. O medidor é o Paulo.'],
  ];
  const falas: Fala[] = [];
  const total = 44;
  for (let i = 0; i < total; i++) {
    const [quem, texto] = roteiro[i % roteiro.length]!;
    const rodada = Math.floor(i / roteiro.length);
    falas.push([quem, rodada === 0 ? texto : `${texto} (revisão ${rodada + 1})`, (total - i) * 90 + 30]);
  }
  falas.push(['v', 'Segue o projeto 3D da cozinha.', 28, { messageType: 'midia', midia: { kind: 'image', mimeType: 'image/png', filename: 'cozinha-3d.png', status: 'STORED' } }]);
  falas.push(['v', 'E o orçamento detalhado em PDF.', 27, { messageType: 'midia', midia: { kind: 'document', mimeType: 'application/pdf', filename: 'orcamento-cozinha-mariana.pdf', status: 'STORED' } }]);
  falas.push(['nota', 'Cliente pediu desconto à vista; verificar com o Bruno antes de responder.', 20]);
  falas.push(['c', 'Recebi! Ficou lindo. Consigo parcelar em 10 vezes?', 6]);
  falas.push(['c', 'E qual o prazo de entrega depois da aprovação?', 5]);
  return falas;
}

const rascunhos = (): Rascunho[] => [
  {
    id: 'conv-1', companyId: AURORA, nome: 'Mariana Teixeira', telefone: '5511987654321', status: 'open', temperatura: 'hot', naoLidas: 2,
    responsavel: 'usr-carla-mendes', setor: 'set-aurora-vendas', etiquetas: ['etq-orcamento', 'etq-medicao'], falas: conversaLonga(),
    leitura: { intentTags: ['compra'], sentimentTags: ['positivo'], objections: ['preço'] },
  },
  {
    id: 'conv-2', companyId: AURORA, nome: 'Rafael Conceição', telefone: '5511976543210', status: 'open', temperatura: 'warm', naoLidas: 0,
    responsavel: 'usr-bruno-carvalho', setor: 'set-aurora-vendas', etiquetas: ['etq-orcamento'],
    falas: [
      ['c', 'Oi, o guarda-roupa de casal que comprei tem previsão de entrega?', 27 * 60],
      ['v', 'Oi, Rafael! Está na fase de acabamento; a entrega fica para o dia 22.', 26 * 60 + 40],
      ['c', 'Perfeito, obrigado. A montagem é no mesmo dia?', 26 * 60 + 30],
      ['v', 'É sim, a equipe chega às 8h.', 26 * 60],
    ],
  },
  {
    id: 'conv-3', companyId: AURORA, nome: 'Conrado Pires', telefone: '5521991230045', status: 'pending', temperatura: 'warm', naoLidas: 1,
    responsavel: null, setor: 'set-aurora-vendas',
    falas: [['c', 'Olá, vocês atendem no Rio de Janeiro? Preciso de um home office planejado.', 12]],
  },
  {
    id: 'conv-4', companyId: AURORA, nome: 'Patrícia Gomes', telefone: '5511955501234', status: 'open', temperatura: null, naoLidas: 1,
    responsavel: 'usr-diego-lima', setor: 'set-aurora-pos-venda', etiquetas: ['etq-assistencia'], demorada: true,
    falas: [
      ['c', 'Bom dia, a porta do armário do quarto ficou desalinhada depois da montagem.', 26 * 60],
      ['v', 'Bom dia, Patrícia! Sinto muito. Consegue mandar uma foto?', 25 * 60],
      ['c', 'Segue a foto.', 25 * 60 - 5, { messageType: 'midia', midia: { kind: 'image', mimeType: 'image/png', filename: 'porta-armario.png', status: 'STORED' } }],
      ['v', 'Obrigado. Vou agendar a visita do montador.', 24 * 60],
      ['c', 'Alguma novidade sobre a visita?', 40],
    ],
  },
  {
    id: 'conv-5', companyId: AURORA, nome: 'Luiz Henrique Barbosa', telefone: '5511934567890', status: 'closed', temperatura: 'cold', naoLidas: 0,
    responsavel: 'usr-carla-mendes', setor: 'set-aurora-vendas',
    falas: [
      ['c', 'Só queria saber o preço do painel de TV de 1,80 m.', 6 * D / MIN],
      ['v', 'Olá, Luiz! O painel sai por R$ 2.490,00 instalado.', 6 * D / MIN - 30],
      ['c', 'Obrigado, vou pensar.', 6 * D / MIN - 60],
      // An "image" that is really SVG with a script: it must never be served so that it can run.
      ['c', '', 6 * D / MIN - 61, { messageType: 'midia', midia: { kind: 'image', mimeType: 'image/svg+xml', filename: 'painel.svg', status: 'STORED' } }],
      ['sis', 'Atendimento concluído por Carla Mendes.', 5 * D / MIN],
    ],
  },
  {
    id: 'conv-6', companyId: AURORA, nome: 'Sônia Ribeiro', telefone: '5519998761122', status: 'pending', temperatura: 'hot', naoLidas: 3,
    responsavel: null, setor: null, etiquetas: ['etq-urgente'],
    falas: [
      ['c', 'Boa noite!', 55],
      ['c', 'Quero fechar o closet que orcei com vocês mês passado.', 54],
      ['c', 'Alguém pode me atender?', 8],
    ],
  },
  {
    id: 'conv-7', companyId: AURORA, nome: 'Eduardo Prado · Construtora Horizonte', telefone: '5511940028922', status: 'open', temperatura: 'hot', naoLidas: 0,
    responsavel: 'usr-ana-souza', setor: 'set-aurora-vendas', etiquetas: ['etq-corporativo', 'etq-orcamento'],
    bloqueio: 'Conversa vinculada a uma oportunidade aberta no CRM.',
    falas: [
      ['c', 'Ana, precisamos das 12 cozinhas do residencial até março.', 5 * 60],
      ['v', 'Eduardo, conseguimos com duas equipes de montagem. Envio o cronograma hoje.', 4 * 60],
      ['nota', 'Proposta de R$ 48.900,00 por unidade; aguardando aprovação da diretoria.', 3 * 60],
    ],
  },
  {
    id: 'conv-8', companyId: AURORA, nome: 'Tatiane Moura', telefone: '5511961237788', status: 'open', temperatura: 'warm', naoLidas: 0,
    responsavel: null, setor: 'set-aurora-vendas', agente: { id: 'agt-aurora-lia', name: 'Lia', avatarVariant: 'aurora' },
    bloqueio: 'O agente de IA está atendendo esta conversa.',
    falas: [
      ['c', 'Oi! Queria um orçamento de lavanderia planejada.', 18],
      ['ia', 'Olá, Tatiane! Sou a Lia, assistente da Aurora. Qual o tamanho da sua lavanderia?', 17],
      ['c', 'Uns 2 metros de largura.', 15],
      ['ia', 'Perfeito! Vou pedir para uma especialista preparar o orçamento.', 14],
    ],
  },
  {
    id: 'conv-9', companyId: AURORA, nome: 'Marcos Vinícius Lopes', telefone: '5511923456781', status: 'open', temperatura: 'cold', naoLidas: 0,
    responsavel: 'usr-kleber-nunes', setor: 'set-aurora-pos-venda', compartilhamentos: [{ userId: 'usr-diego-lima', nivel: 'consultar' }],
    falas: [
      ['c', 'A garantia cobre a dobradiça da cozinha?', 2 * D / MIN],
      ['v', 'Cobre sim, Marcos. Agendamos a troca para sexta.', 2 * D / MIN - 20],
    ],
  },
  {
    id: 'conv-11', companyId: AURORA, nome: 'Beatriz Nogueira', telefone: '5511987001234', status: 'pending', temperatura: 'warm', naoLidas: 1,
    responsavel: 'usr-gabriel-martins', setor: 'set-aurora-vendas',
    falas: [['c', 'Olá! Vocês fazem cama com gavetas embaixo?', 30 * 60]],
  },
  {
    id: 'conv-12', companyId: AURORA, nome: 'Renata Duarte', telefone: '5511944445555', status: 'open', temperatura: 'warm', naoLidas: 1,
    responsavel: 'usr-carla-mendes', setor: 'set-aurora-vendas', canal: 'instagram',
    falas: [['c', 'Vi o post do painel ripado, qual o valor?', 70]],
  },
  {
    id: 'conv-13', companyId: AURORA, nome: 'Juliana Castro (simulação)', telefone: '5511900000013', status: 'open', temperatura: null, naoLidas: 0,
    responsavel: 'usr-carla-mendes', setor: 'set-aurora-vendas', simulada: true,
    falas: [
      ['c', 'Quanto custa um rack suspenso?', 3 * D / MIN],
      ['v', 'Olá, Juliana! O rack suspenso de 1,60 m sai por R$ 1.290,00.', 3 * D / MIN - 5],
    ],
  },
  {
    id: 'conv-14', companyId: AURORA, nome: null, telefone: '5511933332222', status: 'pending', temperatura: null, naoLidas: 2,
    responsavel: null, setor: 'set-aurora-pos-venda',
    falas: [
      ['c', 'Oi, comprei uma mesa e veio faltando parafuso.', 95],
      ['c', 'Número do pedido 48213.', 94],
    ],
  },
  {
    id: 'conv-15', companyId: AURORA, nome: 'Otávio Batista', telefone: '5541991112233', status: 'open', temperatura: 'cold', naoLidas: 0,
    responsavel: 'usr-diego-lima', setor: 'set-aurora-pos-venda', dono: 'usr-diego-lima',
    falas: [
      ['v', 'Olá, Otávio! Passando para saber se ficou tudo certo com a estante.', 4 * D / MIN],
      ['c', 'Ficou ótima, obrigado!', 4 * D / MIN - 90],
    ],
  },
  {
    id: 'conv-10', companyId: IPE, nome: 'Mercado Bom Preço', telefone: '553135550101', status: 'open', temperatura: 'hot', naoLidas: 1,
    responsavel: 'usr-julia-ferreira', setor: 'set-ipe-comercial', etiquetas: ['etq-ipe-reposicao'],
    falas: [
      ['c', 'Júlia, preciso repor as conservas: 40 caixas de milho e 30 de ervilha.', 2 * D / MIN],
      ['v', 'Anotado! Entrega na quinta pela manhã.', 2 * D / MIN - 15],
      ['c', 'Pode incluir 10 caixas de extrato de tomate?', 25],
    ],
  },
  {
    id: 'conv-20', companyId: IPE, nome: 'Padaria Pão Dourado', telefone: '553132224411', status: 'pending', temperatura: 'warm', naoLidas: 2,
    responsavel: null, setor: 'set-ipe-comercial', etiquetas: ['etq-ipe-novo'],
    falas: [
      ['c', 'Bom dia! Vocês entregam farinha de trigo em sacos de 25 kg?', 50],
      ['c', 'Queria conhecer a tabela de preços.', 49],
    ],
  },
  {
    id: 'conv-21', companyId: IPE, nome: 'Restaurante Sabor Mineiro', telefone: '553133337788', status: 'open', temperatura: 'warm', naoLidas: 0,
    responsavel: 'usr-igor-almeida', setor: 'set-ipe-logistica', etiquetas: ['etq-ipe-atraso'],
    falas: [
      ['c', 'O pedido de ontem ainda não chegou.', 28 * 60],
      ['v', 'Igor aqui. O caminhão teve um problema; chega hoje até as 15h.', 27 * 60 + 50],
    ],
  },
  {
    id: 'conv-22', companyId: IPE, nome: 'Empório Santa Luzia', telefone: '553134441290', status: 'closed', temperatura: 'cold', naoLidas: 0,
    responsavel: 'usr-ana-souza', setor: 'set-ipe-comercial',
    falas: [
      ['c', 'Obrigado pela entrega rápida!', 3 * D / MIN],
      ['v', 'Nós que agradecemos!', 3 * D / MIN - 10],
    ],
  },
  {
    id: 'conv-23', companyId: IPE, nome: 'Hortifruti Vila Verde', telefone: '553198887766', status: 'open', temperatura: 'hot', naoLidas: 1,
    responsavel: 'usr-julia-ferreira', setor: 'set-ipe-comercial',
    falas: [['c', 'Tem azeite extra virgem em lata de 5 litros?', 7]],
  },
  {
    id: 'conv-24', companyId: IPE, nome: 'Lanchonete Ponto Certo', telefone: '553136662020', status: 'open', temperatura: 'cold', naoLidas: 0,
    responsavel: 'usr-julia-ferreira', setor: 'set-ipe-comercial',
    falas: [
      ['c', 'Vocês têm óleo de soja em caixa com 20 unidades?', 2 * D / MIN],
      ['v', 'Temos sim! A caixa sai por R$ 139,90. Quer que eu separe?', 2 * D / MIN - 20],
    ],
  },
];

export const conversasDaSemente = (agora: number): Conversa[] => rascunhos().map((r) => montar(r, agora));

let criadas = 0;

/** What a test may say of a conversation it creates; the rest comes from the seed's defaults. */
export interface PedidoDeConversa {
  id?: string;
  nome?: string;
  telefone?: string;
  setor?: string;
  texto?: string;
}

/** A conversation the test hooks open: a new customer's first message. */
export function novaConversa(corpo: PedidoDeConversa, companyId: string, responsavel: string | null, agora: number): Conversa {
  criadas += 1;
  const textoDe = (v: string | undefined, padrao: string) => (v?.trim() ? v.trim().slice(0, 4096) : padrao);
  const telefone = textoDe(corpo.telefone, `55119${String(70_000_000 + criadas)}`).replace(/\D/g, '');
  return montar(
    {
      id: textoDe(corpo.id, `conv-nova-${criadas}`),
      companyId,
      nome: corpo.nome === undefined ? 'Cliente novo' : corpo.nome.trim() || null,
      telefone,
      status: responsavel ? 'open' : 'pending',
      temperatura: null,
      naoLidas: 1,
      responsavel,
      setor: corpo.setor ?? null,
      falas: [['c', textoDe(corpo.texto, 'Olá! Gostaria de mais informações.'), 0]],
    },
    agora,
  );
}

// ---- scale seed --------------------------------------------------------------------------------

const NOMES = ['Adriana', 'Bruna', 'Caio', 'Daniela', 'Elaine', 'Fábio', 'Gustavo', 'Heloísa', 'Ícaro', 'Joana', 'Lucas', 'Márcia', 'Nelson', 'Olívia', 'Paulo', 'Quitéria', 'Rodrigo', 'Sabrina', 'Thiago', 'Vanessa'];
const SOBRENOMES = ['Araújo', 'Bezerra', 'Cardoso', 'Dias', 'Esteves', 'Freitas', 'Gonçalves', 'Hora', 'Lacerda', 'Macedo', 'Nascimento', 'Oliveira', 'Pereira', 'Queiroz', 'Santana', 'Vasconcelos'];
const PEDIDOS = ['Quero um orçamento de cozinha planejada.', 'Vocês fazem painel de TV sob medida?', 'Qual o prazo de entrega do meu pedido?', 'Preciso de assistência na porta do armário.', 'Tem condição especial no Pix?', 'Dá para agendar a medição no sábado?'];
const RESPOSTAS = ['Claro! Pode me passar as medidas?', 'Fazemos sim, vou preparar uma proposta.', 'Vou verificar com a fábrica e já te retorno.', 'Agendado! O técnico confirma na véspera.'];
const RESPONSAVEIS = [null, 'usr-carla-mendes', 'usr-bruno-carvalho', 'usr-diego-lima', 'usr-gabriel-martins', 'usr-ana-souza'];
const STATUS: Conversa['status'][] = ['open', 'open', 'pending', 'closed'];
const TEMPERATURAS: (Temperatura | null)[] = ['hot', 'warm', 'cold', null];

/** A small fixed PRNG so `--conversas N` always builds the same conversations. */
export function sorteador(semente: number) {
  let s = semente >>> 0;
  return (n: number) => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
  };
}

/** N extra Aurora conversations with a few messages each, for the inbox benchmark. */
export function conversasDeEscala(n: number, agora: number): Conversa[] {
  const sorteio = sorteador(12);
  const lista: Conversa[] = [];
  for (let i = 1; i <= n; i++) {
    const responsavel = RESPONSAVEIS[sorteio(RESPONSAVEIS.length)]!;
    const status = responsavel ? STATUS[sorteio(STATUS.length)]! : 'pending';
    const minutos = 10 + sorteio(60 * 24 * 30);
    const falas: Fala[] = [
      ['c', PEDIDOS[sorteio(PEDIDOS.length)]!, minutos + 30],
      ['v', RESPOSTAS[sorteio(RESPOSTAS.length)]!, minutos + 20],
      ['c', PEDIDOS[sorteio(PEDIDOS.length)]!, minutos],
    ];
    const telefone = `55119${String(10_000_000 + i * 7919).slice(-8)}`;
    lista.push(
      montar(
        {
          id: `conv-escala-${i}`,
          companyId: AURORA,
          nome: `${NOMES[sorteio(NOMES.length)]} ${SOBRENOMES[sorteio(SOBRENOMES.length)]}`,
          telefone,
          status,
          temperatura: TEMPERATURAS[sorteio(TEMPERATURAS.length)]!,
          naoLidas: status === 'closed' ? 0 : sorteio(3),
          responsavel,
          setor: sorteio(3) === 0 ? 'set-aurora-pos-venda' : 'set-aurora-vendas',
          etiquetas: sorteio(4) === 0 ? ['etq-orcamento'] : [],
          falas,
        },
        agora,
      ),
    );
  }
  return lista;
}

// ---- templates, quick replies, forms, profile texts ----------------------------------------

const modelo = (id: string, companyId: string, name: string, status: Modelo['status'], bodyText: string, category: Modelo['category'] = 'UTILITY'): Modelo => ({
  id,
  companyId,
  name,
  language: 'pt_BR',
  category,
  status,
  bodyText,
  variableCount: new Set(bodyText.match(/\{\{\d+\}\}/g) ?? []).size,
});

export const modelosDaSemente = (): Modelo[] => [
  modelo('mod-retomada', AURORA, 'retomada_atendimento', 'APPROVED', 'Olá, {{1}}! Aqui é {{2}}, da Aurora Móveis. Podemos continuar o seu atendimento?'),
  modelo('mod-orcamento', AURORA, 'orcamento_pronto', 'APPROVED', 'Oi, {{1}}! Seu orçamento está pronto. Responda esta mensagem para recebê-lo.'),
  modelo('mod-boas-vindas', AURORA, 'boas_vindas', 'APPROVED', 'Olá! Obrigado por falar com a Aurora Móveis Planejados.'),
  modelo('mod-vazio', AURORA, 'somente_botoes', 'APPROVED', ''),
  modelo('mod-promocao', AURORA, 'promocao_dezembro', 'PENDING', 'Promoção de dezembro: {{1}} de desconto em cozinhas.', 'MARKETING'),
  modelo('mod-recusado', AURORA, 'cobranca_insistente', 'REJECTED', 'Você ainda não pagou {{1}}.'),
  modelo('mod-pausado', AURORA, 'pesquisa_satisfacao', 'PAUSED', 'Como foi o atendimento de {{1}}? Responda de 1 a 5.'),
  modelo('mod-ipe-pedido', IPE, 'pedido_confirmado', 'APPROVED', 'Pedido {{1}} confirmado para entrega em {{2}}.'),
];

const resposta = (id: string, companyId: string, atalho: string, titulo: string, texto: string, extra: Partial<RespostaRapida> = {}): RespostaRapida => ({
  id,
  companyId,
  atalho,
  titulo,
  texto,
  donoId: null,
  setores: [],
  arquivada: false,
  audio: null,
  ...extra,
});

export const respostasDaSemente = (): RespostaRapida[] => [
  resposta('rr-ola', AURORA, 'ola', 'Saudação', 'Olá, {primeiro_nome}! Aqui é {nome_atendente}, da {empresa}. Como posso ajudar?'),
  resposta('rr-prazo', AURORA, 'prazo', 'Prazo de entrega', 'O prazo de entrega é de 30 dias úteis depois da aprovação do projeto, {primeiro_nome}.'),
  resposta('rr-pedido', AURORA, 'pedido', 'Status do pedido', 'Seu pedido {numero_pedido} foi atualizado hoje ({data_hoje}).'),
  resposta('rr-pix', AURORA, 'pix', 'Pagamento no Pix', 'No Pix o desconto é de 5%. A chave é o CNPJ da {empresa}.'),
  resposta('rr-carla-visita', AURORA, 'visita', 'Visita ao showroom', 'Posso reservar um horário no showroom para você esta semana?', { donoId: 'usr-carla-mendes' }),
  resposta('rr-garantia', AURORA, 'garantia', 'Garantia', 'A garantia dos móveis é de 5 anos contra defeitos de fabricação.', { setores: ['set-aurora-pos-venda'] }),
  resposta('rr-natal', AURORA, 'natal', 'Horário de Natal', 'Nos dias 24 e 25 a loja fica fechada.', { arquivada: true }),
  resposta('rr-audio', AURORA, 'audio-boas-vindas', 'Boas-vindas em áudio', '', { audio: { mimeType: 'audio/ogg', filename: 'boas-vindas.ogg', duracaoSeg: 12 } }),
  resposta('rr-audio-webm', AURORA, 'audio-catalogo', 'Catálogo em áudio', '', { audio: { mimeType: 'audio/webm', filename: 'catalogo.webm', duracaoSeg: 30 } }),
  resposta('rr-ipe-ola', IPE, 'ola', 'Saudação', 'Bom dia, {primeiro_nome}! Em que posso ajudar?'),
];

/** Published interactive forms: sent as a message with a button that opens them. */
export const FORMULARIOS: Formulario[] = [
  { id: 'form-medicao', companyId: 'emp-aurora-moveis', titulo: 'Agendar medição', texto: 'Preencha seus dados para agendarmos a medição do ambiente.', botao: 'Agendar' },
  { id: 'form-satisfacao', companyId: 'emp-aurora-moveis', titulo: 'Pesquisa de satisfação', texto: 'Conte como foi a sua experiência com a Aurora.', botao: 'Responder' },
  { id: 'form-ipe-cadastro', companyId: 'emp-ipe-alimentos', titulo: 'Cadastro de revenda', texto: 'Complete o cadastro da sua loja.', botao: 'Cadastrar' },
];

/** Signature and closing message each person keeps on their profile. */
export const TEXTOS_DAS_PESSOAS: Record<string, Partial<TextosDoPerfil>> = {
  'usr-ana-souza': { assinatura: 'Ana Souza · Gerente comercial', mensagemDeEncerramento: 'Foi um prazer atender você! Qualquer dúvida, é só chamar por aqui. Abraço, Ana.' },
  'usr-bruno-carvalho': { assinatura: 'Bruno Carvalho · Aurora Móveis Planejados' },
  'usr-carla-mendes': { assinatura: 'Carla Mendes · Consultora de projetos · Aurora Móveis', mensagemDeEncerramento: 'Obrigada pela conversa! Vou deixar seu atendimento concluído; se precisar, é só mandar mensagem.' },
  'usr-julia-ferreira': { assinatura: 'Júlia Ferreira · Comercial Ipê Distribuidora' },
};

/** The company's closing message, for whoever has none of their own. */
export const ENCERRAMENTO_DAS_EMPRESAS: Record<string, string> = {
  [AURORA]: 'Agradecemos o contato com a Aurora Móveis Planejados. Este atendimento foi concluído; se precisar, é só chamar.',
  [IPE]: 'Obrigado por falar com a Ipê Distribuidora. Seu atendimento foi concluído.',
};
