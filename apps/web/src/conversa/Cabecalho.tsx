// The conversation's header: who it is, how the person reaches it, who holds it, and its actions.
import { Button, Menu, MenuItem, MenuTrigger, Popover } from 'react-aria-components';
import { Link } from 'react-router';
import type { Conversa } from '../conversas/api';
import { Avatar } from '../conversas/LinhaDaConversa';
import { telefoneLegivel } from '../conversas/lista';

export function rotuloDoAcesso({ origem, nivel }: Conversa['acesso']): string | null {
  const modo = nivel === 'consultar' ? 'consulta' : 'colabora';
  switch (origem) {
    case 'linha':
      return null;
    case 'atendimento':
      return 'Atribuída a você';
    case 'compartilhamento':
      return `Compartilhada · ${modo}`;
    case 'setor':
      return `Setor · ${modo}`;
    case 'empresa':
      return `Empresa · ${modo}`;
    default:
      return 'Na fila · sem responsável';
  }
}

export function quemResponde(c: Conversa): string {
  if (c.responsavel) return `Responsável: ${c.responsavel.nome ?? 'Outra pessoa'}`;
  if (c.agenteResponde && c.agente) return `Respondendo agora · agente ${c.agente.nome ?? ''}`.trim();
  return 'Sem responsável';
}

export type AcaoDoCabecalho = 'assumir' | 'transferir' | 'concluir' | 'reabrir' | 'buscar' | 'fixar' | 'nao-lida';

interface Props {
  c: Conversa;
  voltar: boolean;
  somenteLeitura: boolean;
  contexto?: { aberto: boolean; alternar: () => void };
  aoAgir: (acao: AcaoDoCabecalho) => void;
  /** Entries the complements add to "Ações da conversa" (sale, customer, sharing). */
  extras?: readonly { id: string; rotulo: string }[];
  aoEscolherExtra?: (id: string) => void;
}

const ACOES_DO_CABECALHO: readonly string[] = ['assumir', 'transferir', 'concluir', 'reabrir', 'buscar', 'fixar', 'nao-lida'] satisfies AcaoDoCabecalho[];

export function Cabecalho({ c, voltar, somenteLeitura, contexto, aoAgir, extras = [], aoEscolherExtra }: Props) {
  const acesso = rotuloDoAcesso(c.acesso);
  const transfere = !somenteLeitura && (c.acesso.origem === 'linha' || c.acesso.origem === 'atendimento');
  const fechada = c.status === 'closed';
  const telefone = c.contact.phoneVisibility === 'absent' || !c.contact.phone ? 'Sem telefone' : telefoneLegivel(c.contact.phone);
  return (
    <header className="conversa-cabecalho">
      {voltar && (
        <Link to="/onboarding/app/inbox" className="botao-icone" aria-label="Voltar para a lista">
          <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
            <path d="M15 6l-6 6 6 6" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round" />
          </svg>
        </Link>
      )}
      <Avatar nome={c.contact.name} grande />
      <div className="conversa-identidade">
        <h2 id="conversa-nome" className="conversa-nome">
          {c.contact.name}
        </h2>
        <span className="conversa-telefone">
          {telefone}
          {acesso && <span className="chip conversa-acesso">{acesso}</span>}
        </span>
        <span className="conversa-quem">{quemResponde(c)}</span>
      </div>
      <div className="conversa-acoes">
        {!somenteLeitura && c.acesso.origem === 'fila' && (
          <button type="button" className="botao botao-primario botao-pequeno" onClick={() => aoAgir('assumir')}>
            Assumir atendimento
          </button>
        )}
        {transfere && (
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => aoAgir('transferir')}>
            Transferir
          </button>
        )}
        {!somenteLeitura && (
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => aoAgir(fechada ? 'reabrir' : 'concluir')}>
            {fechada ? 'Reabrir' : 'Concluir'}
          </button>
        )}
        <button type="button" className="botao-icone" aria-label="Buscar na conversa" onClick={() => aoAgir('buscar')}>
          <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
            <circle cx="11" cy="11" r="6" fill="none" stroke="currentColor" strokeWidth="2" />
            <path d="M16 16l4 4" stroke="currentColor" strokeWidth="2" strokeLinecap="round" />
          </svg>
        </button>
        {contexto && (
          <button type="button" className="botao-icone" aria-label={contexto.aberto ? 'Recolher o contexto do cliente' : 'Abrir o contexto do cliente'} onClick={contexto.alternar}>
            <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
              <rect x="4" y="5" width="16" height="14" rx="2" fill="none" stroke="currentColor" strokeWidth="2" />
              <path d="M14 5v14" stroke="currentColor" strokeWidth="2" />
            </svg>
          </button>
        )}
        <MenuTrigger>
          <Button className="botao-icone" aria-label="Ações da conversa">
            <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
              <path d="M12 6h.01M12 12h.01M12 18h.01" stroke="currentColor" strokeWidth="3" strokeLinecap="round" />
            </svg>
          </Button>
          <Popover className="menu-popover" placement="bottom end">
            <Menu className="menu-lista" onAction={(k) => (ACOES_DO_CABECALHO.includes(String(k)) ? aoAgir(k as AcaoDoCabecalho) : aoEscolherExtra?.(String(k)))}>
              {transfere && (
                <MenuItem id="transferir" className="menu-item">
                  Transferir
                </MenuItem>
              )}
              {!somenteLeitura && (
                <MenuItem id={fechada ? 'reabrir' : 'concluir'} className="menu-item">
                  {fechada ? 'Reabrir' : 'Concluir'}
                </MenuItem>
              )}
              <MenuItem id="buscar" className="menu-item">
                Buscar na conversa
              </MenuItem>
              {extras.map((e) => (
                <MenuItem key={e.id} id={e.id} className="menu-item">
                  {e.rotulo}
                </MenuItem>
              ))}
              <MenuItem id="fixar" className="menu-item">
                {c.pinned ? 'Desafixar do topo' : 'Fixar no topo'}
              </MenuItem>
              <MenuItem id="nao-lida" className="menu-item">
                Marcar como não lida
              </MenuItem>
            </Menu>
          </Popover>
        </MenuTrigger>
      </div>
    </header>
  );
}
