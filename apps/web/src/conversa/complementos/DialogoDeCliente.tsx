import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useId, useState } from 'react';
import { ApiError } from '../../api/erros';
import type { Conversa } from '../../conversas/api';
import { telefoneLegivel } from '../../conversas/lista';
import { Campo } from '../../ui/Campo';
import { mostrarToast } from '../../ui/toasts';
import { chavesDeComplementos } from './api';
import { DialogoDeAcao } from './DialogoDeAcao';
import { textoDoErro, useRequisicoes } from './useComplementos';

/** Turns the conversation's contact into a client record, made from the full phone number. */
export function DialogoDeCliente({ conversa, aoFechar }: { conversa: Conversa; aoFechar: () => void }) {
  const requisicoes = useRequisicoes();
  const consultas = useQueryClient();
  const id = useId();
  const semNome = conversa.contact.name === conversa.contact.phone || conversa.contact.name === 'Sem nome';
  const [nome, setNome] = useState(semNome ? '' : conversa.contact.name);
  const adicao = useMutation({
    mutationFn: () => requisicoes.adicionarCliente(conversa.id, nome.trim()),
    onSuccess: (c) => {
      mostrarToast({ tom: 'sucesso', titulo: 'Contato adicionado aos clientes.', texto: c.nome });
      void consultas.invalidateQueries({ queryKey: chavesDeComplementos.cliente(conversa.id) });
      aoFechar();
    },
  });
  // The screen already knows a masked phone; the platform's 403 covers a policy changed meanwhile.
  const protegido =
    conversa.contact.phoneVisibility === 'masked' ||
    (adicao.error instanceof ApiError && adicao.error.status === 403 && adicao.error.codigo === 'TELEFONE_PROTEGIDO');
  return (
    <DialogoDeAcao
      titulo="Adicionar aos clientes"
      aoFechar={aoFechar}
      aoEnviar={() => adicao.mutate()}
      rotuloDeEnvio={protegido ? null : 'Adicionar aos clientes'}
      rotuloEnviando="Adicionando…"
      enviando={adicao.isPending}
      podeEnviar={!!nome.trim()}
      rotuloDeFechar={protegido ? 'Fechar' : 'Cancelar'}
    >
      {protegido ? (
        <div className="mensagem mensagem-aviso" role="alert">
          <strong>Telefone protegido para o seu perfil.</strong>
          <p>O cadastro pelo número é feito por quem vê o telefone completo. O atendimento por aqui continua normal.</p>
        </div>
      ) : (
        <>
          <Campo id={`${id}-nome`} rotulo="Nome do cliente" maxLength={120} value={nome} onChange={(e) => setNome(e.target.value)} />
          <p className="dica-do-campo">O cadastro usa o telefone desta conversa: {conversa.contact.phone ? telefoneLegivel(conversa.contact.phone) : 'sem telefone'}.</p>
          {adicao.isError && (
            <p className="mensagem mensagem-perigo" role="alert">
              {textoDoErro(adicao.error, 'Não foi possível adicionar aos clientes agora.')}
            </p>
          )}
        </>
      )}
    </DialogoDeAcao>
  );
}
