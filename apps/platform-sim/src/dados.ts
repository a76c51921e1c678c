// Demo data in pt-BR. Fixed values, so every start (and every test reset) sees the same platform.
export type Papel = 'collaborator' | 'specialist' | 'manager' | 'owner' | 'platform_admin';

export const CHAVES_DE_PERMISSAO = [
  'receive_conversations',
  'transfer_conversations',
  'transfer_to_sectors',
  'transfer_to_attendants',
  'transfer_to_management',
  'transfer_to_queue',
  'transfer_to_busy',
  'cancel_transfer',
  'view_attendants',
  'view_sectors',
  'view_channels',
  'receive_auto_distribution',
] as const;
export type Permissao = (typeof CHAVES_DE_PERMISSAO)[number];

export interface Empresa {
  id: string;
  name: string;
  segment: string;
  cnpj: string;
  razaoSocial: string;
  inscricaoEstadual: string | null;
  isentoIE: boolean;
  logoUrl: string | null;
  createdAt: string;
  cadastralLockedAt: string | null;
  modulosOcultos: string[];
  ehMatriz: boolean;
  canais: string[];
  /** Company switches (GET /empresa/recursos), e.g. queues on or off. */
  recursos: Record<string, boolean>;
  /** The company's WhatsApp Business number as GET /whatsapp/connection answers it; null: never connected. */
  whatsapp: ConexaoWhatsApp | null;
}

export interface ConexaoWhatsApp {
  /** Absent while the company never connected a number. */
  id?: string;
  status: 'DISCONNECTED' | 'CONNECTING' | 'ACTIVE' | 'DEGRADED' | 'REAUTH_REQUIRED' | 'ERROR';
  connected: boolean;
  health: 'healthy' | 'degraded' | 'down' | 'unknown';
  mode: 'CLOUD_API' | 'COEXISTENCE';
  displayName: string | null;
  phoneNumber: string | null;
  wabaId: string | null;
  phoneNumberId: string | null;
  lastSyncedAt: string | null;
  lastWebhookAt: string | null;
  connectedAt: string | null;
  errorMessage: string | null;
}

/** What a never-connected company answers: a record without `id`. */
export const SEM_CONEXAO: Readonly<ConexaoWhatsApp> = {
  status: 'DISCONNECTED',
  connected: false,
  health: 'unknown',
  mode: 'CLOUD_API',
  displayName: null,
  phoneNumber: null,
  wabaId: null,
  phoneNumberId: null,
  lastSyncedAt: null,
  lastWebhookAt: null,
  connectedAt: null,
  errorMessage: null,
};

const conexaoAtiva = (id: string, displayName: string, phoneNumber: string, connectedAt: string): ConexaoWhatsApp => ({
  id,
  status: 'ACTIVE',
  connected: true,
  health: 'healthy',
  mode: 'CLOUD_API',
  displayName,
  phoneNumber,
  wabaId: `waba-${id}`,
  phoneNumberId: `pn-${id}`,
  lastSyncedAt: connectedAt,
  lastWebhookAt: connectedAt,
  connectedAt,
  errorMessage: null,
});

export interface Vinculo {
  companyId: string;
  role: Papel;
  sectorId: string | null;
  permissoes: Permissao[];
}

export interface ContaSemente {
  id: string;
  name: string;
  email: string;
  createdAt: string;
  vinculos: Vinculo[];
  /** active: signs in with password + code; provisional: first access with a provisional password;
   *  invited: activates through an e-mailed link. */
  situacao: 'ativa' | 'provisoria' | 'convidada';
  senha: string;
  /** For provisional passwords: how many days ago the provisional password lapsed (negative = still valid). */
  provisoriaVencidaHaDias?: number;
  planId?: string;
}

export const SENHA_DEMO = 'Demo@2026!';
export const SENHA_PROVISORIA = 'Provisoria#2026';

const AURORA = 'emp-aurora-moveis';
const IPE = 'emp-ipe-alimentos';

export const EMPRESAS: Empresa[] = [
  {
    id: AURORA,
    name: 'Aurora Móveis Planejados',
    segment: 'Móveis e decoração',
    cnpj: '11.222.333/0001-81',
    razaoSocial: 'Aurora Móveis Planejados Ltda.',
    inscricaoEstadual: '110.042.490.114',
    isentoIE: false,
    logoUrl: null,
    createdAt: '2024-03-11T13:20:00.000Z',
    cadastralLockedAt: null,
    modulosOcultos: [],
    ehMatriz: true,
    canais: ['can-aurora-vendas', 'can-aurora-pos-venda'],
    recursos: { filas: true },
    whatsapp: conexaoAtiva('wa-aurora', 'Aurora Móveis Planejados', '+55 11 4002-8922', '2024-03-12T10:00:00.000Z'),
  },
  {
    id: IPE,
    name: 'Ipê Distribuidora de Alimentos',
    segment: 'Distribuição de alimentos',
    cnpj: '45.723.174/0001-10',
    razaoSocial: 'Ipê Distribuidora de Alimentos S.A.',
    inscricaoEstadual: null,
    isentoIE: true,
    logoUrl: null,
    createdAt: '2025-01-27T12:00:00.000Z',
    cadastralLockedAt: '2025-02-03T18:45:00.000Z',
    modulosOcultos: ['buscador'],
    ehMatriz: false,
    canais: ['can-ipe-comercial'],
    recursos: { filas: true },
    whatsapp: { ...SEM_CONEXAO },
  },
];

