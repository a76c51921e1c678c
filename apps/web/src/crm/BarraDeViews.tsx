import { useId, useState } from 'react';
import { useApagarView, useRenomearView, useSalvarView, useViews } from './api';
import { useCrm } from './contexto';
import type { ViewSalva } from './esquemas';
import { escopoTotal } from './regras';

interface Props {
  /** "opportunities" or "customers". */
  entidade: string;
  filtroAtual: Record<string, unknown>;
  aoAplicar: (view: ViewSalva | null) => void;
  ativa: string | null;
}

/** Saved filters as chips: apply, rename, delete, clear, and save the current filter under a name. */
export function BarraDeViews({ entidade, filtroAtual, aoAplicar, ativa }: Props) {
  const ws = useCrm();
  const views = useViews(entidade);
  const salvar = useSalvarView();
  const apagar = useApagarView();
  const renomear = useRenomearView();
  const [nome, definirNome] = useState<string | null>(null);
  // The view being renamed; null while the form saves a new one.
  const [renomeando, definirRenomeando] = useState<ViewSalva | null>(null);
  const fechar = () => (definirNome(null), definirRenomeando(null));
  const [equipe, definirEquipe] = useState(false);
  const id = useId();
  return (
    <div className="crm-views" role="group" aria-label="Views salvas">
      {(views.data ?? []).map((v) => (
        <span key={v.id} className="crm-view" data-ativa={v.id === ativa || undefined}>
          <button type="button" className="crm-view-aplicar" aria-pressed={v.id === ativa} onClick={() => aoAplicar(v)}>
            {v.name}
            {v.shared && <span className="crm-view-equipe"> equipe</span>}
          </button>
          <button type="button" className="crm-view-apagar" aria-label={`Renomear a view ${v.name}`} onClick={() => (definirRenomeando(v), definirNome(v.name))}>
            ✎
          </button>
          <button type="button" className="crm-view-apagar" aria-label={`Apagar a view ${v.name}`} disabled={apagar.isPending} onClick={() => apagar.mutate(v.id)}>
            ×
          </button>
        </span>
      ))}
      {ativa && (
        <button type="button" className="botao botao-texto botao-pequeno" onClick={() => aoAplicar(null)}>
          Limpar view
        </button>
      )}
      {nome === null ? (
        <button type="button" className="botao botao-texto botao-pequeno" onClick={() => definirNome('')}>
          Salvar filtro como view
        </button>
      ) : (
        <form
          className="crm-view-nova"
          onSubmit={(e) => {
            e.preventDefault();
            if (!nome.trim()) return;
            if (renomeando) renomear.mutate({ id: renomeando.id, name: nome.trim() }, { onSuccess: fechar });
            else salvar.mutate({ entity: entidade, name: nome.trim(), filter: filtroAtual, shared: escopoTotal(ws.capacidades) && equipe }, { onSuccess: fechar });
          }}
        >
          <label htmlFor={`${id}-nome`} className="sr-only">
            Nome da view
          </label>
          <input id={`${id}-nome`} className="entrada" placeholder="Nome da view" value={nome} onChange={(e) => definirNome(e.target.value)} />
          {escopoTotal(ws.capacidades) && !renomeando && (
            <label className="crm-interruptor">
              <input type="checkbox" role="switch" checked={equipe} onChange={(e) => definirEquipe(e.target.checked)} />
              Equipe
            </label>
          )}
          <button type="submit" className="botao botao-primario botao-pequeno" disabled={!nome.trim() || salvar.isPending || renomear.isPending}>
            Salvar
          </button>
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={fechar}>
            Cancelar
          </button>
        </form>
      )}
    </div>
  );
}
