// The microphone while a voice message is being recorded: elapsed time and a level meter.
import { useEffect, useRef, useState } from 'react';

export const BARRAS_DO_MEDIDOR = 40;
const ALTURA_MINIMA = 0.06;
const PASSO_MS = 200;
export const MIC_PERMITIDO = 'vorlane.mic.allowed';

export type FalhaDoMicrofone = 'bloqueado' | 'indisponivel';

interface Sessao {
  captura: MediaStream;
  gravador: MediaRecorder;
  partes: Blob[];
  inicio: number;
  contexto: AudioContext | null;
  relogio: ReturnType<typeof setInterval>;
}

/** Levels of one reading of the analyser, as 40 bar heights from 6 % to 100 %. */
export function barrasDoNivel(amostras: Uint8Array, barras = BARRAS_DO_MEDIDOR): number[] {
  const porBarra = Math.max(1, Math.floor(amostras.length / barras));
  return Array.from({ length: barras }, (_v, i) => {
    let pico = 0;
    for (let j = i * porBarra; j < Math.min(amostras.length, (i + 1) * porBarra); j++) pico = Math.max(pico, Math.abs(amostras[j]! - 128) / 128);
    return Math.max(ALTURA_MINIMA, Math.min(1, pico * 1.6));
  });
}

const barrasEmRepouso = () => Array<number>(BARRAS_DO_MEDIDOR).fill(ALTURA_MINIMA);

export function useGravacao() {
  const sessao = useRef<Sessao | null>(null);
  const [gravando, setGravando] = useState(false);
  const [decorridoMs, setDecorridoMs] = useState(0);
  const [barras, setBarras] = useState(barrasEmRepouso);

  const encerrar = () => {
    const s = sessao.current;
    if (!s) return;
    sessao.current = null;
    clearInterval(s.relogio);
    s.captura.getTracks().forEach((t) => t.stop());
    void s.contexto?.close().catch(() => undefined);
    setGravando(false);
    setDecorridoMs(0);
    setBarras(barrasEmRepouso());
  };
  // Leaving the conversation mid-recording lets the microphone go.
  useEffect(() => encerrar, []);

  /** Starts recording; answers what went wrong with the microphone, or null. */
  const iniciar = async (): Promise<FalhaDoMicrofone | null> => {
    if (sessao.current) return null;
    let captura: MediaStream;
    try {
      captura = await navigator.mediaDevices.getUserMedia({ audio: true });
    } catch (erro) {
      if (erro instanceof DOMException && (erro.name === 'NotAllowedError' || erro.name === 'SecurityError')) {
        localStorage.removeItem(MIC_PERMITIDO);
        return 'bloqueado';
      }
      return 'indisponivel';
    }
    localStorage.setItem(MIC_PERMITIDO, '1');
    const gravador = new MediaRecorder(captura);
    const partes: Blob[] = [];
    gravador.ondataavailable = (e) => e.data.size > 0 && partes.push(e.data);
    let contexto: AudioContext | null = null;
    let analisador: AnalyserNode | null = null;
    try {
      contexto = new AudioContext();
      analisador = contexto.createAnalyser();
      analisador.fftSize = 256;
      contexto.createMediaStreamSource(captura).connect(analisador);
    } catch {
      contexto = null; // no meter, the recording still works
    }
    const amostras = new Uint8Array(analisador?.fftSize ?? 0);
    const inicio = performance.now();
    const relogio = setInterval(() => {
      setDecorridoMs(performance.now() - inicio);
      if (analisador) {
        analisador.getByteTimeDomainData(amostras);
        setBarras(barrasDoNivel(amostras));
      }
    }, PASSO_MS);
    sessao.current = { captura, gravador, partes, inicio, contexto, relogio };
    gravador.start(250);
    setGravando(true);
    return null;
  };

  /** Stops and answers the audio with its length. */
  const concluir = (): Promise<{ audio: Blob; duracaoSeg: number } | null> => {
    const s = sessao.current;
    if (!s) return Promise.resolve(null);
    const duracaoSeg = (performance.now() - s.inicio) / 1000;
    return new Promise((resolver) => {
      s.gravador.onstop = () => resolver({ audio: new Blob(s.partes, { type: s.gravador.mimeType || 'audio/webm' }), duracaoSeg });
      s.gravador.stop();
      encerrar();
    });
  };

  return { gravando, decorridoMs, barras, iniciar, concluir, cancelar: encerrar };
}

/** "0:07", "12:40". */
export function formatarDuracao(ms: number): string {
  const s = Math.max(0, Math.floor(ms / 1000));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}
