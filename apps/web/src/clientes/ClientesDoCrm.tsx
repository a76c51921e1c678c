// "/onboarding/app/crm/clientes": the CRM's people and customer companies, one tab each (`modo`).
import { Tab, TabList, TabPanel, Tabs } from 'react-aria-components';
import { useSearchParams } from 'react-router';
import { EmpresasClientes } from './EmpresasClientes';
import { PessoasDoCrm } from './PessoasDoCrm';
import './clientes.css';

export default function ClientesDoCrm() {
  const [busca, definirBusca] = useSearchParams();
  const modo = busca.get('modo') === 'organizacoes' ? 'organizacoes' : 'pessoas';
  return (
    <Tabs
      selectedKey={modo}
      onSelectionChange={(k) =>
        definirBusca((atual) => {
          const nova = new URLSearchParams(atual);
          if (k === 'organizacoes') nova.set('modo', 'organizacoes');
          else nova.delete('modo');
          return nova;
        })
      }
    >
      <TabList aria-label="Clientes do CRM" className="abas-do-crm-clientes">
        <Tab id="pessoas" className="chip-filtro">
          Pessoas
        </Tab>
        <Tab id="organizacoes" className="chip-filtro">
          Empresas clientes
        </Tab>
      </TabList>
      <TabPanel id="pessoas">
        <PessoasDoCrm />
      </TabPanel>
      <TabPanel id="organizacoes">
        <EmpresasClientes />
      </TabPanel>
    </Tabs>
  );
}
