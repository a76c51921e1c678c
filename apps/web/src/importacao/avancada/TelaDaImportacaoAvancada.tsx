// The advanced import's own address; "?importacao=" reopens a job (from "Importações"). Closing goes back to the list.
import { useNavigate, useSearchParams } from 'react-router';
import { ImportacaoAvancada } from './ImportacaoAvancada';

export default function TelaDaImportacaoAvancada() {
  const navegar = useNavigate();
  const [busca] = useSearchParams();
  const id = busca.get('importacao');
  return <ImportacaoAvancada key={id ?? 'nova'} importacaoId={id} fechar={() => void navegar('/onboarding/app/clientes')} />;
}
