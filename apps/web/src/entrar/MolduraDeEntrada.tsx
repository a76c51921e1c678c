import type { ReactNode } from 'react';
import { Marca } from '../ui/Marca';
import type { Aviso } from './erros';
import './entrar.css';

/** The brand side and the card every sign-in, recovery and activation step sits in. */
export function MolduraDeEntrada({ children, rodape }: { children: ReactNode; rodape?: ReactNode }) {
  return (
    <main className="entrar">
      <aside className="entrar-marca" aria-hidden="true">
        <Marca tamanho={44} />
        <p className="entrar-marca-nome">Vorlane</p>
        <p className="entrar-marca-frase">Atendimento, vendas e IA no mesmo lugar.</p>
      </aside>
      <section className="entrar-painel">
        <div className="entrar-cartao cartao">
          {children}
          {rodape && <p className="entrar-nota">{rodape}</p>}
        </div>
      </section>
    </main>
  );
}

export function Mensagens({ aviso, sucesso }: { aviso: Aviso | null; sucesso?: string | null }) {
  return (
    <>
      {aviso && (
        <p className={`mensagem ${aviso.tom === 'aviso' ? 'mensagem-aviso' : 'mensagem-perigo'}`} role="alert">
          {aviso.texto}
        </p>
      )}
      {sucesso && (
        <p className="mensagem mensagem-sucesso" role="status">
          {sucesso}
        </p>
      )}
    </>
  );
}
