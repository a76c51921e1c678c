// The workspace navigation: which areas and entries a person sees, which area is current, badges.
import type { TomDoBadge } from '../ui/Badge';
import type { NomeDoIcone } from '../ui/Icone';
import { ehGestao, type Papel } from '../lib/papeis';

export const BASE = '/onboarding/app';

export type Icone = NomeDoIcone;

export interface Folha {
  kind: 'leaf';
  label: string;
  href: string;
  area?: string;
  icon: Icone;
  badge?: number;
  badgeTom?: TomDoBadge;
  soGestao: boolean;
  tela?: string;
  disabled?: boolean;
}

export interface Filho {
  label: string;
  href: string;
  disabled?: boolean;
  tela?: string;
}

export interface Grupo {
  kind: 'group';
  label: string;
  icon: Icone;
  defaultOpen: boolean;
  children: Filho[];
}

export type Entrada = Folha | Grupo;

export interface Area {
  id: string;
  label: string;
  descricao: string;
  icon: Icone;
  entries: Entrada[];
  badge?: number;
  badgeTom?: TomDoBadge;
  prefixosExtras: string[];
}

export interface EntradasDoCatalogo {
  role: Papel;
  mencoesNaoLidas: number;
  conversasNaoLidas: number;
  zumraDisponivel: boolean;
  chatNovo: boolean;
  crmNovo: boolean;
  /** The company has a team CRM (else "CRM" opens the pipeline). */
  crmDaEquipe: boolean;
  buscadorAtivo: boolean;
  modulosOcultos: readonly string[];
}

const p = (caminho: string) => BASE + caminho;

function folha(label: string, href: string, icon: Icone, extra: Partial<Folha> = {}): Folha {
  return { kind: 'leaf', label, href: p(href), icon, soGestao: false, ...extra, ...(extra.area ? { area: p(extra.area) } : {}) };
}

/** The person's navigation, in order, with the company's hidden screens removed. */
export function NavigationCatalog(e: EntradasDoCatalogo): Area[] {
  const gestao = ehGestao(e.role);
  const travada = { soGestao: true };

  const empresa: Entrada[] = [];
  if (e.crmNovo) {
    empresa.push(e.crmDaEquipe ? folha('CRM', '/crm', 'grafico') : folha('CRM', '/crm/pipeline', 'grafico', { area: '/crm' }));
  }
  if (e.role === 'specialist') empresa.push(folha(e.crmNovo ? 'Minhas vendas' : 'Meu CRM', '/meu-crm', 'grafico'));
  if (e.zumraDisponivel) empresa.push(folha('Zumra', '/zumra', 'brilho'));
  empresa.push(folha('Empresa', '/empresa', 'predio', travada));
  if (gestao) {
    empresa.push(
      {
        kind: 'group',
        label: e.crmNovo ? 'Vendas registradas' : 'CRM',
        icon: 'grafico',
        defaultOpen: !e.crmNovo,
        children: [
          { label: 'Visão geral', href: p('/painel') },
          { label: e.crmNovo ? 'Por especialista' : 'CRMs Individuais', href: p('/painel/vendedores') },
        ],
      },
      folha('Equipe', '/equipe', 'pessoa'),
      folha('Setores', '/setores', 'lista'),
      folha('Reatribuição automática', '/reatribuicao', 'filas'),
      folha('Retomada de Atendimento', '/retomada', 'balao'),
      folha('Etiquetas', '/etiquetas', 'lista'),
      folha('Visibilidade de Dados', '/visibilidade', 'cadeado', { tela: 'visibilidade_de_dados' }),
      folha('Controle de Espera', '/controle-de-espera', 'filas'),
      folha('Acesso às Conversas', '/acesso-as-conversas', 'cadeado', { tela: 'acesso_as_conversas' }),
    );
  }

  const conversas = e.conversasNaoLidas;
  const atendimento: Entrada[] = [
    folha('Conversas', '/inbox', 'balao', { badge: conversas, badgeTom: 'acento' }),
    folha('Clientes', '/clientes', 'pessoa'),
    folha('Biblioteca de Respostas', '/biblioteca', 'lista'),
    folha('Marketing', '/marketing', 'brilho'),
    ...(e.buscadorAtivo ? [folha('Buscador', '/buscador', 'grafico')] : []),
    folha('Coleções', '/colecoes', 'pasta'),
    folha('Disponibilidade da Equipe', '/disponibilidade', 'pessoa'),
    folha('Central de Arquivos', '/arquivos', 'pasta'),
    folha('Dados do Cliente', '/dados-do-cliente', 'lista'),
    folha('Compartilhamentos', '/compartilhamentos', 'pasta'),
    folha('Carteira de Cliente', '/carteiras', 'pasta'),
  ];

  const filas = { soGestao: true, tela: 'filas' };
  const chat = e.chatNovo ? '/team-chat' : '/comunidade';
  const outroChat = e.chatNovo ? '/comunidade' : '/team-chat';

  const areas: Area[] = [
    {
      id: 'empresa',
      label: 'Central Corporativa',
      descricao: 'Organização, equipe e resultados.',
      icon: 'predio',
      entries: empresa,
      prefixosExtras: ['/whatsapp', '/novidades', '/incidentes'].map(p),
    },
    {
      id: 'conta',
      label: 'Minha Conta',
      descricao: 'Seu perfil, suas preferências e seus chamados de suporte.',
      icon: 'pessoa',
      entries: [folha('Perfil', '/perfil', 'pessoa'), folha('Preferências', '/preferencias', 'engrenagem'), folha('Suporte', '/suporte', 'balao')],
      prefixosExtras: [],
    },
    {
      id: 'atendimento',
      label: 'Atendimento',
      descricao: 'Conversas, clientes e campanhas.',
      icon: 'balao',
      entries: atendimento,
      badge: conversas,
      badgeTom: 'acento',
      prefixosExtras: [],
    },
    {
      id: 'filas',
      label: 'Filas',
      descricao: 'Distribuição, escalonamento e roteamento.',
      icon: 'filas',
      entries: [
        folha('Filas e Escalonamento', '/filas', 'filas', filas),
        folha('Transferências', '/transferencia', 'filas', filas),
        folha('Distribuição', '/central', 'filas', filas),
        folha('Regras de Roteamento', '/roteamento', 'filas', filas),
      ],
      prefixosExtras: [],
    },
    {
      id: 'automacao',
      label: 'Automação',
      descricao: 'Agentes de IA, respostas rápidas e agenda.',
      icon: 'robo',
      entries: [
        folha('Agentes IA', '/agentes', 'robo'),
        folha('Respostas Rápidas', '/respostas-rapidas', 'balao'),
        ...(gestao || e.role === 'specialist' ? [folha('Agenda de Ações', '/agenda', 'lista')] : []),
        folha('Configurações de Integração', '/integracoes', 'engrenagem'),
        folha('Conhecimento da Empresa', '/conhecimento', 'pasta'),
        folha('Formulários Interativos', '/formularios', 'lista'),
      ],
      prefixosExtras: ['/base-de-conhecimento', '/chatbot'].map(p),
    },
    {
      id: 'chat',
      label: 'Chat da Equipe',
      descricao: 'Canais, grupos e conquistas da equipe.',
      icon: 'chat',
      badge: e.mencoesNaoLidas,
      entries: [
        folha('Chat da equipe', chat, 'chat', { badge: e.mencoesNaoLidas }),
        folha('Medalhas e Conquistas', '/medalhas', 'brilho', travada),
        folha('Cargos', '/cargos', 'pessoa', travada),
      ],
      prefixosExtras: [p(outroChat)],
    },
    {
      id: 'tavix',
      label: 'Tavix',
      descricao: 'Sugestões durante o atendimento.',
      icon: 'brilho',
      entries: [folha('Configurações', '/tavix-settings', 'engrenagem')],
      prefixosExtras: [p('/copilot-settings')],
    },
    {
      id: 'sistema',
      label: 'Sistema',
      descricao: 'Histórico de atividades e integrações da plataforma.',
      icon: 'engrenagem',
      entries: gestao
        ? [folha('Atividade', '/logs', 'lista'), folha('Empresas', '/empresas', 'predio'), folha('Webhooks', '/webhooks', 'engrenagem')]
        : [folha('Atividade', '/logs', 'lista', travada), folha('Empresas', '/empresas', 'predio', travada)],
      prefixosExtras: [],
    },
  ];

  // Locked leaves are only locked for people outside management.
  const ocultas = new Set(e.modulosOcultos);
  return areas
    .map((a) => ({
      ...a,
      entries: a.entries
        .map((en): Entrada | null => {
          if (en.kind === 'leaf') return en.tela && ocultas.has(en.tela) ? null : { ...en, soGestao: en.soGestao && !gestao };
          const children = en.children.filter((c) => !(c.tela && ocultas.has(c.tela)));
          return children.length ? { ...en, children } : null;
        })
        .filter((en): en is Entrada => en !== null),
    }))
    .filter((a) => a.entries.length > 0);
}

