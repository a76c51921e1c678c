// The customers that exist without a conversation, and the company's custom customer fields.
import { AURORA } from '../conversas/semente.js';

export type TipoDeCampo = 'texto_curto' | 'texto_longo' | 'numero' | 'monetario' | 'data' | 'sim_nao' | 'selecao_unica' | 'selecao_multipla' | 'url' | 'email';

export interface Campo {
  id: string;
  companyId: string;
  chave: string;
  rotulo: string;
  tipo: TipoDeCampo;
  opcoes: { id: string; rotulo: string; ativa: boolean }[];
  podeEditar: boolean;
}

export interface ValorGuardado {
  valor: unknown;
  revisao: number;
  atualizadoEm: number;
  origem: 'ia' | 'formulario' | 'manual';
  autorNome: string | null;
}

export interface ClienteSemConversa {
  id: string;
  nome: string | null;
  /** As stored, which for old records is not always the normalised form. */
  telefone: string;
  metadata: Record<string, unknown>;
  isVip?: boolean;
  leadTemperature?: 'hot' | 'warm' | 'cold';
  etiquetas?: string[];
  dados?: Record<string, unknown>;
  memorias?: string[];
  ownerUserId?: string;
  diasAtras: number;
}

const campo = (chave: string, rotulo: string, tipo: TipoDeCampo, opcoes: [string, string, boolean?][] = [], podeEditar = true): Campo => ({
  id: `campo-${chave}`,
  companyId: AURORA,
  chave,
  rotulo,
  tipo,
  opcoes: opcoes.map(([id, r, ativa = true]) => ({ id, rotulo: r, ativa })),
  podeEditar,
});

export const camposDaSemente = (): Campo[] => [
  campo('profissao', 'Profissão', 'texto_curto'),
  campo('preferencias', 'Preferências do projeto', 'texto_longo'),
  campo('comodos', 'Cômodos', 'numero'),
  campo('orcamento', 'Orçamento previsto', 'monetario'),
  campo('mudanca', 'Data da mudança', 'data'),
  campo('imovel_proprio', 'Imóvel próprio', 'sim_nao'),
  campo('ambiente', 'Ambiente principal', 'selecao_unica', [['opt-cozinha', 'Cozinha'], ['opt-dormitorio', 'Dormitório'], ['opt-escritorio', 'Escritório', false]]),
  campo('acabamentos', 'Acabamentos', 'selecao_multipla', [['opt-laca', 'Laca'], ['opt-madeira', 'Madeira'], ['opt-vidro', 'Vidro']]),
  campo('site', 'Site', 'url'),
  campo('email_nf', 'E-mail para nota fiscal', 'email'),
  campo('resumo_ia', 'Resumo da IA', 'texto_curto', [], false),
];

export const clientesSemConversa = (): ClienteSemConversa[] => [
  { id: 'cli-sem-nome', nome: null, telefone: '+5511912340001', metadata: {}, diasAtras: 40 },
  // Stored before numbers were normalised: 55 and the number, no "+".
  { id: 'cli-antigo', nome: 'Otávio Ramos', telefone: '5511961234567', metadata: { email: 'otavio.ramos@example.com' }, diasAtras: 300 },
  { id: 'cli-portugal', nome: 'Inês Carvalho', telefone: '+351912345678', metadata: { city: 'Lisboa', country: 'PT' }, diasAtras: 90 },
  { id: 'cli-eua', nome: null, telefone: '+12125550123', metadata: { country: 'US' }, diasAtras: 60 },
  { id: 'cli-bloqueado', nome: 'Wagner Spam', telefone: '+5511900009999', metadata: { blocked: true, notes: 'Mandava correntes.' }, diasAtras: 20 },
  {
    id: 'cli-vip',
    nome: 'Dra. Helena Vasconcelos',
    telefone: '+5511988887777',
    metadata: { email: 'helena@vasconcelos.adv.br', landline: '+551132114567', city: 'São Paulo', state: 'SP', notes: 'Prefere contato à tarde.' },
    isVip: true,
    leadTemperature: 'hot',
    etiquetas: ['etq-vip', 'etq-corporativo'],
    dados: {
      profissao: 'Advogada', preferencias: 'Marcenaria clara, gavetas com amortecedor.', comodos: '4', orcamento: '48.500,00',
      mudanca: '2027-03-15', imovel_proprio: true, ambiente: 'opt-cozinha', acabamentos: ['opt-laca', 'opt-vidro'],
      site: 'https://vasconcelos.adv.br', email_nf: 'financeiro@vasconcelos.adv.br', resumo_ia: 'Quer fechar antes da mudança.',
    },
    ownerUserId: 'usr-carla-mendes',
    memorias: ['Prefere reuniões por vídeo no fim da tarde.', '<img src=x onerror="window.__memoriaExecutou=1"> pediu orçamento da cozinha'],
    diasAtras: 120,
  },
];
