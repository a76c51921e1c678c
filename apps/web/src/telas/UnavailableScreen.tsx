import { useEffect, useRef } from 'react';
import { useAplicacao, useEstadoDaSessao } from '../aplicacao/contexto';
import { useTituloDaTela } from '../rotas/anuncio';
import './telas.css';

export function UnavailableScreen() {
  const { sessao } = useAplicacao();
  const { retrying } = useEstadoDaSessao();
  useTituloDaTela('Indisponível');
  const restauracao = useRef<AbortController | null>(null);
  useEffect(() => () => restauracao.current?.abort(), []);

  const tentarDeNovo = () => {
    sessao.store.retrying(true);
    restauracao.current = new AbortController();
    void sessao.restaurar(restauracao.current.signal);
  };

  return (
    <main className="tela-estado">
      <section className="tela-estado-cartao cartao">
        <span className={`chip ${retrying ? 'chip-aviso' : 'chip-perigo'}`}>
          {retrying ? 'Tentando novamente' : 'Não foi concluído'}
        </span>
        <h1 className="tela-estado-titulo">Parece que houve um problema.</h1>
        <p className="tela-estado-texto">Nada foi perdido. Você pode tentar de novo.</p>
        <button type="button" className="botao botao-primario" disabled={retrying} onClick={tentarDeNovo}>
          {retrying ? 'Tentando novamente…' : 'Tentar novamente'}
        </button>
      </section>
      <footer className="tela-estado-rodape">Se continuar assim, fale com o suporte.</footer>
    </main>
  );
}