function comecaCom(caminho: string, prefixo: string): boolean {
  return caminho === prefixo || caminho.startsWith(prefixo + '/');
}

function prefixosDaArea(a: Area): string[] {
  const r = [...a.prefixosExtras];
  for (const en of a.entries) {
    if (en.kind === 'leaf') r.push(en.href, ...(en.area ? [en.area] : []));
    else r.push(...en.children.map((c) => c.href));
  }
  return r;
}

/** The area owning the longest matching prefix; the first area when none matches; none in the beta centre. */
export function areaAtual(areas: Area[], caminho: string): Area | null {
  if (comecaCom(caminho, p('/beta'))) return null;
  let melhor: Area | null = null;
  let tamanho = -1;
  for (const a of areas) {
    for (const prefixo of prefixosDaArea(a)) {
      if (prefixo.length > tamanho && comecaCom(caminho, prefixo)) {
        melhor = a;
        tamanho = prefixo.length;
      }
    }
  }
  return melhor ?? areas[0] ?? null;
}

/** Where an area's rail icon leads; null when everything in it is locked or disabled. */
export function hrefDaArea(a: Area): string | null {
  for (const en of a.entries) {
    const hrefs =
      en.kind === 'leaf' ? (en.soGestao || en.disabled ? [] : [en.href]) : en.children.filter((c) => !c.disabled).map((c) => c.href);
    const h = hrefs.find((x) => !a.prefixosExtras.includes(x));
    if (h) return h;
  }
  return null;
}

export const tituloTravado = (a: Area) => `${a.label} — só a gestão da empresa abre esta área`;

/** A count as shown: "9+" on the rail, "99+" in the panel. */
/** Leaves and group children a person can open, for the search. */
export function telasNavegaveis(areas: Area[]): { titulo: string; detalhe: string; href: string }[] {
  const r: { titulo: string; detalhe: string; href: string }[] = [];
  for (const a of areas) {
    for (const en of a.entries) {
      if (en.kind === 'leaf') {
        if (!en.soGestao && !en.disabled) r.push({ titulo: en.label, detalhe: a.label, href: en.href });
      } else {
        for (const c of en.children) if (!c.disabled) r.push({ titulo: `${en.label} · ${c.label}`, detalhe: a.label, href: c.href });
      }
    }
  }
  return r;
}
