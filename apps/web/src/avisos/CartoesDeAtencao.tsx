import { useEffect, useRef, useSyncExternalStore, type HTMLAttributes } from 'react';
import { useNavigate } from 'react-router';
import type { ArmazemDeConversas } from '../conversas/store';
import { useArmazemDeConversas, useAvisosDeAtencao } from '../conversas/useConversas';
import { useAgenda } from './api';
import { AlertasDeConversa, dispararLembrete } from './atencao';
import { CARTOES_VISIVEIS, DURACAO_DO_LEMBRETE_MS, PilhaDeCartoes, type Cartao } from './cartoes';
import { AgendaDeLembretes } from './lembretes';
import { ambienteDaPagina } from './sistema';
import { prepararAudioNaPrimeiraInteracao } from '../ui/sons';
import './avisos.css';

const CAMINHO_DA_AGENDA = '/onboarding/app/agenda';

interface Sinais {
  pilha: PilhaDeCartoes;
  alertas: AlertasDeConversa;
}

// One per sign-in: the shell's layouts remount this host, but a notice is handled once per page.
const porArmazem = new WeakMap<ArmazemDeConversas, Sinais>();
function sinaisDo(armazem: ArmazemDeConversas): Sinais {
  let sinais = porArmazem.get(armazem);
  if (!sinais) {
    const pilha = new PilhaDeCartoes();
    sinais = { pilha, alertas: new AlertasDeConversa(ambienteDaPagina, pilha) };
    porArmazem.set(armazem, sinais);
  }
  return sinais;
}

/** Alerts and reminders run with the workspace shell and stop with it. */
function useSinaisDeAtencao({ pilha, alertas }: Sinais) {
  const avisos = useAvisosDeAtencao();
  const agenda = useAgenda().data;
  const lembretes = useRef<AgendaDeLembretes | null>(null);

  useEffect(() => prepararAudioNaPrimeiraInteracao(), []);
  useEffect(() => alertas.receber(avisos), [alertas, avisos]);
  useEffect(() => {
    const agendaDeLembretes = new AgendaDeLembretes((l) => dispararLembrete(l, ambienteDaPagina, pilha));
    lembretes.current = agendaDeLembretes;
    return () => agendaDeLembretes.parar();
  }, [pilha]);
  useEffect(() => {
    if (agenda) lembretes.current?.atualizar(agenda);
  }, [agenda]);
}

interface PropsDoCartao<T> {
  cartao: T;
  aoFechar: () => void;
  espera: HTMLAttributes<HTMLElement>;
}

function CartaoDeAlerta({ cartao, aoFechar, espera }: PropsDoCartao<Extract<Cartao, { tipo: 'alerta' }>>) {
  const navegar = useNavigate();
  return (
    <article className="cartao-de-atencao cartao" aria-label={cartao.rotulo} {...espera}>
      <p className="cartao-de-atencao-origem">{cartao.rotulo}</p>
      <p className="cartao-de-atencao-titulo">{cartao.titulo}</p>
      <div className="cartao-de-atencao-acoes">
        <button
          type="button"
          className="botao botao-primario"
          onClick={() => {
            aoFechar();
            void navegar(cartao.destino);
          }}
        >
          Abrir conversa
        </button>
        <button type="button" className="botao botao-texto" onClick={aoFechar}>
          Fechar aviso
        </button>
      </div>
    </article>
  );
}

function CartaoDeLembrete({ cartao, aoFechar, espera }: PropsDoCartao<Extract<Cartao, { tipo: 'lembrete' }>>) {
  const navegar = useNavigate();
  return (
    <article className="cartao-de-atencao cartao cartao-de-lembrete" aria-label="Lembrete" {...espera}>
      <button
        type="button"
        className="cartao-de-atencao-abrir"
        onClick={() => {
          aoFechar();
          void navegar(CAMINHO_DA_AGENDA);
        }}
      >
        <span className="cartao-de-atencao-origem">Lembrete</span>
        <span className="cartao-de-atencao-titulo">{cartao.titulo}</span>
        <span className="cartao-de-atencao-linha">{cartao.linha}</span>
      </button>
      <div className="cartao-de-atencao-acoes">
        <button type="button" className="botao botao-texto" onClick={aoFechar}>
          Dispensar
        </button>
      </div>
      <span className="cartao-de-atencao-progresso" style={{ animationDuration: `${DURACAO_DO_LEMBRETE_MS}ms` }} aria-hidden="true" />
    </article>
  );
}

/** The cards at the top right: the three newest, and how many more are waiting. */
export function CartoesDeAtencao() {
  const sinais = sinaisDo(useArmazemDeConversas());
  useSinaisDeAtencao(sinais);
  const { pilha } = sinais;
  const cartoes = useSyncExternalStore(pilha.assinar, pilha.atuais);
  const mais = cartoes.length - CARTOES_VISIVEIS;
  return (
    <section className="cartoes-de-atencao" aria-label="Alertas e lembretes" aria-live="polite">
      {cartoes.slice(0, CARTOES_VISIVEIS).map((c) => {
        const aoFechar = () => pilha.fechar(c.id);
        const espera = {
          onPointerEnter: () => pilha.pausar(c.id),
          onPointerLeave: () => pilha.retomar(c.id),
          onFocus: () => pilha.pausar(c.id),
          onBlur: () => pilha.retomar(c.id),
        };
        return c.tipo === 'alerta' ? (
          <CartaoDeAlerta key={c.id} cartao={c} aoFechar={aoFechar} espera={espera} />
        ) : (
          <CartaoDeLembrete key={c.id} cartao={c} aoFechar={aoFechar} espera={espera} />
        );
      })}
      {mais > 0 && <p className="cartoes-de-atencao-mais">+{mais} {mais === 1 ? 'aviso' : 'avisos'}</p>}
    </section>
  );
}
