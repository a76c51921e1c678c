// "/settings/profile": the profile outside the workspace, with the account's security and its integrations.
import { Tab, TabList, TabPanel, Tabs } from 'react-aria-components';
import { Link, useSearchParams } from 'react-router';
import { useTituloDaTela } from '../rotas/anuncio';
import { CartaoDoWhatsAppNoPerfil } from '../whatsapp/CartaoDoPerfil';
import { PainelDeSeguranca } from './PainelDeSeguranca';
import { CabecalhoDoPerfil } from './Perfil';
import './conta.css';

const ABAS = [
  { id: 'seguranca', rotulo: 'Segurança' },
  { id: 'integracoes', rotulo: 'Integrações' },
] as const;
type Aba = (typeof ABAS)[number]['id'];

const abaValida = (v: string | null): Aba => ABAS.find((a) => a.id === v)?.id ?? 'seguranca';

export default function ConfiguracoesDoPerfil() {
  useTituloDaTela('Perfil');
  // The tab lives in the address (`?aba=integracoes`), so a link can open it and a reload keeps it.
  const [parametros, setParametros] = useSearchParams();
  const aba = abaValida(parametros.get('aba'));
  return (
    <main className="tela-conta">
      <Link to="/onboarding/app/painel" className="botao botao-texto">
        ← Voltar ao app
      </Link>
      <CabecalhoDoPerfil />
      <Tabs selectedKey={aba} onSelectionChange={(k) => setParametros({ aba: String(k) }, { replace: true })}>
        <TabList aria-label="Seções do perfil" className="abas abas-da-pagina">
          {ABAS.map((a) => (
            <Tab key={a.id} id={a.id} className="aba">
              {a.rotulo}
            </Tab>
          ))}
        </TabList>
        <TabPanel id="seguranca" className="aba-painel">
          <PainelDeSeguranca />
        </TabPanel>
        <TabPanel id="integracoes" className="aba-painel">
          <CartaoDoWhatsAppNoPerfil />
        </TabPanel>
      </Tabs>
    </main>
  );
}
