import { useRef, useState } from 'react';
import { mostrarToast } from '../../ui/toasts';
import { fraseDoErroDeEnvio } from './errosDaMeta';
import { useEnviarFormulario, useFormularios } from './api';
import { DialogoDeAcao } from './DialogoDeAcao';

/** Sends a published interactive form as a message with its button. */
export function DialogoDeFormulario({ conversationId, aoFechar }: { conversationId: string; aoFechar: () => void }) {
  const formularios = useFormularios();
  const [escolhido, setEscolhido] = useState<string | null>(null);
  // One send key per form until it goes out, so a retry after a time-out never sends it twice.
  const chavesDeEnvio = useRef(new Map<string, string>());
  const envio = useEnviarFormulario(conversationId);
  const enviar = (formularioId: string) => {
    let chave = chavesDeEnvio.current.get(formularioId);
    if (!chave) chavesDeEnvio.current.set(formularioId, (chave = `form_${crypto.randomUUID()}`));
    envio.mutate(
      { formularioId, chave },
      {
        onSuccess: () => {
          chavesDeEnvio.current.delete(formularioId);
          mostrarToast({ tom: 'sucesso', titulo: 'Formulário enviado.' });
          aoFechar();
        },
      },
    );
  };
  const erro = envio.isError ? (fraseDoErroDeEnvio(envio.error) ?? 'Não foi possível enviar o formulário agora. Tente novamente.') : null;

  return (
    <DialogoDeAcao
      titulo="Enviar formulário"
      aoFechar={aoFechar}
      aoEnviar={() => escolhido && enviar(escolhido)}
      rotuloDeEnvio="Enviar formulário"
      rotuloEnviando="Enviando…"
      enviando={envio.isPending}
      podeEnviar={escolhido !== null}
    >
      {formularios.isPending && <p role="status">Carregando os formulários publicados…</p>}
      {formularios.isError && <p className="mensagem mensagem-perigo">Não foi possível carregar os formulários agora. Tente novamente em instantes.</p>}
      {formularios.data?.length === 0 && <p>Nenhum formulário publicado. Publique um formulário para enviá-lo nas conversas.</p>}
      {!!formularios.data?.length && (
        <fieldset className="lista-de-escolha">
          <legend>Escolha o formulário que o cliente vai receber</legend>
          {formularios.data.map((f) => (
            <label key={f.id} className="escolha">
              <input type="radio" name="formulario" value={f.id} checked={escolhido === f.id} onChange={() => setEscolhido(f.id)} />
              <strong>{f.titulo}</strong>
              <span className="escolha-texto">{f.texto}</span>
              <span className="escolha-botao">Botão: {f.botao}</span>
            </label>
          ))}
        </fieldset>
      )}
      {erro && (
        <p className="mensagem mensagem-perigo" role="alert">
          {erro}
        </p>
      )}
    </DialogoDeAcao>
  );
}
