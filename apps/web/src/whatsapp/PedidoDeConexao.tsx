// The connect prompt: in place of the inbox and of an open conversation while the company has no working number.
import type { WhatsAppConnection } from './api';
import { MetaErrorWording, statusDe } from './regras';
import { SeletorDeModalidade, useConectarWhatsApp } from './seletor-de-modalidade';
import { useConectandoHaMuito } from './use-conectando';
import { useWhatsAppConnection } from './use-whatsapp-connection';
import './whatsapp.css';
import { ListaDePassos } from './ListaDePassos';

const PASSOS = [
  ['Clique em Conectar', 'Abrimos o login oficial da Meta com segurança.'],
  ['Escolha seu número', 'Selecione a conta e o número do WhatsApp Business.'],
  ['Conexão concluída', 'As conversas dos seus clientes passam a aparecer aqui automaticamente.'],
] as const;

export function textosDoPedido(c: WhatsAppConnection | null | undefined): { titulo: string; descricao: string; botao: string | null } {
  switch (statusDe(c)) {
    case 'CONNECTING':
      return { titulo: 'Concluindo a conexão…', descricao: 'Estamos validando sua conta com a Meta. Isso leva alguns instantes.', botao: null };
    case 'REAUTH_REQUIRED':
      return { titulo: 'Ação necessária', descricao: MetaErrorWording(c?.errorMessage) ?? 'Falta uma etapa na Meta para concluir a conexão.', botao: 'Tentar novamente' };
    case 'ERROR':
      return {
        titulo: 'Não foi possível conectar',
        descricao: MetaErrorWording(c?.errorMessage) ?? 'Ocorreu um erro na conexão com a Meta. Tente novamente em instantes.',
        botao: 'Tentar novamente',
      };
    default:
      return {
        titulo: 'Conecte o WhatsApp Business',
        descricao: 'Para atender seus clientes por aqui, conecte o número oficial da sua empresa. As conversas aparecerão nesta aba assim que a conexão estiver ativa.',
        botao: 'Conectar WhatsApp Business',
      };
  }
}

export function PedidoDeConexao() {
  const { data: conexao } = useWhatsAppConnection();
  const conectar = useConectarWhatsApp();
  const status = statusDe(conexao);
  const demorou = useConectandoHaMuito(status);
  const textos = textosDoPedido(conexao);
  const botao = textos.botao ?? (demorou ? 'Tentar novamente' : null);
  const ocupado = conectar.ocupado || (status === 'CONNECTING' && !demorou);
  const falhou = status === 'ERROR' || status === 'REAUTH_REQUIRED';
  const comPassos = !falhou && status !== 'CONNECTING';

  return (
    <section className="wa-pedido painel-centro" aria-label="Conexão do WhatsApp Business">
      <div className="wa-pedido-cartao cartao">
        <div className={`wa-icone ${falhou ? 'wa-icone-erro' : ''}`} aria-hidden="true">
          {ocupado ? <span className="wa-girando" /> : falhou ? '!' : <IconeDeConversa />}
        </div>
        <h1 className="wa-pedido-titulo">{textos.titulo}</h1>
        <p className="wa-pedido-texto">{textos.descricao}</p>
        {comPassos && (
          <ListaDePassos passos={PASSOS} />
        )}
        {status === 'CONNECTING' && !demorou && (
          <p className="wa-status" role="status">
            Não feche esta aba — avisaremos assim que estiver pronto.
          </p>
        )}
        {botao && (
          <button type="button" className="botao botao-primario" disabled={!conectar.configured || ocupado} aria-busy={ocupado} onClick={conectar.iniciar}>
            {botao}
          </button>
        )}
        {botao && !conectar.configured && <p className="wa-nota">Integração com a Meta ainda não configurada nesta instância.</p>}
      </div>
      <SeletorDeModalidade conexao={conectar} />
    </section>
  );
}

function IconeDeConversa() {
  return (
    <svg viewBox="0 0 24 24" width="28" height="28" focusable="false">
      <path d="M4 5h16v11H9l-5 4z" fill="none" stroke="currentColor" strokeWidth="2" strokeLinejoin="round" />
    </svg>
  );
}
