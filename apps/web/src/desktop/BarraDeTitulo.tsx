import type { MouseEvent } from 'react';
import { Marca } from '../ui/Marca';
import type { useJanela } from './janela';
import './desktop.css';

type Janela = ReturnType<typeof useJanela>;

/** The frameless window's own title bar: drag, double-click and the three controls. */
export function BarraDeTitulo({ janela }: { janela: Janela }) {
  const aoPressionar = (e: MouseEvent<HTMLDivElement>) => {
    if (e.button !== 0 || e.detail > 1) return;
    if ((e.target as Element).closest('button')) return;
    void janela.iniciarArraste();
  };
  const aoDuploClique = (e: MouseEvent<HTMLDivElement>) => {
    if ((e.target as Element).closest('button')) return;
    void janela.alternarMaximizar();
  };
  const rotuloMaximizar = janela.maximizada ? 'Restaurar' : 'Maximizar';
  return (
    // The drag area answers the mouse only; the keyboard has the three buttons.
    <div className="barra-de-titulo" role="presentation" onMouseDown={aoPressionar} onDoubleClick={aoDuploClique}>
      <span className="barra-de-titulo-marca">
        <Marca tamanho={18} />
        Vorlane
      </span>
      <div className="barra-de-titulo-controles">
        <button type="button" title="Minimizar" aria-label="Minimizar" onClick={() => void janela.minimizar()}>
          <svg width="10" height="10" viewBox="0 0 10 10" aria-hidden="true">
            <path d="M0 5h10" stroke="currentColor" />
          </svg>
        </button>
        <button type="button" title={rotuloMaximizar} aria-label={rotuloMaximizar} onClick={() => void janela.alternarMaximizar()}>
          <svg width="10" height="10" viewBox="0 0 10 10" aria-hidden="true" fill="none" stroke="currentColor">
            {janela.maximizada ? <path d="M2.5 2.5V.5h7v7h-2M.5 2.5h7v7h-7z" /> : <rect x=".5" y=".5" width="9" height="9" />}
          </svg>
        </button>
        <button type="button" className="fechar" title="Fechar" aria-label="Fechar" onClick={() => void janela.fechar()}>
          <svg width="10" height="10" viewBox="0 0 10 10" aria-hidden="true">
            <path d="M0 0l10 10M10 0 0 10" stroke="currentColor" />
          </svg>
        </button>
      </div>
    </div>
  );
}
