import { Link, Outlet, useLocation, useNavigate } from 'react-router';
import { useTituloDaTela } from '../rotas/anuncio';
import { ABAS, abaAtiva } from './abas';
import { useAtualizacoesDoCrm, useWorkspaceDoCrm } from './api';
import { ContextoDoCrm } from './contexto';
import type { CrmWorkspace } from './esquemas';
import { textoDoErro } from './regras';
import './crm.css';

/** Every CRM route: access, capabilities and tabs around the screen. */
export default function MolduraDoCrm() {
  const ws = useWorkspaceDoCrm();
  useAtualizacoesDoCrm();
  useTituloDaTela('CRM');
  if (ws.isPending) {
    return (
      <div className="crm crm-esqueleto" role="status" aria-busy="true" aria-label="Carregando o CRM">
        <span />
        <span />
        <span />
      </div>
    );
  }
  if (ws.isError) {
    return (
      <section className="crm-estado" role="alert">
        <h1>Não foi possível abrir o CRM.</h1>
        <p>{textoDoErro(ws.error)}</p>
        <button type="button" className="botao botao-primario" onClick={() => void ws.refetch()}>
          Tentar de novo
        </button>
      </section>
    );
  }
  if (!ws.data.enabled) {
    return (
      <section className="crm-estado">
        <h1>O ROZ 360 ainda não está ligado.</h1>
        <p>
          Esta instalação usa o CRM anterior. Quando a equipe ligar o interruptor CRM_V2_ENABLED, a nova área abre aqui — com os mesmos
          clientes e oportunidades.
        </p>
        <Link className="botao botao-primario" to="/onboarding/app/painel">
          Abrir o CRM atual
        </Link>
      </section>
    );
  }
  if (ws.data.capacidades.escopo === 'nenhum') {
    return (
      <section className="crm-estado">
        <h1>Você ainda não tem acesso ao CRM.</h1>
        <p>Peça à gestão para liberar o CRM para o seu perfil em CRM › Configurações › Permissões.</p>
      </section>
    );
  }
  return <Moldura ws={ws.data} />;
}

function Moldura({ ws }: { ws: CrmWorkspace }) {
  const { pathname } = useLocation();
  const navegar = useNavigate();
  const ativa = abaAtiva(pathname);
  const abas = ABAS.filter((a) => a.visivel(ws));
  const grupos = [...new Set(abas.map((a) => a.grupo))];
  return (
    <ContextoDoCrm.Provider value={ws}>
      <div className="crm">
        <header className="crm-cabecalho">
          <p className="sobrancelha">CRM</p>
          <h1>{ativa.titulo}</h1>
          <p className="crm-descricao">{ativa.descricao}</p>
        </header>
        <nav className="crm-abas" aria-label="Áreas do CRM">
          {grupos.map((g) => (
            <div key={g} className="crm-grupo" role="group" aria-label={g}>
              <span className="crm-grupo-nome" aria-hidden="true">
                {g}
              </span>
              {abas
                .filter((a) => a.grupo === g)
                .map((a) => (
                  <Link key={a.caminho} to={a.caminho} className="crm-aba" aria-current={a === ativa ? 'page' : undefined}>
                    {a.titulo}
                  </Link>
                ))}
            </div>
          ))}
        </nav>
        <label className="crm-area campo">
          <span className="rotulo">Área do CRM</span>
          <select className="entrada" value={ativa.caminho} onChange={(e) => navegar(e.target.value)}>
            {abas.map((a) => (
              <option key={a.caminho} value={a.caminho}>
                {a.grupo} · {a.titulo}
              </option>
            ))}
          </select>
        </label>
        <div className="crm-tela">
          <Outlet />
        </div>
      </div>
    </ContextoDoCrm.Provider>
  );
}
