import type { Orientacao } from './api';

/** Why the assistant suggests what it does: every part the guidance brings, as plain text. */
export function FundamentosDoTavix({ orientacao: o }: { orientacao: Orientacao }) {
  const secoes: [string, string[]][] = [
    ['Por que esta ação', o.porque ? [o.porque] : []],
    ['Evidências', o.evidencias.map((e) => e.trecho)],
    ['Pendências', o.pendencias],
    ['Fontes comerciais', o.fontes.map((f) => f.titulo)],
    ['Objeções', o.objecoes],
    ['Orientação aprovada pela gestão', o.orientacaoDaGestao ? [o.orientacaoDaGestao] : []],
    ['Resumo factual da conversa', o.resumo ? [o.resumo] : []],
  ];
  const presentes = secoes.filter(([, itens]) => itens.length > 0);
  if (!presentes.length) return null;
  return (
    <details className="fundamentos-tavix">
      <summary>Por que esta ação</summary>
      <dl>
        {presentes.map(([titulo, itens]) => (
          <div key={titulo}>
            <dt>{titulo}</dt>
            {itens.map((t, i) => (
              <dd key={i}>{t}</dd>
            ))}
          </div>
        ))}
      </dl>
    </details>
  );
}
