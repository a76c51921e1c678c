import { useEstadoDaSessao } from '../aplicacao/contexto';
import { usePreferencia } from '../lib/usePreferencia';
import type { Transferencia } from '../conversas/api';
import { chaveDoRecadoLido, recadoPendente } from '../conversas/recado';
import { useTransferencias } from '../conversas/useConversas';

const quando = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', hour: '2-digit', minute: '2-digit' });

/** Above the open conversation: the note left by whoever handed it to this person, until marked read. */
export function RecadoDeTransferencia({ conversationId }: { conversationId: string }) {
  const { user } = useEstadoDaSessao();
  const { data } = useTransferencias(conversationId);
  const recado = data && user ? recadoPendente(data, user.id) : null;
  return recado ? <Faixa recado={recado} /> : null;
}

function Faixa({ recado }: { recado: Transferencia }) {
  const [lido, marcar] = usePreferencia(chaveDoRecadoLido(recado.id));
  if (lido === '1') return null;
  const em = recado.createdAt ? new Date(recado.createdAt) : null;
  return (
    <section className="recado-transferencia" aria-labelledby={`recado-${recado.id}`}>
      <div className="recado-corpo">
        <h2 id={`recado-${recado.id}`} className="recado-titulo">
          {recado.fromUserName || 'Alguém da equipe'} transferiu esta conversa para você
          {em && !Number.isNaN(em.getTime()) && (
            <>
              {' · '}
              <time dateTime={recado.createdAt ?? undefined}>{quando.format(em)}</time>
            </>
          )}
        </h2>
        {recado.reasonLabel && <p className="recado-motivo">Motivo: {recado.reasonLabel}</p>}
        <p className="recado-nota">{recado.note}</p>
      </div>
      <button type="button" className="botao botao-secundario" onClick={() => marcar('1')}>
        Marcar recado como lido
      </button>
    </section>
  );
}
