import { useId, useState } from 'react';
import { mostrarToast } from '../../ui/toasts';
import { fraseDaMeta } from './errosDaMeta';
import { camposNoFuso, formatarHorario, horarioDoEnvio } from './agendamento';
import { fraseDoServidor } from '../../api/erros';
import { useCancelarProgramado, useProgramados, useProgramar } from './api';
import { DialogoDeAcao } from './DialogoDeAcao';

const SITUACOES: Record<string, string> = { programado: 'Programado', enviado: 'Enviado', falhou: 'Não enviado', cancelado: 'Cancelado' };
const UMA_HORA_MS = 3_600_000;

/** A new scheduled send of the conversation, with the ones it already has below. */
export function DialogoDeProgramacao({ conversationId, aoFechar }: { conversationId: string; aoFechar: () => void }) {
  const id = useId();
  const [inicial] = useState(() => camposNoFuso(Date.now() + UMA_HORA_MS));
  const [texto, setTexto] = useState('');
  const [data, setData] = useState(inicial.data);
  const [hora, setHora] = useState(inicial.hora);
  const [erro, setErro] = useState<string | null>(null);

  const programar = useProgramar(conversationId);

  const enviar = () => {
    const mensagem = texto.trim();
    if (!mensagem) return setErro('Digite a mensagem que será enviada.');
    const horario = horarioDoEnvio(data, hora, Date.now());
    if ('erro' in horario) return setErro(horario.erro);
    setErro(null);
    programar.mutate(
      { mensagem, instante: horario.instante },
      {
        onSuccess: (novo) => {
          mostrarToast({ tom: 'sucesso', titulo: 'Envio programado.', texto: `Sai em ${formatarHorario(novo.enviarEm)}.` });
          setTexto('');
        },
        onError: (e) => setErro(fraseDoServidor(e, 'Não foi possível programar o envio agora.')),
      },
    );
  };

  return (
    <DialogoDeAcao
      titulo="Programar envio"
      aoFechar={aoFechar}
      aoEnviar={enviar}
      rotuloDeEnvio="Programar envio"
      rotuloEnviando="Programando…"
      enviando={programar.isPending}
      rotuloDeFechar="Fechar"
      depois={<Programados conversationId={conversationId} />}
    >
      <div className="campo">
        <label htmlFor={`${id}-texto`}>Mensagem</label>
        <textarea id={`${id}-texto`} className="entrada" rows={3} maxLength={4096} value={texto} onChange={(e) => setTexto(e.target.value)} />
      </div>
      <div className="campos-lado-a-lado">
        <div className="campo">
          <label htmlFor={`${id}-data`}>Data</label>
          <input id={`${id}-data`} className="entrada" type="date" value={data} onChange={(e) => setData(e.target.value)} aria-describedby={`${id}-fuso`} />
        </div>
        <div className="campo">
          <label htmlFor={`${id}-hora`}>Hora</label>
          <input id={`${id}-hora`} className="entrada" type="time" value={hora} onChange={(e) => setHora(e.target.value)} aria-describedby={`${id}-fuso`} />
        </div>
      </div>
      <span id={`${id}-fuso`} className="dica-do-campo">
        Horário de Brasília, o fuso da empresa. Sai pelo WhatsApp se a janela de 24 horas estiver aberta.
      </span>
      {erro && (
        <p className="mensagem mensagem-perigo" role="alert">
          {erro}
        </p>
      )}
    </DialogoDeAcao>
  );
}

/** The conversation's scheduled sends, the waiting ones cancellable. */
function Programados({ conversationId }: { conversationId: string }) {
  const id = useId();
  const lista = useProgramados(conversationId);
  const cancelar = useCancelarProgramado(conversationId);
  const envios = [...(lista.data ?? [])].sort((a, b) => Date.parse(a.enviarEm) - Date.parse(b.enviarEm));
  return (
    <section aria-labelledby={`${id}-titulo`} className="programados">
      <h3 id={`${id}-titulo`} className="complemento-subtitulo">
        Envios desta conversa
      </h3>
      {lista.isPending && <p role="status">Carregando os envios programados…</p>}
      {lista.isError && <p className="mensagem mensagem-perigo">Não foi possível carregar os envios programados.</p>}
      {lista.data?.length === 0 && <p className="complemento-vazio">Nenhum envio programado nesta conversa.</p>}
      {envios.length > 0 && (
        <ul className="programados-lista">
          {envios.map((e) => (
            <li key={e.id} className="programado">
              <div className="programado-linha">
                <span className="programado-quando">{formatarHorario(e.enviarEm)}</span>
                <span className={`chip programado-${e.situacao}`}>{SITUACOES[e.situacao] ?? e.situacao}</span>
                {e.situacao === 'programado' && (
                  <button
                    type="button"
                    className="botao-texto"
                    disabled={cancelar.isPending}
                    aria-label={`Cancelar o envio de ${formatarHorario(e.enviarEm)}`}
                    onClick={() =>
                      cancelar.mutate(e, {
                        onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Envio cancelado.' }),
                        onError: (erro) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(erro, 'Não foi possível cancelar o envio.') }),
                      })
                    }
                  >
                    Cancelar envio
                  </button>
                )}
              </div>
              <p className="programado-texto">{e.texto}</p>
              {e.situacao === 'falhou' && e.motivo && <p className="programado-motivo">{fraseDaMeta(null, e.motivo) ?? e.motivo}</p>}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
