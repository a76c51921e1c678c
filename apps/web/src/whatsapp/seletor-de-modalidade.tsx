// Starting a connection: the desktop hand-off inside the shell, the modality selector and the in-browser signup elsewhere.
import { useState } from 'react';
import { useAplicacao } from '../aplicacao/contexto';
import { dentroDoShell } from '../desktop/adaptador';
import { Dialogo } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import type { WhatsAppConnection } from './api';
import type { Modalidade } from './regras';
import { useEmbeddedSignup } from './use-embedded-signup';
import { useAbrirSessaoDeCadastro, useConcluirCadastro, usePedirPassagem, useRelatarCancelamento } from './use-whatsapp-connection';

export const ERRO_DA_PASSAGEM = 'Não foi possível abrir a conexão com a Meta agora. Tente novamente em instantes.';

/** Asks for a hand-off address and gives it to the shell's connection window; the shell's event tells the rest. */
export async function passagemPeloDesktop(pedir: () => Promise<{ url: string }>): Promise<void> {
  try {
    const { url } = await pedir();
    if (window.vorlaneConexaoWhatsApp) {
      await window.vorlaneConexaoWhatsApp(url);
    } else {
      window.open(url, '_blank', 'noopener,noreferrer');
      mostrarToast({ tom: 'info', titulo: 'Continue no navegador', texto: 'Abrimos a Vorlane no navegador para a conexão oficial com a Meta. Ao concluir, volte ao aplicativo.' });
    }
  } catch {
    // The address carries a one-time token: the failure is told without it.
    mostrarToast({ tom: 'erro', titulo: ERRO_DA_PASSAGEM });
  }
}

/** Toasts for the answer of a completed signup in the browser. */
function avisarConclusao(c: WhatsAppConnection, aoConcluir?: () => void) {
  if (c.status === 'ACTIVE') {
    mostrarToast({ tom: 'sucesso', titulo: 'WhatsApp conectado!', ...(c.phoneNumber ? { texto: c.phoneNumber } : {}) });
    aoConcluir?.();
  } else if (c.status === 'ERROR' || c.status === 'REAUTH_REQUIRED') {
    mostrarToast({ tom: 'erro', titulo: c.errorMessage || 'Não foi possível concluir.' });
  }
}

export function useConectarWhatsApp({ aoConcluir }: { aoConcluir?: () => void } = {}) {
  const signup = useEmbeddedSignup();
  const sessao = useAbrirSessaoDeCadastro();
  const concluir = useConcluirCadastro();
  const relatarCancelamento = useRelatarCancelamento();
  const pedirPassagem = usePedirPassagem();
  const [seletorAberto, setSeletorAberto] = useState(false);
  const [passando, setPassando] = useState(false);

  const iniciar = () => {
    if (dentroDoShell()) {
      setPassando(true);
      void passagemPeloDesktop(pedirPassagem).finally(() => setPassando(false));
      return;
    }
    signup.preparar();
    setSeletorAberto(true);
  };

  const conectar = async (modo: Modalidade) => {
    setSeletorAberto(false);
    // Opened before the first wait: a slow answer from the platform cannot turn it into a blocked pop-up.
    const janela = signup.abrirJanela();
    let state: string;
    try {
      state = (await sessao.mutateAsync(modo)).state;
    } catch {
      janela?.close();
      mostrarToast({ tom: 'erro', titulo: 'Não foi possível iniciar a conexão agora.' });
      return;
    }
    signup.launch(
      {
        onResult: (resultado) =>
          concluir.mutate(
            { resultado, state },
            {
              onSuccess: (c) => avisarConclusao(c, aoConcluir),
              onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível concluir a conexão.' }),
            },
          ),
        onCancel: () => {
          relatarCancelamento();
          mostrarToast({ tom: 'info', titulo: 'Conexão cancelada.', texto: 'Nenhuma alteração foi feita na sua conta.' });
        },
        onError: (mensagem) => mostrarToast({ tom: 'erro', titulo: mensagem }),
      },
      { coexistencia: modo === 'COEXISTENCE', janela },
    );
  };

  return {
    configured: signup.configured,
    ocupado: signup.loading || sessao.isPending || concluir.isPending || passando,
    iniciar,
    conectar,
    seletorAberto,
    fecharSeletor: () => setSeletorAberto(false),
    mostraSeletor: true as const,
  };
}

