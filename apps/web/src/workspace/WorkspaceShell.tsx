import { NavLink, Outlet, useLocation, useNavigate } from 'react-router';
import { useAplicacao, useEstadoDaSessao } from '../aplicacao/contexto';
import { IndicadorDeAtualizacao } from '../desktop/IndicadorDeAtualizacao';
import { DESCRICAO_DOS_PAPEIS, papelApresentado } from '../lib/papeis';
import { ScreenErrorBoundary } from '../telas/ScreenErrorBoundary';
import { Marca } from '../ui/Marca';
import './workspace.css';

// A first frame for the company screens; the full navigation comes with its own step.
const ATALHOS = [
  ['/onboarding/app/inbox', 'Conversas'],
  ['/onboarding/app/clientes', 'Clientes'],
  ['/onboarding/app/crm', 'CRM'],
  ['/onboarding/app/agentes', 'Agentes IA'],
  ['/onboarding/app/whatsapp', 'WhatsApp'],
] as const;

export default function WorkspaceShell() {
  const { sessao, consultas } = useAplicacao();
  const { user, company } = useEstadoDaSessao();
  const { pathname } = useLocation();
  const navegar = useNavigate();
  const papel = DESCRICAO_DOS_PAPEIS[papelApresentado(user?.role)];

  return (
    <div className="workspace">
      <nav className="trilho" aria-label="Navegação principal">
        <NavLink to="/choose" className="trilho-marca" aria-label="Vorlane">
          <Marca tamanho={32} />
        </NavLink>
        <IndicadorDeAtualizacao />
        <ul className="trilho-lista">
          {ATALHOS.map(([href, rotulo]) => (
            <li key={href}>
              <NavLink to={href} className="trilho-item">
                {rotulo}
              </NavLink>
            </li>
          ))}
        </ul>
        <div className="trilho-conta">
          <span className="avatar" aria-hidden="true">
            {(user?.name ?? '—').charAt(0).toUpperCase()}
          </span>
          <div className="trilho-conta-texto">
            <strong>{user?.name ?? '—'}</strong>
            <span>
              {papel.rotuloCurto}
              {company ? ` · ${company.name}` : ''}
            </span>
          </div>
          <button type="button" className="botao botao-secundario" onClick={() => void sessao.sair(consultas, navegar)}>
            Sair da conta
          </button>
        </div>
      </nav>
      <div className="workspace-tela">
        <ScreenErrorBoundary caminho={pathname}>
          <Outlet />
        </ScreenErrorBoundary>
      </div>
    </div>
  );
}
