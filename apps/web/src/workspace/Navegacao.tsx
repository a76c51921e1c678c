import { useState } from 'react';
import { Link as LinkDaBiblioteca } from 'react-aria-components';
import { NavLink } from 'react-router';
import { gravarPreferencia, lerPreferencia } from '../lib/preferencias';
import {
  BASE,
  hrefDaArea,
  tituloTravado,
  type Area,
  type Folha,
  type Grupo,
} from './catalogo';
import { Badge } from '../ui/Badge';
import { Dica } from '../ui/Dica';
import { Icone } from '../ui/Icone';

export const CHAVE_DO_GRUPO = 'vorlane.sidebar.grupo.';

interface PropsDoTrilho {
  areas: Area[];
  atual: Area | null;
  /** In the rail mode an area opens its panel as an overlay instead of following its link. */
  aoEscolherArea?: (a: Area) => void;
}

export function IconesDasAreas({ areas, atual, aoEscolherArea }: PropsDoTrilho) {
  return (
    <ul className="trilho-areas">
      {areas.map((a) => {
        const href = hrefDaArea(a);
        const corrente = a.id === atual?.id;
        const conteudo = (
          <>
            <Icone nome={a.icon} tamanho={22} />
            <Badge n={a.badge} onde="trilho" tom={a.badgeTom} />
          </>
        );
        return (
          <li key={a.id}>
            {href === null ? (
              <Dica texto={tituloTravado(a)}>
                <span className="trilho-botao" role="link" aria-disabled="true" aria-label={tituloTravado(a)}>
                  {conteudo}
                </span>
              </Dica>
            ) : aoEscolherArea ? (
              <Dica texto={a.label}>
                <button
                  type="button"
                  className="trilho-botao"
                  aria-current={corrente ? 'true' : undefined}
                  aria-label={a.label}
                  onClick={() => aoEscolherArea(a)}
                >
                  {conteudo}
                </button>
              </Dica>
            ) : (
              <Dica texto={a.label}>
                <LinkDaBiblioteca href={href} className="trilho-botao" aria-current={corrente ? 'true' : undefined} aria-label={a.label}>
                  {conteudo}
                </LinkDaBiblioteca>
              </Dica>
            )}
          </li>
        );
      })}
    </ul>
  );
}

function ItemFolha({ f, aoSeguir }: { f: Folha; aoSeguir?: () => void }) {
  if (f.soGestao || f.disabled) {
    return (
      <span className="painel-item painel-item-travado" aria-disabled="true" title={f.soGestao ? `${f.label} — só a gestão da empresa abre esta área` : undefined}>
        <Icone nome={f.soGestao ? 'cadeado' : f.icon} />
        <span className="painel-rotulo">{f.label}</span>
        {f.disabled && <span className="painel-em-breve">em breve</span>}
      </span>
    );
  }
  return (
    <NavLink to={f.href} end={!f.area} className="painel-item" onClick={aoSeguir}>
      <Icone nome={f.icon} />
      <span className="painel-rotulo">{f.label}</span>
      <Badge n={f.badge} onde="painel" tom={f.badgeTom} />
    </NavLink>
  );
}

function abertoInicial(g: Grupo, caminho: string): boolean {
  const salvo = lerPreferenciaDoGrupo(g.label);
  if (salvo !== null) return salvo;
  return g.defaultOpen || g.children.some((c) => c.href === caminho);
}

function lerPreferenciaDoGrupo(label: string): boolean | null {
  const v = lerPreferencia(CHAVE_DO_GRUPO + label);
  return v === '1' ? true : v === '0' ? false : null;
}

function ItemGrupo({ g, caminho, aoSeguir }: { g: Grupo; caminho: string; aoSeguir?: () => void }) {
  const [aberto, setAberto] = useState(() => abertoInicial(g, caminho));
  const alternar = () => {
    gravarPreferencia(CHAVE_DO_GRUPO + g.label, aberto ? '0' : '1');
    setAberto(!aberto);
  };
  return (
    <li>
      <button type="button" className="painel-item painel-grupo" aria-expanded={aberto} onClick={alternar}>
        <Icone nome={g.icon} />
        <span className="painel-rotulo">{g.label}</span>
        <span className={`painel-seta${aberto ? ' aberta' : ''}`} aria-hidden="true">
          <Icone nome="expandir" tamanho={16} />
        </span>
      </button>
      {aberto && (
        <ul className="painel-filhos">
          {g.children.map((c) => (
            <li key={c.href}>
              {c.disabled ? (
                <span className="painel-item painel-item-travado" aria-disabled="true">
                  {c.label}
                  <span className="painel-em-breve">em breve</span>
                </span>
              ) : (
                <NavLink to={c.href} end className="painel-item painel-filho" onClick={aoSeguir}>
                  {c.label}
                </NavLink>
              )}
            </li>
          ))}
        </ul>
      )}
    </li>
  );
}

const LINKS_DO_BETA = [
  ['Minhas contribuições', '/beta'],
  ['Ideias da comunidade', '/beta/ideias'],
  ['Atualizações', '/beta/atualizacoes'],
] as const;

/** The current area's entries (or the beta centre's links). */
export function PainelDaArea({ area, caminho, aoSeguir }: { area: Area | null; caminho: string; aoSeguir?: () => void }) {
  if (!area) {
    return (
      <nav className="painel" aria-label="Central beta">
        <h2 className="painel-titulo">Central beta</h2>
        <ul className="painel-lista">
          {LINKS_DO_BETA.map(([rotulo, href]) => (
            <li key={href}>
              <NavLink to={BASE + href} end className="painel-item" onClick={aoSeguir}>
                <span className="painel-rotulo">{rotulo}</span>
              </NavLink>
            </li>
          ))}
        </ul>
      </nav>
    );
  }
  return (
    <nav className="painel" aria-label={area.label}>
      <h2 className="painel-titulo">{area.label}</h2>
      <p className="painel-descricao">{area.descricao}</p>
      <ul className="painel-lista">
        {area.entries.map((en) =>
          en.kind === 'leaf' ? (
            <li key={en.href}>
              <ItemFolha f={en} aoSeguir={aoSeguir} />
            </li>
          ) : (
            <ItemGrupo key={en.label} g={en} caminho={caminho} aoSeguir={aoSeguir} />
          ),
        )}
      </ul>
    </nav>
  );
}
