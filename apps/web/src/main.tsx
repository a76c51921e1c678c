import { createRoot } from 'react-dom/client';
import { criarQueryClient } from './api/consultas';
import { App } from './raiz/App';
import { marcarPartida } from './raiz/marcas';
import { configuracaoDoBuild } from './aplicacao/config';
import { instalarAdaptador } from './desktop/adaptador';
import { Sessao } from './sessao/sessao';
import './estilos/tokens.css';
import './estilos/base.css';

marcarPartida('modulo avaliado');
const config = configuracaoDoBuild();
instalarAdaptador();
const raiz = document.getElementById('root');
if (!raiz) throw new Error('Elemento #root não encontrado no index.html');
createRoot(raiz).render(
  <App app={{ config, sessao: new Sessao(config.apiUrl), consultas: criarQueryClient() }} />,
);
