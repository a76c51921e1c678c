// "/onboarding/app/clientes/:customerId": the 360 record while the CRM workspace is on, else the simple record.
import { useWorkspaceDoCrm } from '../../crm/api';
import { ContextoDoCrm } from '../../crm/contexto';
import { FichaSimples } from '../FichaSimples';
import Registro360 from './Registro360';

/** The simple record also when the workspace cannot be read or the person's CRM scope is `nenhum`. */
export default function FichaDoCliente() {
  const ws = useWorkspaceDoCrm();
  if (ws.isPending)
    return (
      <div className="ficha-simples">
        <p role="status">Carregando cliente...</p>
      </div>
    );
  if (ws.data?.enabled && ws.data.capacidades.escopo !== 'nenhum')
    return (
      <ContextoDoCrm.Provider value={ws.data}>
        <Registro360 />
      </ContextoDoCrm.Provider>
    );
  return <FichaSimples />;
}
