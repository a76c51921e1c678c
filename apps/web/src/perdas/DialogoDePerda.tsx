// The drawer's loss: with the module on, the loss dialog that opens a case; otherwise the CRM's plain one.
import { useId, useState, type FormEvent } from 'react';
import { DialogoDeAtividade } from '../crm/DialogoDeAtividade';
import { DialogoDePerda as DialogoSimples } from '../crm/DialogosDeFechamento';
import type { Oportunidade } from '../crm/esquemas';
import { textoDoErro } from '../crm/regras';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useConfigDePerdas, usePerderComAnalise } from './api';
import { LIMITES_DA_PERDA, corpoDaPerda, textoDoValor, type RascunhoDaPerda } from './regras';

interface Props {
  o: Oportunidade;
  aoFechar: () => void;
  /** The new case's id, once the loss is recorded. */
  aoPerder?: (casoId: string) => void;
}

/**
 * Stays mounted after the loss while the drawer is open, so the toast's "Agendar retomada" can open the
 * activity dialog prefilled; nothing is created before "Criar atividade".
 */
export function PerdaDaOportunidade({ o, aoFechar, aoPerder }: Props) {
  const config = useConfigDePerdas();
  const [etapa, definirEtapa] = useState<'perda' | 'feita' | { condicao: string }>('perda');
  if (!config.data?.enabled) return config.isPending ? null : <DialogoSimples o={o} aoFechar={aoFechar} />;
  if (etapa === 'feita') return null;
  if (etapa !== 'perda') {
    return (
      <DialogoDeAtividade o={o} sugestao={{ tipo: 'follow_up', titulo: `Retomar: ${o.name}`, motivo: etapa.condicao, emDias: 1 }} aoFechar={aoFechar} />
    );
  }
  return (
    <DialogoDePerdaComAnalise
      o={o}
      aoFechar={aoFechar}
      aoPerder={(casoId, condicao) => {
        aoPerder?.(casoId);
        definirEtapa('feita');
        mostrarToast({
          tom: 'sucesso',
          titulo: 'Oportunidade marcada como perdida.',
          texto: 'A análise da perda roda em segundo plano.',
          ...(condicao ? { acao: { rotulo: 'Agendar retomada', executar: () => definirEtapa({ condicao }) } } : {}),
        });
      }}
    />
  );
}

function DialogoDePerdaComAnalise({ o, aoFechar, aoPerder }: { o: Oportunidade; aoFechar: () => void; aoPerder: (casoId: string, condicao: string | null) => void }) {
  const id = useId();
  const perder = usePerderComAnalise();
  const conversas = o.conversas.map((c) => c.id);
  const [r, definir] = useState<RascunhoDaPerda>({ motivoId: '', naoIdentificado: false, comentario: '', concorrente: '', condicao: '', conversa: '' });
  const corpo = corpoDaPerda(r, conversas);
  const muda = (parte: Partial<RascunhoDaPerda>) => definir((x) => ({ ...x, ...parte }));
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    if (!corpo) return;
    perder.mutate({ id: o.id, corpo }, { onSuccess: ({ casoId }) => aoPerder(casoId, corpo.condicaoDeRetomada) });
  };
  return (
    <Dialogo
      titulo={`Marcar como perdida: ${o.name}`}
      aoCancelar={perder.isPending ? undefined : aoFechar}
      rodape={<RodapeDeConfirmacao rotulo="Marcar como perdida" perigo formulario={`${id}-f`} ocupado={perder.isPending} desabilitado={!corpo} aoCancelar={aoFechar} />}
    >
      <form id={`${id}-f`} className="perdas-formulario-simples" onSubmit={enviar} noValidate>
        <p>
          {`Valor registrado: ${o.estimatedValue === null ? 'sem valor informado' : textoDoValor(o.estimatedValue, o.currency)}. Ele fica guardado como foi na perda. Valor comercial estimado; não representa prejuízo contábil.`}
        </p>
        <label className="campo">
          <span className="rotulo">Motivo informado</span>
          <select className="entrada" value={r.motivoId} disabled={r.naoIdentificado} onChange={(e) => muda({ motivoId: e.target.value })}>
            <option value="">Escolha o motivo</option>
            {o.motivos.perda.map((m) => (
              <option key={m.id} value={m.id}>
                {m.name}
              </option>
            ))}
          </select>
        </label>
        <label className="perdas-opcao">
          <input type="checkbox" checked={r.naoIdentificado} onChange={(e) => muda({ naoIdentificado: e.target.checked })} /> Não identificado
        </label>
        <Texto rotulo="Comentário (opcional)" valor={r.comentario} limite={LIMITES_DA_PERDA.comentario} muda={(comentario) => muda({ comentario })} area />
        <Texto rotulo="Concorrente (opcional, só se declarado)" valor={r.concorrente} limite={LIMITES_DA_PERDA.concorrente} muda={(concorrente) => muda({ concorrente })} />
        <Texto
          rotulo="Condição de retomada conhecida (opcional)"
          valor={r.condicao}
          limite={LIMITES_DA_PERDA.condicao}
          muda={(condicao) => muda({ condicao })}
          placeholder="Ex.: o cliente volta a avaliar quando aprovar o orçamento de março"
          area
        />
        {conversas.length > 1 && (
          <label className="campo">
            <span className="rotulo">Conversa relevante</span>
            <select className="entrada" value={r.conversa} onChange={(e) => muda({ conversa: e.target.value })}>
              <option value="">Não sei / nenhuma</option>
              {o.conversas.map((c, i) => (
                <option key={c.id} value={c.id}>
                  {`Conversa ${i + 1}${c.lastMessageAt ? ` · ${new Date(c.lastMessageAt).toLocaleDateString('pt-BR')}` : ''}`}
                </option>
              ))}
            </select>
          </label>
        )}
        {perder.isError && <p role="alert" className="perdas-erro">{textoDoErro(perder.error)}</p>}
      </form>
    </Dialogo>
  );
}

function Texto({ rotulo, valor, limite, muda, area = false, placeholder }: { rotulo: string; valor: string; limite: number; muda: (v: string) => void; area?: boolean; placeholder?: string }) {
  const props = { className: 'entrada', value: valor, maxLength: limite, placeholder, onChange: (e: { target: { value: string } }) => muda(e.target.value) };
  return (
    <div className="campo">
      <label className="campo">
        <span className="rotulo">{rotulo}</span>
        {area ? <textarea {...props} /> : <input {...props} />}
      </label>
      <span className="crm-fraco" aria-hidden="true">{`${valor.length}/${limite}`}</span>
    </div>
  );
}