const ATENDIMENTO: Permissao[] = [
  'receive_conversations',
  'transfer_conversations',
  'transfer_to_attendants',
  'transfer_to_sectors',
  'view_attendants',
  'view_sectors',
  'receive_auto_distribution',
];

const vinculo = (companyId: string, role: Papel, sectorId: string | null = null, permissoes: Permissao[] = []): Vinculo => ({
  companyId,
  role,
  sectorId,
  permissoes,
});

export const CONTAS: ContaSemente[] = [
  {
    id: 'usr-ana-souza',
    name: 'Ana Souza',
    email: 'ana.souza@demo.vorlane.com.br',
    createdAt: '2024-03-11T13:20:00.000Z',
    vinculos: [vinculo(AURORA, 'owner'), vinculo(IPE, 'manager', 'set-ipe-comercial')],
    situacao: 'ativa',
    senha: SENHA_DEMO,
  },
  {
    id: 'usr-bruno-carvalho',
    name: 'Bruno Carvalho',
    email: 'bruno.carvalho@demo.vorlane.com.br',
    createdAt: '2024-03-18T11:05:00.000Z',
    vinculos: [vinculo(AURORA, 'manager', 'set-aurora-vendas')],
    situacao: 'ativa',
    senha: SENHA_DEMO,
  },
  {
    id: 'usr-carla-mendes',
    name: 'Carla Mendes',
    email: 'carla.mendes@demo.vorlane.com.br',
    createdAt: '2024-04-02T14:30:00.000Z',
    vinculos: [vinculo(AURORA, 'specialist', 'set-aurora-vendas', ATENDIMENTO)],
    situacao: 'ativa',
    senha: SENHA_DEMO,
  },
  {
    id: 'usr-diego-lima',
    name: 'Diego Lima',
    email: 'diego.lima@demo.vorlane.com.br',
    createdAt: '2024-05-20T09:10:00.000Z',
    vinculos: [vinculo(AURORA, 'collaborator', 'set-aurora-pos-venda', ['receive_conversations'])],
    situacao: 'ativa',
    senha: SENHA_DEMO,
  },
  {
    id: 'usr-fernanda-rocha',
    name: 'Fernanda Rocha',
    email: 'fernanda.rocha@vorlane.com.br',
    createdAt: '2023-11-06T10:00:00.000Z',
    vinculos: [vinculo(AURORA, 'platform_admin')],
    situacao: 'ativa',
    senha: SENHA_DEMO,
  },
  {
    id: 'usr-igor-almeida',
    name: 'Igor Almeida',
    email: 'igor.almeida@demo.vorlane.com.br',
    createdAt: '2025-01-27T12:00:00.000Z',
    vinculos: [vinculo(IPE, 'owner')],
    situacao: 'ativa',
    senha: SENHA_DEMO,
  },
  {
    id: 'usr-julia-ferreira',
    name: 'Júlia Ferreira',
    email: 'julia.ferreira@demo.vorlane.com.br',
    createdAt: '2025-02-10T15:40:00.000Z',
    vinculos: [vinculo(IPE, 'specialist', 'set-ipe-comercial', ATENDIMENTO)],
    situacao: 'ativa',
    senha: SENHA_DEMO,
  },
  {
    id: 'usr-gabriel-martins',
    name: 'Gabriel Martins',
    email: 'gabriel.martins@demo.vorlane.com.br',
    createdAt: '2026-12-01T12:00:00.000Z',
    vinculos: [vinculo(AURORA, 'specialist', 'set-aurora-vendas', ATENDIMENTO)],
    situacao: 'provisoria',
    senha: SENHA_PROVISORIA,
    provisoriaVencidaHaDias: -7,
  },
  {
    id: 'usr-kleber-nunes',
    name: 'Kleber Nunes',
    email: 'kleber.nunes@demo.vorlane.com.br',
    createdAt: '2026-10-01T12:00:00.000Z',
    vinculos: [vinculo(AURORA, 'collaborator', 'set-aurora-pos-venda', ['receive_conversations'])],
    situacao: 'provisoria',
    senha: SENHA_PROVISORIA,
    provisoriaVencidaHaDias: 3,
  },
  {
    id: 'usr-helena-costa',
    name: 'Helena Costa',
    email: 'helena.costa@demo.vorlane.com.br',
    createdAt: '2026-12-10T12:00:00.000Z',
    vinculos: [vinculo(AURORA, 'specialist', 'set-aurora-vendas', ATENDIMENTO)],
    situacao: 'convidada',
    senha: '',
    planId: 'profissional',
  },
];
