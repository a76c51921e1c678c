import { useState } from 'react';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { ehPedidoDeVendaAdicional, useGanhar, usePerder } from './api';
import { formatarDinheiro } from './dinheiro';
import type { Oportunidade } from './esquemas';
import { textoDoErro } from './regras';

const CONCORRENTES = ['Octadesk', 'HubSpot', 'Zendesk', 'Pipedrive', 'Outro'];

export function DialogoDeGanho({ o, aoFechar }: { o: Oportunidade; aoFechar: () => void }) {
  const ganhar = useGanhar();
  const [motivo, definirMotivo] = useState('');
  const [registrar, definirRegistrar] = useState(true);
  const [adicional, definirAdicional] = useState(false);
  const pergunta = ganhar.isError && ehPedidoDeVendaAdicional(ganhar.error) ? textoDoErro(ganhar.error) : null;
  const confirmar = () =>
    ganhar.mutate(
      { id: o.id, wonReasonId: motivo || null, registrarVenda: o.valor !== null && registrar, vendaAdicional: adicional },
      { onSuccess: aoFechar },
    );
  return (
    <Dialogo
      titulo="Marcar como ganha"
      aoCancelar={aoFechar}
      rodape={
        <RodapeDeConfirmacao
          rotulo="Confirmar ganho"
          ocupado={ganhar.isPending}
          desabilitado={pergunta !== null && !adicional}
          aoCancelar={aoFechar}
          aoConfirmar={confirmar}
        />
      }
    >
      <label className="campo">
        <span className="rotulo">Motivo do ganho (opcional)</span>
        <select className="entrada" value={motivo} onChange={(e) => definirMotivo(e.target.value)}>
          <option value="">Não informar</option>
          {o.motivos.ganho.map((m) => (
            <option key={m.id} value={m.id}>
              {m.name}
            </option>
          ))}
        </select>
      </label>
      {o.valor ? (
        <label className="crm-interruptor">
          <input type="checkbox" role="switch" checked={registrar} onChange={(e) => definirRegistrar(e.target.checked)} />
          Registrar a venda de {formatarDinheiro(o.valor)} para o responsável (Meu CRM / Painel)
        </label>
      ) : (
        <p className="dialogo-nota">Sem valor, nenhuma venda é registrada.</p>
      )}
      {pergunta && (
        <div className="mensagem mensagem-aviso" role="alert">
          <p>{pergunta}</p>
          <label className="crm-interruptor">
            <input type="checkbox" role="switch" checked={adicional} onChange={(e) => definirAdicional(e.target.checked)} />
            Confirmo que esta é uma venda adicional
          </label>
        </div>
      )}
    </Dialogo>
  );
}

export function DialogoDePerda({ o, aoFechar }: { o: Oportunidade; aoFechar: () => void }) {
  const perder = usePerder();
  const [motivo, definirMotivo] = useState(o.motivos.perda[0]?.id ?? '');
  const [concorrente, definirConcorrente] = useState('');
  const [notas, definirNotas] = useState('');
  return (
    <Dialogo
      titulo="Marcar como perdida"
      aoCancelar={aoFechar}
      rodape={
        <RodapeDeConfirmacao
          rotulo="Confirmar perda"
          perigo
          ocupado={perder.isPending}
          aoCancelar={aoFechar}
          aoConfirmar={() =>
            perder.mutate(
              { id: o.id, lostReasonId: motivo || null, lostCompetitor: concorrente || null, lostNotes: notas.trim() || null },
              { onSuccess: aoFechar },
            )
          }
        />
      }
    >
      <label className="campo">
        <span className="rotulo">Motivo da perda</span>
        <select className="entrada" value={motivo} onChange={(e) => definirMotivo(e.target.value)}>
          {o.motivos.perda.map((m) => (
            <option key={m.id} value={m.id}>
              {m.name}
            </option>
          ))}
        </select>
      </label>
      <label className="campo">
        <span className="rotulo">Concorrente (opcional)</span>
        <select className="entrada" value={concorrente} onChange={(e) => definirConcorrente(e.target.value)}>
          <option value="">Nenhum / não sei</option>
          {CONCORRENTES.map((c) => (
            <option key={c} value={c}>
              {c}
            </option>
          ))}
        </select>
      </label>
      <label className="campo">
        <span className="rotulo">Observações</span>
        <textarea className="entrada" value={notas} onChange={(e) => definirNotas(e.target.value)} />
      </label>
    </Dialogo>
  );
}
