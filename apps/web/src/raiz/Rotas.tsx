import type { ReactNode } from 'react';
import { Navigate, Route, Routes, useLocation, useParams } from 'react-router';
import { NotFoundScreen } from '../telas/NotFoundScreen';
import { Inicio, Redirecionar, RequireAuth } from './guardas';
import { preguicoso } from './preguicoso';

const TelaDeEntrada = preguicoso(() => import('../entrar/TelaDeEntrada'));
const RecuperarSenha = preguicoso(() => import('../entrar/RecuperarSenha'));
const AtivarConta = preguicoso(() => import('../entrar/AtivarConta'));
const Perfil = preguicoso(() => import('../conta/Perfil'));
const ConfiguracoesDoPerfil = preguicoso(() => import('../conta/ConfiguracoesDoPerfil'));
const AreaChooser = preguicoso(() => import('./AreaChooser'));
const ConsoleShell = preguicoso(() => import('./ConsoleShell'));
const WorkspaceShell = preguicoso(() => import('../workspace/WorkspaceShell'));
const ModuloIndisponivel = preguicoso(() => import('../telas/ModuloIndisponivel'));
const CaixaDeEntrada = preguicoso(() => import('../caixa/CaixaDeEntrada'));
const PaginaDoWhatsApp = preguicoso(() => import('../whatsapp/PaginaDoWhatsApp'));
const TelaDeAgentes = preguicoso(() => import('../agentes/TelaDeAgentes'));
const Preferencias = preguicoso(() => import('../avisos/Preferencias'));
const MolduraDoCrm = preguicoso(() => import('./MolduraDoCrm'));
const QuadroDoCrm = preguicoso(() => import('../crm/Quadro'));
const OportunidadesDoCrm = preguicoso(() => import('../crm/ListaDeOportunidades'));
const VisaoGeralDoCrm = preguicoso(() => import('../crm/VisaoGeral'));
const TelaDePerdas = preguicoso(() => import('../perdas/TelaDePerdas'));
const TopicosDeComunicacao = preguicoso(() => import('../avisos/TopicosDeComunicacao'));
const TelaDoFluxo = preguicoso(() => import('../agentes/editor/TelaDoFluxo'));
const TelaDoPlayground = preguicoso(() => import('../agentes/playground/TelaDoPlayground'));
const TelaDoAssistente = preguicoso(() => import('../agentes/assistente-de-configuracao/TelaDoAssistente'));
const PaginaDeConhecimento = preguicoso(() => import('../conhecimento/PaginaDeConhecimento'));
const TelaDeClientes = preguicoso(() => import('../clientes/TelaDeClientes'));
const FichaDoCliente = preguicoso(() => import('../clientes/registro-360/FichaDoCliente'));
const ClientesDoCrm = preguicoso(() => import('../clientes/ClientesDoCrm'));
const FichaDaEmpresa = preguicoso(() => import('../clientes/FichaDaEmpresa'));
const Relacionamentos = preguicoso(() => import('../crm/relacionamentos/Relacionamentos'));
const TelaDeImportacao = preguicoso(() => import('../importacao/TelaDeImportacao'));
const TelaDaImportacaoAvancada = preguicoso(() => import('../importacao/avancada/TelaDaImportacaoAvancada'));
const TelaDeImportacoes = preguicoso(() => import('../importacao/avancada/TelaDeImportacoes'));
const TelaDoConhecimentoDaEmpresa = preguicoso(() => import('../conhecimento/TelaDoConhecimentoDaEmpresa'));

// CRM tabs whose screens stay on the web platform; they open inside the CRM's frame.
const CRM_FORA_DO_DESKTOP = ['agenda', 'atividades', 'carteira', 'configuracoes', 'inteligencia', 'produtos'];

// Company screens of modules this client does not carry (they stay on the web platform).
const FORA_DO_DESKTOP = [
  'meu-crm', 'painel', 'painel/vendedores', 'zumra', 'tavix-settings', 'respostas-rapidas', 'biblioteca', 'agenda',
  'formularios', 'dados-do-cliente', 'integracoes', 'webhooks', 'marketing', 'marketing/nova', 'marketing/:id',
  'buscador', 'buscador/acesso', 'buscador/fluxos', 'buscador/fluxos/:id', 'buscador/fonte', 'buscador/prospects',
  'carteiras', 'carteiras/:id', 'colecoes', 'colecoes/:id', 'compartilhamentos', 'arquivos', 'filas',
  'transferencia', 'central', 'roteamento', 'controle-de-espera', 'retomada', 'reatribuicao', 'disponibilidade',
  'equipe', 'setores', 'etiquetas', 'cargos', 'visibilidade', 'acesso-as-conversas', 'empresa', 'empresas', 'logs',
  'team-chat', 'team-chat/:channelId', 'team-chat/pessoa/:userId', 'comunidade', 'medalhas', 'novidades',
  'novidades/:id', 'incidentes/:id', 'beta', 'suporte',
];

