import { useMutation, useQuery } from '@tanstack/react-query';
import { useRef, useState } from 'react';
import { mostrarToast } from '../../ui/toasts';
import { fraseDoErroDeEnvio } from '../errosDaMeta';
import { chavesDeComplementos } from './api';
import { DialogoDeAcao } from './DialogoDeAcao';
import { useRequisicoes } from './useComplementos';

/** Sends a published interactive form as a message with its button. */
export function DialogoDeFormulario({ conversationId, aoFechar }: { conversationId: string; aoFechar: () => void }) {
  const requisicoes = useRequisicoes();
  const formularios = useQuery({ queryKey: chavesDeComplementos.formularios, queryFn: requisicoes.formularios });
  const [escolhido, setEscolhido] = useState<string | null>(null);
  // One key per form until it goes out, so a retry after a time-out never sends it twice.
  const chaves = useRef(new Map<string, string>());
  const envio = useMutation({
    mutationFn: (formularioId: string) => {
      let chave = chaves.current.get(formularioId);
      if (!chave) chaves.current.set(formularioId, (chave = `form_${crypto.randomUUID()}`));
      return requisicoes.enviarFormulario(conversationId, formularioId, chave);
    },
    onSuccess: (_r, formularioId) => {
      chaves.current.delete(formularioId);
      mostrarToast({ tom: 'sucesso', titulo: 'Formulário enviado.' });
      aoFechar();
    },
  });
  const erro = envio.isError ? (fraseDoErroDeEnvio(envio.error) ?? 'Não foi possível enviar o formulário agora. Tente novamente.') : null;

  return (
    <DialogoDeAcao
      titulo="Enviar formulário"
      aoFechar={aoFechar}
      aoEnviar={() => escolhido && envio.mutate(escolhido)}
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
