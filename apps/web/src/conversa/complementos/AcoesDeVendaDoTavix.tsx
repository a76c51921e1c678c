// The assistant's sales actions for the conversation: each runs on the platform and answers the new state.
import { useId, useState } from 'react';
import { mostrarToast } from '../../ui/toasts';
import { formatarHorario } from './agendamento';
import { fraseDoServidor } from '../../api/erros';
import { useAcoesDeVenda, useAgirNaVenda, type AcaoDeVenda, type SituacaoDaProposta } from './api';
import { formatarReais } from './valor';

const SITUACOES: Record<SituacaoDaProposta, string> = { rascunho: 'Rascunho', enviada: 'Enviada', aceita: 'Aceita', recusada: 'Recusada' };
const PROXIMAS: Record<SituacaoDaProposta, [SituacaoDaProposta, string][]> = {
  rascunho: [['enviada', 'Marcar como enviada']],
  enviada: [
    ['aceita', 'Marcar como aceita'],
    ['recusada', 'Marcar como recusada'],
  ],
  aceita: [],
  recusada: [],
};
const FEITO: Record<AcaoDeVenda['tipo'], string | null> = {
  vinculo: 'Oportunidade vinculada à conversa.',
  tarefas: 'Tarefas criadas.',
  proposta: 'Situação da proposta atualizada.',
  crm: 'Cadastro do cliente atualizado no CRM.',
  consulta: null,
  confirmacao: 'Visita agendada.',
};

