import { useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import type { Area } from './catalogo';
import { agrupar, diaEMes, ESPERA_DA_BUSCA_MS, MINIMO_DE_LETRAS, resultadosLocais, type Resultado, type TipoDeResultado } from './busca';
import { useBuscaRemota } from './api';
import { Icone } from './Icone';

function useAtrasado(valor: string, ms: number): string {
  const [atrasado, setAtrasado] = useState(valor);
  useEffect(() => {
    const t = setTimeout(() => setAtrasado(valor), ms);
    return () => clearTimeout(t);
  }, [valor, ms]);
  return atrasado;
}

/** Ctrl+K / Cmd+K anywhere. */
export function useAtalhoDaBusca(abrir: () => void): void {
  useEffect(() => {
    const tecla = (e: KeyboardEvent) => {
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'k') {
        e.preventDefault();
        abrir();
      }
    };
    window.addEventListener('keydown', tecla);
    return () => window.removeEventListener('keydown', tecla);
  }, [abrir]);
}

export function BuscaGlobal({ areas, aoFechar }: { areas: Area[]; aoFechar: () => void }) {
  const navegar = useNavigate();
  const [texto, setTexto] = useState('');
  const [selecao, setSelecao] = useState(0);
  const q = useAtrasado(texto.trim(), ESPERA_DA_BUSCA_MS);
  const curta = q.length < MINIMO_DE_LETRAS;
  const remota = useBuscaRemota(curta ? '' : q);
  const anterior = useRef<Element | null>(document.activeElement);
  const campo = useRef<HTMLInputElement>(null);

  const locais = useMemo(() => (curta ? [] : resultadosLocais(areas, q)), [areas, q, curta]);
  const grupos = useMemo(() => {
    const remotos = (remota.data?.itens ?? []).map((i) => ({ ...i, tipo: i.tipo as TipoDeResultado }));
    return agrupar([...locais, ...remotos]);
  }, [locais, remota.data]);
  const planos = grupos.flatMap((g) => g.itens);
  const ativo = Math.min(selecao, Math.max(0, planos.length - 1));

  useEffect(() => {
    campo.current?.focus();
    const voltar = anterior.current;
    return () => {
      if (voltar instanceof HTMLElement) voltar.focus();
    };
  }, []);
  useEffect(() => setSelecao(0), [q]);

  const abrir = (r: Resultado) => {
    aoFechar();
    navegar(r.href);
  };

  const tecla = (e: React.KeyboardEvent) => {
    if (e.key === 'ArrowDown') {
      e.preventDefault();
      setSelecao(Math.min(ativo + 1, planos.length - 1));
    } else if (e.key === 'ArrowUp') {
      e.preventDefault();
      setSelecao(Math.max(ativo - 1, 0));
    } else if (e.key === 'Enter') {
      e.preventDefault();
      const r = planos[ativo];
      if (r) abrir(r);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      aoFechar();
    }
  };

  let estado: string | null = null;
  if (curta) estado = 'Digite pelo menos duas letras. Você vê somente o que já pode acessar.';
  else if (planos.length === 0 && remota.isPending) estado = 'Buscando…';
  else if (planos.length === 0 && remota.isError) estado = 'Não foi possível buscar agora. Tente de novo.';
  else if (planos.length === 0 && remota.isSuccess) estado = `Nada encontrado para “${q}”.`;

  let indice = -1;
  return (
    <div className="busca-veu" onPointerDown={(e) => e.target === e.currentTarget && aoFechar()}>
      <div className="busca" role="dialog" aria-modal="true" aria-label="Busca global" onKeyDown={tecla}>
        <div className="busca-campo">
          <Icone nome="busca" />
          <input
            ref={campo}
            type="search"
            aria-label="Buscar"
            placeholder="Buscar clientes, conversas, telas e ações"
            value={texto}
            role="combobox"
            aria-expanded={planos.length > 0}
            aria-controls="busca-resultados"
            aria-activedescendant={planos.length ? `busca-item-${ativo}` : undefined}
            onChange={(e) => setTexto(e.target.value)}
          />
          <kbd>Esc</kbd>
        </div>
        <div className="busca-corpo" id="busca-resultados" role="listbox" aria-label="Resultados">
          {estado && (
            <p className="busca-estado" role="status">
              {estado}
            </p>
          )}
          {grupos.map((g) => (
            <div key={g.tipo} role="group" aria-label={g.titulo} className="busca-grupo">
              <p className="busca-grupo-titulo" aria-hidden="true">
                {g.titulo}
              </p>
              {g.itens.map((r) => {
                indice += 1;
                const i = indice;
                return (
                  <div
                    key={`${r.tipo}:${r.id}`}
                    id={`busca-item-${i}`}
                    role="option"
                    aria-selected={i === ativo}
                    className="busca-item"
                    onPointerMove={() => setSelecao(i)}
                    onClick={() => abrir(r)}
                  >
                    <span className="busca-item-titulo">{r.titulo}</span>
                    {r.detalhe && <span className="busca-item-detalhe">{r.detalhe}</span>}
                    {r.em && <span className="busca-item-data">{diaEMes(r.em)}</span>}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
        <div className="busca-rodape">
          <span>Setas para navegar · Enter para abrir · Esc para fechar</span>
          <kbd>Ctrl + K</kbd>
        </div>
      </div>
    </div>
  );
}
