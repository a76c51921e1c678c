// The customer import's own address (the customers list links here); closing goes back to the list.
import { useNavigate } from 'react-router';
import { ImportarClientes } from './ImportarClientes';

export default function TelaDeImportacao() {
  const navegar = useNavigate();
  return <ImportarClientes fechar={() => void navegar('/onboarding/app/clientes')} />;
}
