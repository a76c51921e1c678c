import { SecaoDeConversas } from '../conversa/SecaoDeConversas';
import { useTituloDaTela } from '../rotas/anuncio';
import { SecaoDeNotificacoes } from './SecaoDeNotificacoes';

/** "Preferências": this device's choices: notifications and conversations. */
export default function Preferencias() {
  useTituloDaTela('Preferências');
  return (
    <div className="tela-de-preferencias">
      <h1>Preferências</h1>
      <SecaoDeNotificacoes />
      <SecaoDeConversas />
    </div>
  );
}
