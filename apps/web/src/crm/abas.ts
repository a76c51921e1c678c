// The CRM's tabs in their groups, each shown by its own rule.
import { BASE } from '../workspace/catalogo';
import type { CrmWorkspace } from './esquemas';
import { escopoTotal, pode } from './regras';

export interface Aba {
  grupo: 'Operação' | 'Rotina' | 'Gestão';
  titulo: string;
  caminho: string;
  descricao: string;
  visivel: (ws: CrmWorkspace) => boolean;
}

const com = (capacidade: string) => (ws: CrmWorkspace) => pode(ws.capacidades, capacidade);
const sempre = () => true;

export const CRM = `${BASE}/crm`;

export const ABAS: readonly Aba[] = [
  { grupo: 'Operação', titulo: 'Visão Geral', caminho: CRM, visivel: sempre, descricao: 'Acompanhe sua operação comercial, relacionamento e oportunidades em um único lugar.' },
  { grupo: 'Operação', titulo: 'Clientes', caminho: `${CRM}/clientes`, visivel: com('customer.view'), descricao: 'Os clientes da empresa e seus contatos.' },
  { grupo: 'Operação', titulo: 'Oportunidades', caminho: `${CRM}/oportunidades`, visivel: com('opportunity.view'), descricao: 'Todas as oportunidades, por status, com busca e filtros.' },
  { grupo: 'Operação', titulo: 'Pipeline', caminho: `${CRM}/pipeline`, visivel: com('opportunity.view'), descricao: 'As oportunidades abertas em cada etapa do funil.' },
  { grupo: 'Operação', titulo: 'Análise de perdas', caminho: `${CRM}/perdas`, visivel: com('opportunity.view'), descricao: 'Acompanhamento de perdas e desenvolvimento comercial.' },
  { grupo: 'Operação', titulo: 'Carteira', caminho: `${CRM}/carteira`, visivel: com('portfolio.view_own'), descricao: 'Os clientes sob a sua responsabilidade.' },
  { grupo: 'Rotina', titulo: 'Atividades', caminho: `${CRM}/atividades`, visivel: com('activity.manage'), descricao: 'Follow-ups, ligações e tarefas pendentes.' },
  { grupo: 'Rotina', titulo: 'Agenda Comercial', caminho: `${CRM}/agenda`, visivel: com('activity.manage'), descricao: 'Os compromissos comerciais no calendário.' },
  { grupo: 'Rotina', titulo: 'Relacionamentos', caminho: `${CRM}/relacionamentos`, visivel: com('customer.view'), descricao: 'Contatos, empresas e documentos dos clientes.' },
  { grupo: 'Gestão', titulo: 'Produtos & Serviços', caminho: `${CRM}/produtos`, visivel: com('opportunity.view'), descricao: 'O catálogo usado nos itens das oportunidades.' },
  { grupo: 'Gestão', titulo: 'Inteligência', caminho: `${CRM}/inteligencia`, visivel: (ws) => ws.inteligencia && pode(ws.capacidades, 'intelligence.view'), descricao: 'Sinais lidos nas conversas e riscos da carteira.' },
  { grupo: 'Gestão', titulo: 'Configurações', caminho: `${CRM}/configuracoes`, visivel: (ws) => escopoTotal(ws.capacidades), descricao: 'Pipelines, permissões e metas do CRM.' },
];

/** The tab of a path: the longest tab path it begins with. */
export function abaAtiva(caminho: string): Aba {
  const limpo = caminho.replace(/\/+$/, '');
  return ABAS.filter((a) => limpo === a.caminho || limpo.startsWith(a.caminho + '/')).sort((a, b) => b.caminho.length - a.caminho.length)[0] ?? ABAS[0];
}
