// The complements' entries of "Ações da conversa" (sale, customer, sharing) and the composer's send
// tools (form, scheduled send), each opening its dialog.
import { useState } from 'react';
import { useNavigate } from 'react-router';
import type { Conversa } from '../../conversas/api';
import { useClienteDaConversa } from './api';
import { DialogoDeCliente } from './DialogoDeCliente';
import { DialogoDeCompartilhamento } from './DialogoDeCompartilhamento';
import { DialogoDeFormulario } from './DialogoDeFormulario';
import { DialogoDeProgramacao } from './DialogoDeProgramacao';
import { DialogoDeVenda } from './DialogoDeVenda';

type AcaoDoMenu = 'venda' | 'cliente' | 'ver-cliente' | 'compartilhar';
interface ItemDeAcao {
  id: string;
  rotulo: string;
}

/** The header menu's entries this conversation allows, and the dialog the chosen one opens. */
export function useAcoesDaConversa(conversa: Conversa) {
  const navegar = useNavigate();
  const [aberta, setAberta] = useState<AcaoDoMenu | null>(null);
  const cliente = useClienteDaConversa(conversa.id);
  const colabora = conversa.acesso.nivel === 'colaborar';
  const responde = conversa.acesso.origem === 'linha' || conversa.acesso.origem === 'atendimento';
  const clienteId = cliente.data?.clienteId ?? null;

  const itens: ItemDeAcao[] = [];
  if (colabora) itens.push({ id: 'venda', rotulo: 'Registrar venda' });
  if (clienteId) itens.push({ id: 'ver-cliente', rotulo: 'Ver nos clientes' });
  else if (colabora && cliente.isSuccess) itens.push({ id: 'cliente', rotulo: 'Adicionar aos clientes' });
  if (responde) itens.push({ id: 'compartilhar', rotulo: 'Compartilhar acesso' });

  const fechar = () => setAberta(null);
  return {
    itens,
    escolher: (id: string) => {
      if (id === 'ver-cliente' && clienteId) return void navegar(`/onboarding/app/clientes/${encodeURIComponent(clienteId)}`);
      if (itens.some((i) => i.id === id)) setAberta(id as AcaoDoMenu);
    },
    dialogo:
      aberta === 'venda' ? (
        <DialogoDeVenda conversationId={conversa.id} aoFechar={fechar} />
      ) : aberta === 'cliente' ? (
        <DialogoDeCliente conversa={conversa} aoFechar={fechar} />
      ) : aberta === 'compartilhar' ? (
        <DialogoDeCompartilhamento conversationId={conversa.id} aoFechar={fechar} />
      ) : null,
  };
}

/** Beside "Respostas rápidas": a published form as a message, or the message scheduled for later. */
export function FerramentasDeEnvio({ conversationId }: { conversationId: string }) {
  const [aberta, setAberta] = useState<'formulario' | 'programar' | null>(null);
  const fechar = () => setAberta(null);
  return (
    <>
      <button type="button" className="botao-texto botao-pequeno" onClick={() => setAberta('formulario')}>
        Enviar formulário
      </button>
      <button type="button" className="botao-texto botao-pequeno" onClick={() => setAberta('programar')}>
        Programar envio
      </button>
      {aberta === 'formulario' && <DialogoDeFormulario conversationId={conversationId} aoFechar={fechar} />}
      {aberta === 'programar' && <DialogoDeProgramacao conversationId={conversationId} aoFechar={fechar} />}
    </>
  );
}
