import { useEstadoDaSessao } from '../aplicacao/contexto';
import { useTituloDaTela } from '../rotas/anuncio';
import { PainelDeSeguranca } from './PainelDeSeguranca';

export default function Perfil() {
  useTituloDaTela('Perfil');
  return (
    <div className="tela-conta">
      <CabecalhoDoPerfil />
      <PainelDeSeguranca />
    </div>
  );
}

/** Who is signed in, as the profile screens open. */
export function CabecalhoDoPerfil() {
  const { user } = useEstadoDaSessao();
  return (
    <header className="tela-conta-topo">
      <p className="sobrancelha">Minha Conta</p>
      <h1>Perfil</h1>
      <p>
        {user?.name} · {user?.email}
      </p>
    </header>
  );
}
