import type { ReactNode } from 'react';
import { BarraDeTitulo } from '../desktop/BarraDeTitulo';
import { useJanela } from '../desktop/janela';
import '../desktop/desktop.css';

/** The application frame: with the custom title bar inside the shell, a plain column in a browser. */
export function Moldura({ children }: { children: ReactNode }) {
  const janela = useJanela();
  return (
    <div className="moldura" data-native={janela.nativo || undefined} data-maximized={janela.maximizada || undefined}>
      {janela.nativo && <BarraDeTitulo janela={janela} />}
      <div className="moldura-conteudo">{children}</div>
    </div>
  );
}
