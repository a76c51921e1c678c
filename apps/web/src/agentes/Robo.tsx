// The agent's picture: its own image, else one of the six robot drawings, tinted with the accent colour.
import { useState, type ReactNode } from 'react';

export const variantesDoRobo = [
  { id: 'ametista', rotulo: 'Ametista', acessorio: 'Antena com gema' },
  { id: 'lavanda', rotulo: 'Lavanda', acessorio: 'Fone de atendimento' },
  { id: 'grafite', rotulo: 'Grafite', acessorio: 'Gravata-borboleta' },
  { id: 'aurora', rotulo: 'Aurora', acessorio: 'Coroa de facetas' },
  { id: 'nevoa', rotulo: 'Névoa', acessorio: 'Óculos redondos' },
  { id: 'noturno', rotulo: 'Noturno', acessorio: 'Lua crescente' },
] as const;
export type VarianteDoRobo = (typeof variantesDoRobo)[number]['id'];

export const varianteDe = (v: string | null | undefined): VarianteDoRobo =>
  variantesDoRobo.find((x) => x.id === v)?.id ?? 'ametista';

const ACESSORIOS: Record<VarianteDoRobo, ReactNode> = {
  ametista: (
    <>
      <line x1="24" y1="12" x2="24" y2="5" />
      <path d="M24 1.5l3 3.5-3 3.5-3-3.5z" className="robo-cheio" />
    </>
  ),
  lavanda: (
    <>
      <path d="M10 26a14 14 0 0 1 28 0" />
      <rect x="7" y="24" width="5" height="9" rx="2" className="robo-cheio" />
      <path d="M38 32c0 5-4 7-9 7" />
    </>
  ),
  grafite: <path d="M17 41l7 3-7 3zM31 41l-7 3 7 3z" className="robo-cheio" />,
  aurora: <path d="M15 12l3-7 3 4 3-6 3 6 3-4 3 7z" className="robo-cheio" />,
  nevoa: (
    <>
      <circle cx="18" cy="26" r="5" />
      <circle cx="30" cy="26" r="5" />
      <line x1="23" y1="26" x2="25" y2="26" />
    </>
  ),
  noturno: <path d="M33 3a6 6 0 1 0 6 8 5 5 0 0 1-6-8z" className="robo-cheio" />,
};

function Desenho({ variante }: { variante: VarianteDoRobo }) {
  return (
    <svg viewBox="0 0 48 48" className="robo-desenho" aria-hidden="true" focusable="false">
      <rect x="9" y="12" width="30" height="26" rx="9" className="robo-cabeca" />
      <circle cx="18" cy="26" r="2.6" className="robo-cheio" />
      <circle cx="30" cy="26" r="2.6" className="robo-cheio" />
      <path d="M19 32.5q5 3 10 0" />
      {ACESSORIOS[variante]}
    </svg>
  );
}

/** A picture that fails to load falls back to the drawing. */
export function Robo({ agente, tamanho = 40 }: { agente: { name: string; avatarUrl?: string; avatarVariant?: string | null }; tamanho?: number }) {
  const [falhou, setFalhou] = useState<string | null>(null);
  const url = agente.avatarUrl && agente.avatarUrl !== falhou ? agente.avatarUrl : null;
  return (
    <span className="robo" style={{ width: tamanho, height: tamanho }} data-variante={url ? undefined : varianteDe(agente.avatarVariant)}>
      {url ? <img src={url} alt="" width={tamanho} height={tamanho} onError={() => setFalhou(url)} /> : <Desenho variante={varianteDe(agente.avatarVariant)} />}
    </span>
  );
}
