import { useEstadoDaSessao } from '../aplicacao/contexto';
import { useTituloDaTela } from '../rotas/anuncio';
import { PainelDeSeguranca } from './PainelDeSeguranca';

export default function Perfil() {
  const { user } = useEstadoDaSessao();
  useTituloDaTela('Perfil');
  return (
    <div className="tela-conta">
      <header className="tela-conta-topo">
        <p className="sobrancelha">Minha Conta</p>
        <h1>Perfil</h1>
        <p>
          {user?.name} · {user?.email}
        </p>
      </header>
      <PainelDeSeguranca />
    </div>
  );
}