const FORA_DO_DESKTOP_SEM_SHELL = [
  '/agents', '/agents/new', '/agents/:id', '/agents/:id/playground',
  '/live-assist', '/design-system', '/privacidade', '/termos',
];

function FluxoDoChatbot() {
  const { id = '' } = useParams();
  const { search } = useLocation();
  return <Redirecionar para={`/onboarding/app/agentes/${encodeURIComponent(id)}/fluxo${search}`} texto="Abrindo o fluxo do agente." />;
}

const protegida = (tela: ReactNode) => <RequireAuth>{tela}</RequireAuth>;

export function Rotas() {
  return (
    <Routes>
      <Route path="/" element={<Inicio />} />
      <Route path="/entrar" element={<TelaDeEntrada />} />
      <Route path="/forgot-password" element={<RecuperarSenha />} />
      {/* Whoever opens an activation link has no session yet. */}
      <Route path="/activate" element={<AtivarConta />} />
      <Route path="/login" element={<Navigate to="/entrar" replace />} />
      <Route path="/onboarding/first-access" element={<Navigate to="/entrar" replace />} />
      <Route path="/onboarding/welcome" element={<Navigate to="/onboarding/app/inbox" replace />} />
      <Route path="/status" element={<ModuloIndisponivel />} />
      <Route path="/status/incidents/:id" element={<ModuloIndisponivel />} />

      <Route path="/choose" element={protegida(<AreaChooser />)} />
      <Route path="/admin/*" element={protegida(<ConsoleShell />)}>
        <Route index element={<ModuloIndisponivel />} />
        <Route path="*" element={<ModuloIndisponivel />} />
      </Route>
      <Route path="/settings/notifications" element={protegida(<TopicosDeComunicacao />)} />
      <Route path="/settings/profile" element={protegida(<ConfiguracoesDoPerfil />)} />
      {FORA_DO_DESKTOP_SEM_SHELL.map((c) => (
        <Route key={c} path={c} element={protegida(<ModuloIndisponivel />)} />
      ))}

      <Route path="/onboarding/app" element={protegida(<WorkspaceShell />)}>
        {FORA_DO_DESKTOP.map((c) => (
          <Route key={c} path={c} element={<ModuloIndisponivel />} />
        ))}
        <Route path="crm" element={<MolduraDoCrm />}>
          <Route index element={<VisaoGeralDoCrm />} />
          <Route path="pipeline" element={<QuadroDoCrm />} />
          <Route path="oportunidades" element={<OportunidadesDoCrm />} />
          <Route path="clientes" element={<ClientesDoCrm />} />
          <Route path="clientes/organizacao/:organizationId" element={<FichaDaEmpresa />} />
          <Route path="perdas" element={<TelaDePerdas />} />
          <Route path="relacionamentos" element={<Relacionamentos />} />
          {CRM_FORA_DO_DESKTOP.map((c) => (
            <Route key={c} path={c} element={<ModuloIndisponivel />} />
          ))}
        </Route>
        <Route path="agentes/:id/fluxo" element={<TelaDoFluxo />} />
        <Route path="agentes/:id/playground" element={<TelaDoPlayground />} />
        <Route path="agentes/novo" element={<TelaDoAssistente />} />
        <Route path="agentes/:id" element={<TelaDoAssistente />} />
        <Route path="agentes/:id/conhecimento" element={<PaginaDeConhecimento />} />
        <Route path="conhecimento" element={<TelaDoConhecimentoDaEmpresa />} />
        <Route path="clientes" element={<TelaDeClientes />} />
        <Route path="clientes/importar" element={<TelaDeImportacao />} />
        <Route path="clientes/importacao-avancada" element={<TelaDaImportacaoAvancada />} />
        <Route path="clientes/importacoes" element={<TelaDeImportacoes />} />
        <Route path="clientes/:customerId" element={<FichaDoCliente />} />
        <Route path="inbox" element={<CaixaDeEntrada />} />
        <Route path="inbox/:conversationId" element={<CaixaDeEntrada />} />
        <Route path="whatsapp" element={<PaginaDoWhatsApp />} />
        <Route path="agentes" element={<TelaDeAgentes />} />
        <Route path="perfil" element={<Perfil />} />
        <Route path="preferencias" element={<Preferencias />} />
        <Route path="chatbot" element={<Redirecionar para="/onboarding/app/agentes?aba=organizar" texto="Abrindo Agentes de IA." />} />
        <Route path="chatbot/:id/fluxo" element={<FluxoDoChatbot />} />
        <Route path="base-de-conhecimento" element={<Redirecionar para="/onboarding/app/agentes" texto="Abrindo Agentes de IA." />} />
        <Route path="copilot-settings" element={<Navigate to="/onboarding/app/tavix-settings" replace />} />
        <Route index element={<NotFoundScreen />} />
        <Route path="*" element={<NotFoundScreen />} />
      </Route>

      <Route path="*" element={<NotFoundScreen />} />
    </Routes>
  );
}
