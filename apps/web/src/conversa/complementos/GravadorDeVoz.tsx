import { useState } from 'react';
import { useEstadoDaSessao } from '../../aplicacao/contexto';
import { Dialogo } from '../../ui/Dialogo';
import { mostrarToast } from '../../ui/toasts';
import { useClipeGuardado } from './api';
import { salvarClipe } from './clipes';
import { formatarDuracao, MIC_PERMITIDO, useGravacao, type FalhaDoMicrofone } from './useGravacao';

const DURACAO_MINIMA_SEG = 1;

type Aviso = 'permitir' | FalhaDoMicrofone | null;

/** The composer's microphone: asks first, records with a level meter, keeps the clip on this device. */
export function GravadorDeVoz({ conversationId, desabilitado = false }: { conversationId: string; desabilitado?: boolean }) {
  const mostrarClipe = useClipeGuardado(conversationId);
  const pessoaId = useEstadoDaSessao().user?.id ?? '';
  const gravacao = useGravacao();
  const [aviso, setAviso] = useState<Aviso>(null);
  const [salvando, setSalvando] = useState(false);

  const comecar = async () => {
    setAviso(null);
    const falha = await gravacao.iniciar();
    if (falha) setAviso(falha);
  };
  const pedir = () => (localStorage.getItem(MIC_PERMITIDO) === '1' ? void comecar() : setAviso('permitir'));

  const enviar = async () => {
    setSalvando(true);
    try {
      const gravado = await gravacao.concluir();
      if (!gravado) return;
      if (gravado.duracaoSeg < DURACAO_MINIMA_SEG) return void mostrarToast({ tom: 'aviso', titulo: 'Gravação muito curta. Segure por pelo menos 1 segundo.' });
      await salvarClipe({ id: `voz_${crypto.randomUUID()}`, conversationId, pessoaId, criadoEm: new Date().toISOString(), duracaoSeg: Math.round(gravado.duracaoSeg), audio: gravado.audio });
      await mostrarClipe();
    } catch {
      mostrarToast({ tom: 'erro', titulo: 'Não foi possível guardar a gravação neste dispositivo.' });
    } finally {
      setSalvando(false);
    }
  };

  if (gravacao.gravando) {
    return (
      <div className="gravador" role="group" aria-label="Gravando mensagem de voz">
        <span className="gravador-ponto" aria-hidden="true" />
        <span className="gravador-tempo" aria-live="off">
          {formatarDuracao(gravacao.decorridoMs)}
        </span>
        <span className="gravador-medidor" role="img" aria-label="Nível do microfone">
          {gravacao.barras.map((altura, i) => (
            <span key={i} style={{ height: `${Math.round(altura * 100)}%` }} />
          ))}
        </span>
        <button type="button" className="botao botao-secundario botao-pequeno" onClick={gravacao.cancelar}>
          Cancelar gravação
        </button>
        <button type="button" className="botao botao-primario botao-pequeno" disabled={salvando} onClick={() => void enviar()}>
          Enviar áudio
        </button>
      </div>
    );
  }
  return (
    <>
      <button type="button" className="botao-icone gravador-botao" aria-label="Gravar mensagem de voz" disabled={desabilitado || salvando} onClick={pedir}>
        <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
          <rect x="9" y="3" width="6" height="11" rx="3" fill="none" stroke="currentColor" strokeWidth="2" />
          <path d="M5 11a7 7 0 0 0 14 0M12 18v3" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round" />
        </svg>
      </button>
      {aviso === 'permitir' && (
        <Dialogo
          titulo="Permitir o microfone"
          aoCancelar={() => setAviso(null)}
          rodape={
            <>
              <button type="button" className="botao botao-secundario" onClick={() => setAviso(null)}>
                Agora não
              </button>
              <button type="button" className="botao botao-primario" onClick={() => void comecar()}>
                Permitir e gravar
              </button>
            </>
          }
        >
          <p>Para gravar mensagens de voz, a plataforma precisa acessar seu microfone. O áudio é usado apenas durante a gravação.</p>
        </Dialogo>
      )}
      {(aviso === 'bloqueado' || aviso === 'indisponivel') && (
        <Dialogo
          titulo={aviso === 'bloqueado' ? 'Microfone bloqueado' : 'Microfone indisponível'}
          aoCancelar={() => setAviso(null)}
          rodape={
            <button type="button" className="botao botao-primario" onClick={() => setAviso(null)}>
              Entendi
            </button>
          }
        >
          <p>
            {aviso === 'bloqueado'
              ? 'O acesso ao microfone está bloqueado. Habilite-o nas permissões do navegador para gravar mensagens de voz.'
              : 'Nenhum microfone respondeu. Confira se ele está conectado e tente de novo.'}
          </p>
        </Dialogo>
      )}
    </>
  );
}
