import { useId, useState } from 'react';
import { ApiError, fraseDoServidor } from '../../api/erros';
import type { Conversa } from '../../conversas/api';
import { telefoneLegivel } from '../../conversas/lista';
import { Campo } from '../../ui/Campo';
import { mostrarToast } from '../../ui/toasts';
import { useAdicionarCliente } from './api';
import { DialogoDeAcao } from './DialogoDeAcao';

/** Turns the conversation's contact into a client record, made from the full phone number. */
export function DialogoDeCliente({ conversa, aoFechar }: { conversa: Conversa; aoFechar: () => void }) {
  const id = useId();
  const semNome = conversa.contact.name === conversa.contact.phone || conversa.contact.name === 'Sem nome';
  const [nome, setNome] = useState(semNome ? '' : conversa.contact.name);
  const adicao = useAdicionarCliente(conversa.id);
  const adicionar = () =>
    adicao.mutate(nome.trim(), {
      onSuccess: (c) => {
        mostrarToast({ tom: 'sucesso', titulo: 'Contato adicionado aos clientes.', texto: c.nome });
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
      aoEnviar={adicionar}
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
              {fraseDoServidor(adicao.error, 'Não foi possível adicionar aos clientes agora.')}
            </p>
          )}
        </>
      )}
    </DialogoDeAcao>
  );
}
