import { useTituloDaTela } from '../rotas/anuncio';
import './telas.css';

/** Screens that arrive in a later step of this client. */
export default function EmBreve({ titulo }: { titulo: string }) {
  useTituloDaTela(titulo);
  return (
    <section className="tela-aviso" data-tela-provisoria="">
      <span className="chip chip-aviso">Em construção</span>
      <h1 className="tela-estado-titulo">{titulo}</h1>
      <p className="tela-estado-texto">Esta tela chega em uma próxima etapa do aplicativo de desktop.</p>
    </section>
  );
}
