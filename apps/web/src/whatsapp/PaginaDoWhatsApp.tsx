// "/onboarding/app/whatsapp": the number, its health, sync and disconnect, and Meta's payment information.
import { useState } from 'react';
import { mostrarToast } from '../ui/toasts';
import type { WhatsAppConnection } from './api';
import { ConfirmarDesconexao, type TextosDaDesconexao } from './ConfirmarDesconexao';
import { MODALIDADES, ROTULO_DA_SAUDE, ROTULO_DO_STATUS, statusDe, tempoComIdade, type Status } from './regras';
import { SecaoDePagamento } from './SecaoDePagamento';
import { SeletorDeModalidade, useConectarWhatsApp } from './seletor-de-modalidade';
import { useConectandoHaMuito } from './use-conectando';
import { useSincronizar, useWhatsAppConnection } from './use-whatsapp-connection';
import './whatsapp.css';

const BOTAO: Partial<Record<Status, string>> = {
  DISCONNECTED: 'Conectar WhatsApp Business',
  DEGRADED: 'Reconectar',
  REAUTH_REQUIRED: 'Reconectar',
  ERROR: 'Reconectar',
};

const DESCONEXAO: TextosDaDesconexao = {
  titulo: 'Desconectar o WhatsApp Business?',
  texto: (
    <>
      Você deixará de enviar e receber mensagens até reconectar. Seu histórico de conversas, clientes e mensagens será <strong>preservado</strong>.
    </>
  ),
  sucesso: { titulo: 'WhatsApp desconectado.', texto: 'Seu histórico de conversas foi preservado.' },
  falha: 'Não foi possível desconectar agora.',
};

function aviso(c: WhatsAppConnection | null | undefined): string | null {
  const status = statusDe(c);
  if (status === 'DISCONNECTED') return 'WhatsApp desconectado. Seu histórico de conversas e clientes foi preservado. Reconecte quando quiser retomar o atendimento.';
  if (status === 'REAUTH_REQUIRED' || status === 'ERROR') {
    return `${c?.errorMessage || 'A conexão está inválida ou expirou.'} Reconecte o WhatsApp Business para voltar a enviar e receber mensagens.`;
  }
  return null;
}

export default function PaginaDoWhatsApp() {
  // Pending also while the session is still restoring its token: the card waits for the real record.
  const { data: conexao, isPending } = useWhatsAppConnection();
  return (
    <main className="wa-pagina">
      <header className="wa-cabecalho">
        <h1>WhatsApp Business</h1>
        {isPending ? (
          <p role="status">Carregando conexão…</p>
        ) : (
          <p className="wa-subtitulo">Gerencie a conexão oficial da sua empresa com a Meta.</p>
        )}
      </header>
      {!isPending && (
        <>
          <CartaoDaConexao conexao={conexao ?? null} />
          {conexao?.connected && <SecaoDePagamento />}
        </>
      )}
    </main>
  );
}

function CartaoDaConexao({ conexao }: { conexao: WhatsAppConnection | null }) {
  const conectar = useConectarWhatsApp();
  const sincronizar = useSincronizar();
  const [confirmando, setConfirmando] = useState(false);
  const status = statusDe(conexao);
  // CONNECTING locks the road only for so long: the platform may never hear back from Meta.
  const demorou = useConectandoHaMuito(status);
  const botao = BOTAO[status] ?? (demorou ? 'Tentar novamente' : undefined);
  const ocupado = conectar.ocupado || (status === 'CONNECTING' && !demorou);
  const modo = MODALIDADES[conexao?.mode ?? 'CLOUD_API'];
  const texto = aviso(conexao);

  const aoSincronizar = () =>
    sincronizar.mutate(undefined, {
      onSuccess: (c) =>
        c.syncState === 'SYNC_ERROR'
          ? mostrarToast({ tom: 'erro', titulo: c.errorMessage || 'Falha na sincronização.' })
          : mostrarToast({ tom: 'sucesso', titulo: 'Conexão sincronizada.' }),
      onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível sincronizar agora.' }),
    });

  return (
    <section className="wa-cartao cartao" aria-labelledby="wa-nome">
      <div className="wa-cartao-topo">
        <div className={`wa-icone wa-icone-${status.toLowerCase()}`} aria-hidden="true">
          {ocupado ? <span className="wa-girando" /> : 'W'}
        </div>
        <div className="wa-identidade">
          <h2 id="wa-nome">{conexao?.displayName || 'Sem nome conectado'}</h2>
          <p>{conexao?.phoneNumber || 'Número não disponível'}</p>
        </div>
        <span className={`wa-chip wa-chip-${status.toLowerCase()}`}>{ROTULO_DO_STATUS[status]}</span>
      </div>
      <p className="wa-saude">
        Saúde da conexão: <strong>{ROTULO_DA_SAUDE[conexao?.health ?? 'unknown']}</strong>
      </p>
      {texto && (
        <p className={`wa-aviso ${status === 'DISCONNECTED' ? '' : 'wa-aviso-perigo'}`} role="note">
          {texto}
        </p>
      )}
      <dl className="wa-fatos">
        <div>
          <dt>Modalidade</dt>
          <dd title={modo.dica}>{modo.rotulo}</dd>
        </div>
        <div>
          <dt>WABA (conta business)</dt>
          <dd>{conexao?.wabaId || '—'}</dd>
        </div>
        <div>
          <dt>ID do número</dt>
          <dd>{conexao?.phoneNumberId || '—'}</dd>
        </div>
        <div>
          <dt>Última sincronização</dt>
          <dd>{tempoComIdade(conexao?.lastSyncedAt)}</dd>
        </div>
        <div>
          <dt>Último webhook</dt>
          <dd>{tempoComIdade(conexao?.lastWebhookAt)}</dd>
        </div>
      </dl>
      <div className="wa-acoes">
        {botao && (
          <button type="button" className="botao botao-primario" disabled={!conectar.configured || ocupado} aria-busy={conectar.ocupado} onClick={conectar.iniciar}>
            {botao}
          </button>
        )}
        {conexao?.connected && (
          <>
            <button type="button" className="botao botao-secundario" disabled={sincronizar.isPending} aria-busy={sincronizar.isPending} onClick={aoSincronizar}>
              Sincronizar
            </button>
            <button type="button" className="botao botao-secundario wa-perigo" onClick={() => setConfirmando(true)}>
              Desconectar
            </button>
          </>
        )}
      </div>
      {botao && !conectar.configured && <p className="wa-nota">Integração com a Meta ainda não configurada nesta instância.</p>}
      <SeletorDeModalidade conexao={conectar} />
      {confirmando && <ConfirmarDesconexao textos={DESCONEXAO} aoFechar={() => setConfirmando(false)} />}
    </section>
  );
}
