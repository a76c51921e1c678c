// The Meta payment reminder: a floating notice that the platform lets one open client at a time show.
import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { useNavigate } from 'react-router';
import { abrirLinkDaMeta, fraseDoLembrete } from './regras';
import { useLembreteDoPagamento, usePagamentoDaMeta } from './use-whatsapp-connection';
import './whatsapp.css';

export const NOVA_TENTATIVA_MS = 35_000;
const ESPERA_MAXIMA_MS = 2_147_000_000;

// Per page: the instances this client reserved, and those it dismissed (never shown again).
const reservadas = new Set<string>();
const dispensadas = new Set<string>();

const assinarVisibilidade = (f: () => void) => {
  document.addEventListener('visibilitychange', f);
  return () => document.removeEventListener('visibilitychange', f);
};
const useDocumentoVisivel = () => useSyncExternalStore(assinarVisibilidade, () => document.visibilityState === 'visible');

export function MetaPaymentReminder() {
  const { data: visao, refetch } = usePagamentoDaMeta();
  const { reservar, exibido, adiar } = useLembreteDoPagamento();
  const navegar = useNavigate();
  const visivel = useDocumentoVisivel();
  const [instancia, setInstancia] = useState<string | null>(null);
  const [tentativa, setTentativa] = useState(0);
  const emVoo = useRef(false);
  const montado = useRef(true);
  useEffect(() => () => void (montado.current = false), []);

  const lembrete = visao?.lembrete;
  const numeros = (visao?.wabas ?? []).filter((w) => w.aviso === 'orientar').flatMap((w) => w.numeros);
  const algumaOrientar = (visao?.wabas ?? []).some((w) => w.aviso === 'orientar');
  const aberta = lembrete?.instanciaAberta ?? null;

  // Held while pending; an open instance is adopted only when this client reserved it and never dismissed it.
  if (instancia && !lembrete?.pendente) setInstancia(null);
  else if (!instancia && lembrete?.pendente && aberta && reservadas.has(aberta) && !dispensadas.has(aberta)) setInstancia(aberta);

  useEffect(() => {
    if (visivel) void refetch();
  }, [visivel, refetch]);

  useEffect(() => {
    if (!lembrete?.pendente || aberta || instancia || !visivel || !algumaOrientar || emVoo.current) return;
    const falta = lembrete.elegivelEm ? Date.parse(lembrete.elegivelEm) - Date.now() : 0;
    if (falta > 0) {
      const t = setTimeout(() => void refetch(), Math.min(falta + 1_000, ESPERA_MAXIMA_MS));
      return () => clearTimeout(t);
    }
    emVoo.current = true;
    let nova: ReturnType<typeof setTimeout> | undefined;
    reservar()
      .then(
        ({ instancia: id }) => {
          if (id === null) {
            nova = setTimeout(() => setTentativa((n) => n + 1), NOVA_TENTATIVA_MS);
            return;
          }
          reservadas.add(id);
          if (!montado.current) return;
          setInstancia(id);
          requestAnimationFrame(() => void exibido(id).catch(() => undefined));
        },
        () => undefined,
      )
      .finally(() => (emVoo.current = false));
    return () => clearTimeout(nova);
  }, [lembrete?.pendente, lembrete?.elegivelEm, aberta, instancia, visivel, algumaOrientar, tentativa, reservar, exibido, refetch]);

  if (!instancia || !algumaOrientar || !visao) return null;

  const dispensar = () => {
    dispensadas.add(instancia);
    void adiar(instancia).catch(() => undefined);
    setInstancia(null);
  };

  return (
    <aside className="wa-lembrete" aria-labelledby="wa-lembrete-titulo">
      <div className="wa-lembrete-texto">
        <p className="wa-kicker">Pagamento na Meta</p>
        <h2 id="wa-lembrete-titulo">Forma de pagamento pendente</h2>
        <p>{fraseDoLembrete(numeros)}</p>
      </div>
      <div className="banner-acoes">
        <button
          type="button"
          className="botao botao-primario"
          onClick={() => {
            abrirLinkDaMeta(visao.links.painel);
            dispensar();
          }}
        >
          Cadastrar na Meta
        </button>
        <button
          type="button"
          className="botao botao-secundario"
          onClick={() => {
            dispensar();
            void navegar('/onboarding/app/whatsapp');
          }}
        >
          Ver detalhes
        </button>
        <button type="button" className="botao-icone" aria-label="Fechar aviso" onClick={dispensar}>
          ×
        </button>
      </div>
    </aside>
  );
}
