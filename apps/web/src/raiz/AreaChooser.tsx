import { useEffect, useRef } from 'react';
import { Link, Navigate, useNavigate } from 'react-router';
import { useEstadoDaSessao } from '../aplicacao/contexto';
import { Marca } from '../ui/Marca';
import { useTituloDaTela } from '../rotas/anuncio';
import './rotas.css';

const AREAS = [
  {
    tecla: '1',
    titulo: ['Gestão da', 'Plataforma'],
    nome: 'Administração',
    texto: 'Controle empresas, planos e a operação da plataforma.',
    acao: 'Entrar na gestão',
    destino: '/admin',
  },
  {
    tecla: '2',
    titulo: ['Plataforma', 'do usuário'],
    nome: 'Operação',
    texto: 'Conduza o atendimento e a operação comercial.',
    acao: 'Entrar na plataforma',
    destino: '/onboarding/app/inbox',
  },
] as const;

function focoEmCampoDeTexto(): boolean {
  const el = document.activeElement as HTMLElement | null;
  return !!el && (el.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(el.tagName));
}

export default function AreaChooser() {
  const { status, user } = useEstadoDaSessao();
  const navegar = useNavigate();
  const escolhido = useRef(false);
  useTituloDaTela('Escolha de ambiente');
  const admin = status === 'autenticado' && user?.role === 'platform_admin';

  useEffect(() => {
    if (!admin) return;
    const aoTeclar = (e: KeyboardEvent) => {
      const area = AREAS.find((a) => a.tecla === e.key);
      if (!area || escolhido.current || focoEmCampoDeTexto()) return;
      escolhido.current = true;
      navegar(area.destino);
    };
    window.addEventListener('keydown', aoTeclar);
    return () => window.removeEventListener('keydown', aoTeclar);
  }, [admin, navegar]);

  if (status === 'anonimo') return <Navigate to="/login" replace />;
  if (!admin) return <Navigate to="/onboarding/app/inbox" replace />;

  return (
    <main className="escolha">
      <header className="escolha-cabecalho">
        <Marca tamanho={36} />
        <p className="sobrancelha">Seleção de ambiente</p>
        <h1>Escolha seu ambiente.</h1>
        <p>Dois espaços de trabalho. Um único acesso.</p>
      </header>
      <div className="escolha-areas">
        {AREAS.map((a) => (
          <section key={a.tecla} className="escolha-area cartao" aria-label={a.nome}>
            <p className="sobrancelha">{a.nome}</p>
            <h2>
              {a.titulo[0]}
              <br />
              {a.titulo[1]}
            </h2>
            <p>{a.texto}</p>
            <Link className="botao botao-primario" to={a.destino} onClick={() => (escolhido.current = true)}>
              {a.acao}
              <kbd aria-label={`tecla ${a.tecla}`}>{a.tecla}</kbd>
            </Link>
          </section>
        ))}
      </div>
    </main>
  );
}
