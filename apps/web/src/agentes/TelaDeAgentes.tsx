// "/onboarding/app/agentes": the agents of the company in three tabs.
import { useEffect } from 'react';
import { Link, useSearchParams } from 'react-router';
import { Tab, TabList, TabPanel, Tabs } from 'react-aria-components';
import { useTituloDaTela } from '../rotas/anuncio';
import { AbaAgentes } from './AbaAgentes';
import { AbaExecucoes } from './AbaExecucoes';
import { AbaOrganizar } from './AbaOrganizar';
import './agentes.css';

const ABAS = [
  { id: 'agentes', rotulo: 'Agentes' },
  { id: 'organizar', rotulo: 'Organizar e publicar' },
  { id: 'execucoes', rotulo: 'Execuções' },
] as const;
type Aba = (typeof ABAS)[number]['id'];

export const SECAO_DOS_MODELOS = 'modelos-iniciais';

export default function TelaDeAgentes() {
  useTituloDaTela('Agentes de IA');
  const [parametros, setParametros] = useSearchParams();
  const secao = parametros.get('secao');
  const pedida = parametros.get('aba');
  const aba: Aba = secao === SECAO_DOS_MODELOS ? 'agentes' : (ABAS.find((a) => a.id === pedida)?.id ?? 'agentes');

  // The templates sit below the table: bring them into view once the tab shows them.
  useEffect(() => {
    if (secao === SECAO_DOS_MODELOS) document.getElementById(SECAO_DOS_MODELOS)?.scrollIntoView({ block: 'start' });
  }, [secao]);

  return (
    <main className="agentes-tela">
      <nav aria-label="Trilha" className="agentes-trilha">
        <ol>
          <li>Automação</li>
          <li aria-current="page">Agentes de IA</li>
        </ol>
      </nav>
      <header className="agentes-cabecalho">
        <div>
          <h1>Agentes de IA</h1>
          <p className="agentes-subtitulo">Gerencie seus agentes, configurações e testes.</p>
        </div>
        <div className="agentes-botoes">
          <button type="button" className="botao botao-secundario" onClick={() => setParametros({ aba: 'agentes', secao: SECAO_DOS_MODELOS })}>
            Ver modelos
          </button>
          <Link to="/onboarding/app/agentes/novo" className="botao botao-primario">
            Novo agente
          </Link>
        </div>
      </header>
      <Tabs selectedKey={aba} onSelectionChange={(k) => setParametros({ aba: String(k) }, { replace: true })}>
        <TabList aria-label="Agentes de IA" className="abas">
          {ABAS.map((a) => (
            <Tab key={a.id} id={a.id} className="aba">
              {a.rotulo}
            </Tab>
          ))}
        </TabList>
        <TabPanel id="agentes" className="agentes-painel-da-aba">
          <AbaAgentes />
        </TabPanel>
        <TabPanel id="organizar" className="agentes-painel-da-aba">
          <AbaOrganizar />
        </TabPanel>
        <TabPanel id="execucoes" className="agentes-painel-da-aba">
          <AbaExecucoes />
        </TabPanel>
      </Tabs>
    </main>
  );
}
