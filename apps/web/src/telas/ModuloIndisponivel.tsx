import { useLocation } from 'react-router';
import { useAplicacao } from '../aplicacao/contexto';
import { useTituloDaTela } from '../rotas/anuncio';
import './telas.css';

/** Modules the desktop client does not carry yet: said plainly, with the way to the web platform. */
export default function ModuloIndisponivel() {
  const { webUrl } = useAplicacao().config;
  const { pathname, search } = useLocation();
  useTituloDaTela('Módulo fora do aplicativo');
  return (
    <section className="tela-aviso">
      <p className="sobrancelha">Aplicativo de desktop</p>
      <h1 className="tela-estado-titulo">Este módulo ainda não está no aplicativo de desktop</h1>
      <p className="tela-estado-texto">
        Por enquanto ele funciona apenas na plataforma web. Abra o mesmo endereço no navegador para continuar.
      </p>
      <a className="botao botao-primario" href={`${webUrl}${pathname}${search}`} target="_blank" rel="noopener noreferrer">
        Abrir na plataforma web
      </a>
    </section>
  );
}
