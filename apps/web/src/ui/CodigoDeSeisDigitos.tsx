import { useEffect, useRef, type ClipboardEvent, type KeyboardEvent } from 'react';
import './ui.css';

export const CODIGO_VAZIO = ['', '', '', '', '', ''];

interface Props {
  digitos: string[];
  aoMudar: (digitos: string[]) => void;
  /** Called as soon as all six boxes hold digits. */
  aoCompletar?: (codigo: string) => void;
  rotulo?: string;
  desabilitado?: boolean;
}

/** Six one-digit boxes shared by every e-mailed code; the first takes focus when they appear. */
export function CodigoDeSeisDigitos({ digitos, aoMudar, aoCompletar, rotulo = 'Código de seis dígitos', desabilitado }: Props) {
  const caixas = useRef<(HTMLInputElement | null)[]>([]);
  const focar = (i: number) => caixas.current[Math.max(0, Math.min(5, i))]?.focus();
  // Whoever reaches a code step types the code next: the first box is ready for it.
  useEffect(() => caixas.current[0]?.focus(), []);

  const mudar = (novos: string[], foco: number) => {
    aoMudar(novos);
    focar(foco);
    if (novos.every((d) => /^\d$/.test(d))) aoCompletar?.(novos.join(''));
  };

  const aoDigitar = (i: number, texto: string) => {
    const d = texto.replace(/\D/g, '').slice(-1);
    if (!d) return;
    const novos = [...digitos];
    novos[i] = d;
    mudar(novos, i + 1);
  };

  const aoColar = (e: ClipboardEvent<HTMLInputElement>) => {
    const colados = e.clipboardData.getData('text').replace(/\D/g, '').slice(0, 6).split('');
    if (colados.length === 0) return;
    e.preventDefault();
    const novos = [...CODIGO_VAZIO];
    colados.forEach((d, i) => (novos[i] = d));
    const vazio = novos.findIndex((d) => d === '');
    mudar(novos, vazio === -1 ? 5 : vazio);
  };

  const aoTeclar = (i: number, e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === 'Backspace') {
      e.preventDefault();
      const novos = [...digitos];
      if (novos[i]) {
        novos[i] = '';
        aoMudar(novos);
      } else if (i > 0) {
        novos[i - 1] = '';
        aoMudar(novos);
        focar(i - 1);
      }
    } else if (e.key === 'ArrowLeft') {
      e.preventDefault();
      focar(i - 1);
    } else if (e.key === 'ArrowRight') {
      e.preventDefault();
      focar(i + 1);
    }
  };

  return (
    <div className="codigo" role="group" aria-label={rotulo}>
      {digitos.map((d, i) => (
        <input
          key={i}
          ref={(el) => {
            caixas.current[i] = el;
          }}
          className="codigo-caixa"
          inputMode="numeric"
          autoComplete={i === 0 ? 'one-time-code' : 'off'}
          aria-label={`Dígito ${i + 1}`}
          value={d}
          disabled={desabilitado}
          onChange={(e) => aoDigitar(i, e.target.value)}
          onPaste={aoColar}
          onKeyDown={(e) => aoTeclar(i, e)}
          onFocus={(e) => e.target.select()}
        />
      ))}
    </div>
  );
}