export type Conexao = ReturnType<typeof useConectarWhatsApp>;

const OPCOES: { modo: Modalidade; titulo: string; texto: string }[] = [
  { modo: 'COEXISTENCE', titulo: 'Número do aplicativo WhatsApp Business', texto: 'Continua no celular e passa a atender também pela Vorlane.' },
  { modo: 'CLOUD_API', titulo: 'Número novo', texto: 'Ainda não usado no WhatsApp. Funciona somente pela API oficial.' },
];

export function SeletorDeModalidade({ conexao }: { conexao: Conexao }) {
  return conexao.seletorAberto ? <DialogoDeModalidade conexao={conexao} /> : null;
}

/** Mounted only while open, so each opening starts again from the first modality offered. */
function DialogoDeModalidade({ conexao }: { conexao: Conexao }) {
  const { config } = useAplicacao();
  const opcoes = OPCOES.filter((o) => o.modo !== 'COEXISTENCE' || config.whatsappCoexistenceEnabled);
  const [modo, setModo] = useState<Modalidade>(opcoes[0]!.modo);
  const { ocupado } = conexao;
  return (
    <Dialogo
      titulo="Conectar seu WhatsApp Business"
      aoCancelar={ocupado ? undefined : conexao.fecharSeletor}
      rodape={
        <>
          <button type="button" className="botao botao-secundario" disabled={ocupado} onClick={conexao.fecharSeletor}>
            Cancelar
          </button>
          <button type="button" className="botao botao-primario" disabled={ocupado} aria-busy={ocupado} onClick={() => void conexao.conectar(modo)}>
            Continuar com o Facebook
          </button>
        </>
      }
    >
      <p>Conexão pela API oficial do WhatsApp Business, da Meta. Qual número deseja conectar?</p>
      <fieldset className="wa-modalidades">
        <legend className="sr-only">Qual número deseja conectar</legend>
        {opcoes.map((o) => (
          <label key={o.modo} className="wa-modalidade" htmlFor={`wa-modalidade-${o.modo}`}>
            <input id={`wa-modalidade-${o.modo}`} type="radio" name="wa-modalidade" value={o.modo} checked={modo === o.modo} onChange={() => setModo(o.modo)} />
            <strong>{o.titulo}</strong>
            <span className="wa-modalidade-texto">{o.texto}</span>
          </label>
        ))}
      </fieldset>
      {modo === 'COEXISTENCE' && (
        <p className="wa-nota">Tenha o celular com o WhatsApp Business por perto: a Meta pede uma confirmação por QR Code dentro do aplicativo.</p>
      )}
      <p className="wa-consentimento">
        A autorização acontece na janela oficial da Meta; a Vorlane nunca vê a senha do seu Facebook e recebe acesso apenas à conta do WhatsApp
        Business e ao número que você autorizar. Você pode desconectar quando quiser. As tarifas de mensagens são cobradas à parte, pela Meta. O uso
        segue as Políticas do WhatsApp Business e, ao continuar, você concorda com os{' '}
        <a href={`${config.webUrl}/termos/`} target="_blank" rel="noopener noreferrer">
          Termos de Uso
        </a>{' '}
        e a{' '}
        <a href={`${config.webUrl}/politica-de-privacidade/`} target="_blank" rel="noopener noreferrer">
          Política de Privacidade
        </a>{' '}
        da Vorlane.
      </p>
    </Dialogo>
  );
}
