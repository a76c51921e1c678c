import { useEffect, useState } from 'react';
import { ATRASO_MS, inicioDaTela, marcoAtual, MARCOS, progresso, telaDesmontada } from './progresso';
import { Marca } from '../ui/Marca';
import './telas.css';

export function PreparingScreen({ phase }: { phase: string }) {
  const [inicio] = useState(() => inicioDaTela(Date.now()));
  const [p, setP] = useState(() => progresso((Date.now() - inicio) / 1000));
  const [atrasado, setAtrasado] = useState(false);

  useEffect(() => {
    let quadro = 0;
    const passo = () => {
      const decorrido = Date.now() - inicio;
      setP((anterior) => Math.max(anterior, progresso(decorrido / 1000)));
      setAtrasado(decorrido >= ATRASO_MS);
      quadro = requestAnimationFrame(passo);
    };
    quadro = requestAnimationFrame(passo);
    return () => {
      cancelAnimationFrame(quadro);
      telaDesmontada(Date.now());
    };
  }, [inicio]);

  const marco = marcoAtual(p);
  return (
    <main className="tela-estado" data-fase={phase}>
      <section className="tela-estado-cartao cartao">
        <Marca tamanho={40} />
        <p className="sobrancelha">ACESSO À PLATAFORMA</p>
        <h1 className="tela-estado-titulo">Preparando seu ambiente</h1>
        <p className="tela-estado-texto">Aguarde enquanto a plataforma é carregada.</p>
        <div
          className="progresso"
          role="progressbar"
          aria-label="Carregamento da plataforma em andamento"
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={p}
        >
          <div className="progresso-barra" style={{ width: `${p}%` }} />
        </div>
        <div className="progresso-legenda">
          <span aria-live="polite">
            {atrasado ? 'O carregamento está levando mais tempo que o esperado.' : MARCOS[marco].texto}
          </span>
          <span>{p.toLocaleString('pt-BR', { minimumFractionDigits: 1 })}%</span>
        </div>
        <ol className="marcos">
          {MARCOS.map((m, i) => (
            <li key={m.rotulo} data-alcancado={i <= marco}>
              {m.rotulo}
            </li>
          ))}
        </ol>
        <p className="selo">Conexão protegida</p>
      </section>
      <footer className="tela-estado-rodape">Dados tratados conforme a LGPD</footer>
    </main>
  );
}
