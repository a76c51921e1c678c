import type { ReactNode } from 'react';
import { blocosDe, type Trecho } from './textoRestrito';
import { LinkDeAviso } from './LinkDeAviso';

function Trechos({ trechos }: { trechos: readonly Trecho[] }) {
  return trechos.map((t, i): ReactNode => {
    switch (t.tipo) {
      case 'texto':
        return t.texto;
      case 'negrito':
        return <strong key={i}>{t.texto}</strong>;
      case 'codigo':
        return <code key={i}>{t.texto}</code>;
      case 'link':
        return (
          <LinkDeAviso key={i} link={t.destino}>
            {t.texto}
          </LinkDeAviso>
        );
    }
  });
}

/** A news body as React elements; links follow the link rule and become text when it refuses them. */
export function TextoRestrito({ corpo }: { corpo: string }) {
  return blocosDe(corpo).map((b, i) => {
    if (b.tipo === 'titulo')
      return (
        <h4 key={i} className="novidade-subtitulo">
          <Trechos trechos={b.trechos} />
        </h4>
      );
    if (b.tipo === 'paragrafo')
      return (
        <p key={i}>
          <Trechos trechos={b.trechos} />
        </p>
      );
    return (
      <ul key={i}>
        {b.itens.map((item, j) => (
          <li key={j}>
            <Trechos trechos={item} />
          </li>
        ))}
      </ul>
    );
  });
}
