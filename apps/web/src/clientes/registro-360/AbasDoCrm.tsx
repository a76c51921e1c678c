// The record's CRM tabs: the customer's deals, their activities across deals, and the internal note box.
import { useId, useState, type FormEvent } from 'react';
import { Link, useNavigate } from 'react-router';
import { useConcluirAtividade, type ClienteAchado } from '../../crm/api';
import { useCrm } from '../../crm/contexto';
import { DialogoDaOportunidade } from '../../crm/DialogoDaOportunidade';
import { formatarDinheiro } from '../../crm/dinheiro';
import { STATUS, TIPOS_DE_ATIVIDADE, type ResumoDaOportunidade } from '../../crm/esquemas';
import { textoDoPrazo } from '../../crm/prazos';
import { pode, textoDoErro } from '../../crm/regras';
import { useAtividadesDoCliente, useNotaNoCliente, useOportunidadesDoCliente, type AtividadeDoCliente } from './api';

const DRAWER = '/onboarding/app/crm/oportunidades?abrir=';
const diaMes = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long' });

/** The stage while the deal is open, else its status. */
export const rotuloDaSituacaoDoNegocio = (o: Pick<ResumoDaOportunidade, 'status' | 'stage_'>) =>
  o.status === 'open' ? (o.stage_?.name ?? STATUS.open) : STATUS[o.status];

/** "venceu ontem" / "amanhã" while pending, "feita 3 de janeiro" once done, "cancelada". */
export function situacaoDaAtividade(a: Pick<AtividadeDoCliente, 'status' | 'dueAt' | 'completedAt'>, agora: number): { texto: string; vencida: boolean } {
  if (a.status === 'completed') {
    const d = a.completedAt ? new Date(a.completedAt) : null;
    return { texto: d && !Number.isNaN(d.getTime()) ? `feita ${diaMes.format(d)}` : 'feita', vencida: false };
  }
  if (a.status === 'canceled' || a.status === 'cancelled') return { texto: 'cancelada', vencida: false };
  const vence = a.dueAt ? Date.parse(a.dueAt) : NaN;
  return { texto: textoDoPrazo(a.dueAt, agora), vencida: vence < agora };
}

export function OportunidadesDoCliente({ cliente, agora }: { cliente: ClienteAchado; agora: number }) {
  const ws = useCrm();
  const ir = useNavigate();
  const lista = useOportunidadesDoCliente(cliente.id);
  const [criando, criar] = useState(false);
  return (
    <section className="painel-secao registro-aba" aria-label="Oportunidades do cliente">
      {pode(ws.capacidades, 'opportunity.create') && (
        <div className="registro-acoes">
          <button type="button" className="botao botao-primario" onClick={() => criar(true)}>
            Criar oportunidade
          </button>
        </div>
      )}
      {lista.isPending ? (
        <p className="painel-vazio">Carregando oportunidades...</p>
      ) : lista.isError ? (
        <p className="painel-erro" role="alert">
          {textoDoErro(lista.error, 'Não foi possível carregar as oportunidades.')}
        </p>
      ) : lista.data.itens.length ? (
        <ul className="registro-entradas">
          {lista.data.itens.map((o) => (
            <li key={o.id} className="registro-negocio">
              <Link to={DRAWER + encodeURIComponent(o.id)}>{o.name || 'Sem nome'}</Link>
              <span className="registro-nota">
                {[o.pipeline?.name, o.owner?.name, o.proximaAtividade && `${o.proximaAtividade.title} · ${textoDoPrazo(o.proximaAtividade.dueAt, agora)}`].filter(Boolean).join(' · ')}
              </span>
              <span className={`registro-selo${o.status === 'won' ? ' tom-sucesso' : o.status === 'lost' ? ' tom-perigo' : ''}`}>{rotuloDaSituacaoDoNegocio(o)}</span>
              <strong>{o.valor ? formatarDinheiro(o.valor) : '—'}</strong>
            </li>
          ))}
        </ul>
      ) : (
        <p className="painel-vazio">Nenhuma oportunidade.</p>
      )}
      {criando && <DialogoDaOportunidade clienteInicial={cliente} aoFechar={() => criar(false)} aoCriar={(o) => void ir(DRAWER + encodeURIComponent(o.id))} />}
    </section>
  );
}

export function AtividadesDoCliente({ id, agora }: { id: string; agora: number }) {
  const ws = useCrm();
  const gere = pode(ws.capacidades, 'activity.manage');
  const lista = useAtividadesDoCliente(id, gere);
  const concluir = useConcluirAtividade();
  if (!gere) return <p className="painel-vazio">Nenhuma atividade.</p>;
  if (lista.isPending) return <p className="painel-vazio">Carregando atividades...</p>;
  if (lista.isError)
    return (
      <p className="painel-erro" role="alert">
        {textoDoErro(lista.error, 'Não foi possível carregar as atividades.')}
      </p>
    );
  if (!lista.data.length) return <p className="painel-vazio">Nenhuma atividade.</p>;
  return (
    <ul className="registro-entradas registro-aba" aria-label="Atividades do cliente">
      {lista.data.map((a) => {
        const s = situacaoDaAtividade(a, agora);
        const pendente = a.status === 'pending';
        return (
          <li key={a.id} className="registro-atividade">
            <span className={a.status === 'completed' ? 'registro-feita' : undefined}>
              {[a.title, TIPOS_DE_ATIVIDADE[a.type ?? ''] ?? a.type, a.assignee?.name].filter(Boolean).join(' · ')}
            </span>
            <span className={`registro-selo${s.vencida ? ' tom-perigo' : ''}`}>{s.texto}</span>
            {pendente && (
              <button type="button" className="botao botao-secundario" disabled={concluir.isPending} onClick={() => concluir.mutate(a.id)} aria-label={`Concluir ${a.title}`}>
                Concluir
              </button>
            )}
          </li>
        );
      })}
    </ul>
  );
}

export function NotaInterna({ id }: { id: string }) {
  const campo = useId();
  const [texto, escrever] = useState('');
  const salvar = useNotaNoCliente(id);
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    const corpo = texto.trim();
    if (!corpo) return;
    // The box keeps the text until the platform has it, so a failure loses nothing.
    salvar.mutate(corpo, { onSuccess: () => escrever('') });
  };
  return (
    <form className="painel-secao registro-formulario" aria-label="Nota interna" onSubmit={enviar}>
      <h2>Nota interna</h2>
      <label htmlFor={campo}>Nova nota</label>
      <textarea
        id={campo}
        className="entrada"
        rows={3}
        maxLength={4000}
        placeholder="Escreva para a equipe. Mencione com @[Nome](id-da-pessoa)."
        value={texto}
        onChange={(e) => escrever(e.target.value)}
      />
      <div>
        <button type="submit" className="botao botao-primario" disabled={!texto.trim() || salvar.isPending}>
          Salvar nota
        </button>
      </div>
    </form>
  );
}
