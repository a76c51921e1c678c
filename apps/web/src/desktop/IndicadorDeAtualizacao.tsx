import { useSyncExternalStore } from 'react';
import { atualizacaoDaPagina, type AtualizacaoDaPagina } from './adaptador';
import { indicacao } from './indicador';
import './desktop.css';

function Indicador({ pagina }: { pagina: AtualizacaoDaPagina }) {
  const { controlador, automacao } = pagina;
  const estado = useSyncExternalStore(controlador.onStateChange, () => controlador.atual());
  const prazo = useSyncExternalStore(automacao.assinar, () => automacao.situacao());
  const i = indicacao(estado, prazo.rotulo);
  if (!i) return null;
  const agir = () => {
    if (i.acao === 'download') controlador.download().catch(() => undefined);
    else if (i.acao === 'install') controlador.install();
  };
  return (
    <button
      type="button"
      className={`indicador-atualizacao indicador-${i.tom}`}
      title={i.titulo}
      aria-label={i.nomeAcessivel}
      onClick={i.acao ? agir : undefined}
      aria-disabled={i.acao === null}
    >
      {i.tom === 'progresso' ? <span className="girando" aria-hidden="true" /> : <SetaParaBaixo />}
      {i.tom !== 'progresso' && <span className="indicador-marca" aria-hidden="true" />}
      {i.percentual !== null && (
        <span className="indicador-barra" aria-hidden="true">
          <span style={{ width: `${i.percentual}%` }} />
        </span>
      )}
    </button>
  );
}

function SetaParaBaixo() {
  return (
    <svg width="18" height="18" viewBox="0 0 24 24" aria-hidden="true" fill="none" stroke="currentColor" strokeWidth="2">
      <path d="M12 4v12m0 0-5-5m5 5 5-5M5 20h14" strokeLinecap="round" strokeLinejoin="round" />
    </svg>
  );
}

/** The rail's update tile: present only inside the shell, with its updater. */
export function IndicadorDeAtualizacao() {
  const pagina = atualizacaoDaPagina();
  if (!pagina || !window.vorlaneDesktop?.updater) return null;
  return <Indicador pagina={pagina} />;
}