export function AcoesDeVendaDoTavix({ agentId, conversationId }: { agentId: string; conversationId: string }) {
  const id = useId();
  const acoes = useAcoesDeVenda(agentId, conversationId);
  const [oportunidade, setOportunidade] = useState('');
  const [tarefas, setTarefas] = useState<string[]>([]);
  const [horario, setHorario] = useState('');
  const agir = useAgirNaVenda(agentId, conversationId);
  const fazer = (a: AcaoDeVenda) =>
    agir.mutate(a, {
      onSuccess: () => {
        if (a.tipo === 'tarefas') setTarefas([]);
        const feito = FEITO[a.tipo];
        if (feito) mostrarToast({ tom: 'sucesso', titulo: feito });
      },
    });

  if (acoes.isPending) return <p className="banda-tavix-nota">Carregando as ações de venda…</p>;
  if (acoes.isError) return <p className="banda-tavix-nota">Não foi possível carregar as ações de venda agora.</p>;
  const a = acoes.data;
  const vinculada = a.oportunidades.find((o) => o.id === a.oportunidadeVinculada) ?? null;
  const pendentes = a.tarefas.filter((t) => !t.criada);
  const ocupado = agir.isPending;

  return (
    <div className="acoes-de-venda">
      {agir.isError && (
        <p className="banda-tavix-aviso" role="alert">
          {fraseDoServidor(agir.error, 'Não foi possível concluir a ação agora. Tente novamente.')}
        </p>
      )}

      <section className="acao-de-venda" aria-labelledby={`${id}-opo`}>
        <h4 id={`${id}-opo`}>Oportunidade</h4>
        {vinculada && <p className="acao-de-venda-feita">Vinculada: {vinculada.titulo}</p>}
        {a.oportunidades.length > 0 && (
          <div className="acao-de-venda-linha">
            <select className="campo" aria-label="Oportunidade do cliente" value={oportunidade} onChange={(e) => setOportunidade(e.target.value)}>
              <option value="">Escolha uma oportunidade</option>
              {a.oportunidades.map((o) => (
                <option key={o.id} value={o.id}>
                  {o.titulo}
                  {o.etapa ? ` · ${o.etapa}` : ''}
                  {o.valorCentavos ? ` · ${formatarReais(o.valorCentavos)}` : ''}
                </option>
              ))}
            </select>
            <button
              type="button"
              className="botao botao-secundario botao-pequeno"
              disabled={!oportunidade || oportunidade === a.oportunidadeVinculada || ocupado}
              onClick={() => fazer({ tipo: 'vinculo', oportunidadeId: oportunidade })}
            >
              Vincular
            </button>
          </div>
        )}
      </section>

      {a.tarefas.length > 0 && (
        <section className="acao-de-venda" aria-labelledby={`${id}-tarefas`}>
          <h4 id={`${id}-tarefas`}>Tarefas sugeridas</h4>
          {a.tarefas.map((t) =>
            t.criada ? (
              <p key={t.chave} className="acao-de-venda-feita">
                ✓ {t.titulo}
              </p>
            ) : (
              <label key={t.chave} className="opcao">
                <input
                  type="checkbox"
                  checked={tarefas.includes(t.chave)}
                  onChange={(e) => setTarefas((atual) => (e.target.checked ? [...atual, t.chave] : atual.filter((k) => k !== t.chave)))}
                />
                {t.titulo}
                {t.prazo ? ` · até ${formatarHorario(t.prazo)}` : ''}
              </label>
            ),
          )}
          {pendentes.length > 0 && (
            <button type="button" className="botao botao-secundario botao-pequeno" disabled={!tarefas.length || ocupado} onClick={() => fazer({ tipo: 'tarefas', chaves: tarefas })}>
              Criar tarefas
            </button>
          )}
        </section>
      )}

      {a.propostas.length > 0 && (
        <section className="acao-de-venda" aria-labelledby={`${id}-propostas`}>
          <h4 id={`${id}-propostas`}>Propostas</h4>
          {a.propostas.map((p) => (
            <div key={p.id} className="acao-de-venda-linha">
              <span>
                {p.titulo}
                {p.valorCentavos ? ` · ${formatarReais(p.valorCentavos)}` : ''}
              </span>
              <span className="chip">{SITUACOES[p.situacao]}</span>
              {PROXIMAS[p.situacao].map(([para, rotulo]) => (
                <button key={para} type="button" className="botao-texto botao-pequeno" disabled={ocupado} onClick={() => fazer({ tipo: 'proposta', propostaId: p.id, para })}>
                  {rotulo}
                </button>
              ))}
            </div>
          ))}
        </section>
      )}

      {a.crm.campos.length > 0 && (
        <section className="acao-de-venda" aria-labelledby={`${id}-crm`}>
          <h4 id={`${id}-crm`}>CRM</h4>
          <dl className="acao-de-venda-campos">
            {a.crm.campos.map((c) => (
              <div key={c.campo}>
                <dt>{c.rotulo}</dt>
                <dd>{c.valor}</dd>
              </div>
            ))}
          </dl>
          {a.crm.atualizadoEm ? (
            <p className="acao-de-venda-feita">✓ CRM atualizado em {formatarHorario(a.crm.atualizadoEm)}</p>
          ) : (
            <button type="button" className="botao botao-secundario botao-pequeno" disabled={ocupado} onClick={() => fazer({ tipo: 'crm' })}>
              Atualizar o CRM
            </button>
          )}
        </section>
      )}

      <section className="acao-de-venda" aria-labelledby={`${id}-agenda`}>
        <h4 id={`${id}-agenda`}>Visita de medição</h4>
        {a.agenda.confirmado ? (
          <p className="acao-de-venda-feita">✓ Visita agendada para {formatarHorario(a.agenda.confirmado.inicio)}</p>
        ) : a.agenda.horarios.length ? (
          <div className="acao-de-venda-linha">
            <select className="campo" aria-label="Horário livre" value={horario} onChange={(e) => setHorario(e.target.value)}>
              <option value="">Escolha um horário</option>
              {a.agenda.horarios.map((h) => (
                <option key={h.id} value={h.id}>
                  {formatarHorario(h.inicio)}
                </option>
              ))}
            </select>
            <button type="button" className="botao botao-primario botao-pequeno" disabled={!horario || ocupado} onClick={() => fazer({ tipo: 'confirmacao', horarioId: horario })}>
              Confirmar horário
            </button>
          </div>
        ) : (
          <button type="button" className="botao botao-secundario botao-pequeno" disabled={ocupado} onClick={() => fazer({ tipo: 'consulta' })}>
            Consultar agenda
          </button>
        )}
      </section>
    </div>
  );
}
