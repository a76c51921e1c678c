import { useLayoutEffect, useRef, useState } from 'react';
import { Marca } from '../ui/Marca';
import { ATRASO_MS, inicioDaTela, marcoAtual, MARCOS, progresso, telaDesmontada } from './progresso';
import './telas.css';
import { useTituloDaTela } from '../rotas/anuncio';

const TEXTO_ATRASADO = 'O carregamento está levando mais tempo que o esperado.';
const porcento = (p: number) => `${p.toLocaleString('pt-BR', { minimumFractionDigits: 1 })}%`;

/**
 * The bar is drawn every animation frame straight into the DOM: as a Suspense
 * fallback, a React update per frame would keep postponing the screen it waits for.
 */
export function PreparingScreen({ phase }: { phase: string }) {
  useTituloDaTela('Preparando');
  const [inicio] = useState(() => inicioDaTela(Date.now()));
  const [inicial] = useState(() => progresso((Date.now() - inicio) / 1000));
  const barra = useRef<HTMLDivElement>(null);
  const trilho = useRef<HTMLDivElement>(null);
  const valor = useRef<HTMLSpanElement>(null);
  const legenda = useRef<HTMLSpanElement>(null);
  const marcos = useRef<HTMLOListElement>(null);

  useLayoutEffect(() => {
    let p = inicial;
    let quadro = 0;
    const desenhar = () => {
      const decorrido = Date.now() - inicio;
      p = Math.max(p, progresso(decorrido / 1000));
      const marco = marcoAtual(p);
      barra.current?.style.setProperty('width', `${p}%`);
      trilho.current?.setAttribute('aria-valuenow', String(p));
      if (valor.current) valor.current.textContent = porcento(p);
      if (legenda.current) legenda.current.textContent = decorrido >= ATRASO_MS ? TEXTO_ATRASADO : MARCOS[marco].texto;
      marcos.current?.querySelectorAll('li').forEach((li, i) => li.setAttribute('data-alcancado', String(i <= marco)));
      quadro = requestAnimationFrame(desenhar);
    };
    desenhar();
    return () => {
      cancelAnimationFrame(quadro);
      telaDesmontada(Date.now());
    };
  }, [inicio, inicial]);

  return (
    <main className="tela-estado" data-fase={phase}>
      <section className="tela-estado-cartao cartao">
        <Marca tamanho={40} />
        <p className="sobrancelha">ACESSO À PLATAFORMA</p>
        <h1 className="tela-estado-titulo">Preparando seu ambiente</h1>
        <p className="tela-estado-texto">Aguarde enquanto a plataforma é carregada.</p>
        <div
          ref={trilho}
          className="progresso"
          role="progressbar"
          aria-label="Carregamento da plataforma em andamento"
          aria-valuemin={0}
          aria-valuemax={100}
        >
          <div ref={barra} className="progresso-barra" />
        </div>
        <div className="progresso-legenda">
          <span ref={legenda} aria-live="polite" />
          <span ref={valor} />
        </div>
        <ol ref={marcos} className="marcos">
          {MARCOS.map((m) => (
            <li key={m.rotulo}>{m.rotulo}</li>
          ))}
        </ol>
        <p className="selo">Conexão protegida</p>
      </section>
      <footer className="tela-estado-rodape">Dados tratados conforme a LGPD</footer>
    </main>
  );
}
