import { Link } from 'react-router';
import { useTituloDaTela } from '../rotas/anuncio';
import './telas.css';

export function NotFoundScreen() {
  useTituloDaTela('Tela não encontrada');
  return (
    <main className="tela-estado">
      <section className="tela-estado-cartao cartao">
        <p className="sobrancelha">404</p>
        <h1 className="tela-estado-titulo">Esta tela não existe</h1>
        <p className="tela-estado-texto">O endereço pedido não faz parte do aplicativo. Isso costuma ser um link antigo.</p>
        <Link className="botao botao-primario" to="/">
          Voltar ao início
        </Link>
      </section>
    </main>
  );
}
