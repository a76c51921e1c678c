// The WhatsApp card of the profile's "Integrações" tab: the number's state and the way to (re)connect it.
import { useState } from 'react';
import { Link } from 'react-router';
import type { WhatsAppConnection } from './api';
import { ConfirmarDesconexao, type TextosDaDesconexao } from './ConfirmarDesconexao';
import { dataComHora, ROTULO_NO_PERFIL, statusDe, type Status } from './regras';
import { SeletorDeModalidade, useConectarWhatsApp } from './seletor-de-modalidade';
import { useConectandoHaMuito } from './use-conectando';
import { useWhatsAppConnection } from './use-whatsapp-connection';
import './whatsapp.css';

const VINCULADO: ReadonlySet<Status> = new Set(['ACTIVE', 'DEGRADED', 'REAUTH_REQUIRED']);

const DESCONEXAO: TextosDaDesconexao = {
  titulo: 'Desconectar o seu WhatsApp?',
  texto: 'Você deixa de receber e responder mensagens deste número pela VORLANE. Todo o histórico de conversas é preservado, e você pode reconectar quando quiser.',
  sucesso: { titulo: 'WhatsApp desconectado', texto: 'Seu histórico de conversas foi preservado.' },
  falha: 'Não foi possível desconectar.',
};

export function textosDoCartao(c: WhatsAppConnection | null | undefined): { titulo: string; texto: string; erro: string | null } {
  const status = statusDe(c);
  const erro = (status === 'ERROR' || status === 'REAUTH_REQUIRED') && c?.errorMessage?.trim() ? c.errorMessage.trim() : null;
  if (status === 'REAUTH_REQUIRED') return { titulo: 'WhatsApp precisa de reconexão', texto: 'Reconecte para voltar a receber e responder por este número.', erro };
  if (VINCULADO.has(status)) return { titulo: 'WhatsApp conectado', texto: 'Suas conversas do WhatsApp chegam e são respondidas aqui na VORLANE.', erro };
  return {
    titulo: 'WhatsApp',
    texto: 'Conecte o seu número para receber e responder suas conversas do WhatsApp direto pela VORLANE, sem sair da plataforma.',
    erro,
  };
}

export function CartaoDoWhatsAppNoPerfil() {
  const { data: conexao, isPending } = useWhatsAppConnection();
  return (
    <section className="wa-cartao cartao" aria-labelledby="wa-perfil-titulo" aria-busy={isPending}>
      {isPending ? (
        <>
          <h2 id="wa-perfil-titulo" className="sr-only">
            WhatsApp
          </h2>
          <p role="status">Carregando conexão…</p>
        </>
      ) : (
        <ConteudoDoCartao conexao={conexao ?? null} />
      )}
    </section>
  );
}

function ConteudoDoCartao({ conexao }: { conexao: WhatsAppConnection | null }) {
  const conectar = useConectarWhatsApp();
  const [confirmando, setConfirmando] = useState(false);
  const status = statusDe(conexao);
  // A CONNECTING record locks the buttons, until it has taken too long: the road never dead-ends.
  const demorou = useConectandoHaMuito(status);
  const ocupado = conectar.ocupado || (status === 'CONNECTING' && !demorou);
  const vinculado = VINCULADO.has(status);
  const comConectar = !vinculado || status === 'REAUTH_REQUIRED';
  const textos = textosDoCartao(conexao);
  const botaoDeConectar = (rotulo: string) => (
    <button type="button" className="botao botao-primario" disabled={!conectar.configured || ocupado} aria-busy={ocupado} onClick={conectar.iniciar}>
      {rotulo}
    </button>
  );

  return (
    <>
      <div className="wa-cartao-topo">
        <div className={`wa-icone wa-icone-${status.toLowerCase()}`} aria-hidden="true">
          {ocupado ? <span className="wa-girando" /> : 'W'}
        </div>
        <div className="wa-identidade">
          <h2 id="wa-perfil-titulo">{textos.titulo}</h2>
          <p>{textos.texto}</p>
        </div>
        {ocupado && (
          <span className="wa-chip wa-chip-connecting" role="status">
            {ROTULO_NO_PERFIL.CONNECTING}
          </span>
        )}
      </div>
      {textos.erro && (
        <p className="wa-aviso wa-aviso-perigo" role="note">
          {textos.erro}
        </p>
      )}
      {vinculado ? (
        <>
          <dl className="wa-fatos">
            <div>
              <dt>Número</dt>
              <dd>{conexao?.phoneNumber || '—'}</dd>
            </div>
            <div>
              <dt>Nome</dt>
              <dd>{conexao?.displayName || '—'}</dd>
            </div>
            <div>
              <dt>Status</dt>
              <dd>{ROTULO_NO_PERFIL[status]}</dd>
            </div>
            <div>
              <dt>Conectado em</dt>
              <dd>{dataComHora(conexao?.connectedAt)}</dd>
            </div>
          </dl>
          <div className="wa-acoes">
            {status === 'REAUTH_REQUIRED' ? (
              botaoDeConectar('Conectar novamente')
            ) : (
              <Link className="botao botao-secundario" to="/onboarding/app/whatsapp">
                Gerenciar
              </Link>
            )}
            <button type="button" className="botao botao-secundario wa-perigo" onClick={() => setConfirmando(true)}>
              Desconectar
            </button>
          </div>
        </>
      ) : (
        <div className="wa-acoes">{botaoDeConectar(status === 'ERROR' ? 'Conectar novamente' : 'Conectar WhatsApp')}</div>
      )}
      {comConectar && !conectar.configured && <p className="wa-nota">A integração com a Meta ainda não foi configurada nesta instância.</p>}
      <SeletorDeModalidade conexao={conectar} />
      {confirmando && <ConfirmarDesconexao textos={DESCONEXAO} aoFechar={() => setConfirmando(false)} />}
    </>
  );
}
