// The count beside an entry: capped to fit the rail or the panel, read out whole.
import './ui.css';

export type TomDoBadge = 'acento' | 'perigo';

export function textoDoBadge(n: number, onde: 'trilho' | 'painel'): string {
  const limite = onde === 'trilho' ? 9 : 99;
  return n > limite ? `${limite}+` : String(n);
}

const rotuloAcessivelDoBadge = (n: number) => `(${n} não lidas)`;

export function Badge({ n, onde, tom = 'perigo' }: { n?: number; onde: 'trilho' | 'painel'; tom?: TomDoBadge }) {
  if (!n || n <= 0) return null;
  return (
    <span className={`badge badge-${tom} badge-${onde}`}>
      <span aria-hidden="true">{textoDoBadge(n, onde)}</span>
      <span className="sr-only">{rotuloAcessivelDoBadge(n)}</span>
    </span>
  );
}
