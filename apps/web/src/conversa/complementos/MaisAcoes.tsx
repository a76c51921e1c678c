import { useState } from 'react';
import { Button, Menu, MenuItem, MenuTrigger, Popover } from 'react-aria-components';
import { useNavigate } from 'react-router';
import type { Conversa } from '../../conversas/api';
import { useClienteDaConversa } from './api';
import { DialogoDeCliente } from './DialogoDeCliente';
import { DialogoDeCompartilhamento } from './DialogoDeCompartilhamento';
import { DialogoDeFormulario } from './DialogoDeFormulario';
import { DialogoDeProgramacao } from './DialogoDeProgramacao';
import { DialogoDeVenda } from './DialogoDeVenda';

type Acao = 'formulario' | 'programar' | 'venda' | 'cliente' | 'ver-cliente' | 'compartilhar';

/** "Mais ações" of the conversation's header: the tools that open a dialog. */
export function MaisAcoes({ conversa }: { conversa: Conversa }) {
  const navegar = useNavigate();
  const [aberta, setAberta] = useState<Acao | null>(null);
  const cliente = useClienteDaConversa(conversa.id);
  const colabora = conversa.acesso.nivel === 'colaborar';
  const responde = conversa.acesso.origem === 'linha' || conversa.acesso.origem === 'atendimento';
  const clienteId = cliente.data?.clienteId ?? null;

  const itens: [Acao, string][] = [];
  if (colabora) itens.push(['formulario', 'Enviar formulário'], ['programar', 'Programar envio'], ['venda', 'Registrar venda']);
  if (clienteId) itens.push(['ver-cliente', 'Ver nos clientes']);
  else if (colabora && cliente.isSuccess) itens.push(['cliente', 'Adicionar aos clientes']);
  if (responde) itens.push(['compartilhar', 'Compartilhar acesso']);

  const fechar = () => setAberta(null);
  const escolher = (a: Acao) => {
    if (a === 'ver-cliente' && clienteId) return void navegar(`/onboarding/app/clientes/${encodeURIComponent(clienteId)}`);
    setAberta(a);
  };
  if (!itens.length) return null;
  return (
    <>
      <MenuTrigger>
        <Button className="botao botao-secundario botao-pequeno mais-acoes">
          Mais ações
          <svg viewBox="0 0 24 24" width="16" height="16" aria-hidden="true" focusable="false">
            <path d="M6 9l6 6 6-6" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round" />
          </svg>
        </Button>
        <Popover className="menu-flutuante" placement="bottom end">
          <Menu aria-label="Mais ações" className="menu-lista" onAction={(a) => escolher(a as Acao)}>
            {itens.map(([a, rotulo]) => (
              <MenuItem key={a} id={a} className="menu-item">
                {rotulo}
              </MenuItem>
            ))}
          </Menu>
        </Popover>
      </MenuTrigger>
      {aberta === 'formulario' && <DialogoDeFormulario conversationId={conversa.id} aoFechar={fechar} />}
      {aberta === 'programar' && <DialogoDeProgramacao conversationId={conversa.id} aoFechar={fechar} />}
      {aberta === 'venda' && <DialogoDeVenda conversationId={conversa.id} aoFechar={fechar} />}
      {aberta === 'cliente' && <DialogoDeCliente conversa={conversa} aoFechar={fechar} />}
      {aberta === 'compartilhar' && <DialogoDeCompartilhamento conversationId={conversa.id} aoFechar={fechar} />}
    </>
  );
}
