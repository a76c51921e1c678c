import { useTituloDaTela } from '../rotas/anuncio';
import { SecaoDeNotificacoes } from './SecaoDeNotificacoes';

/** "Preferências": this device's choices; the notification section is the one built so far. */
export default function Preferencias() {
  useTituloDaTela('Preferências');
  return (
    <div className="tela-de-preferencias">
      <h1>Preferências</h1>
      <SecaoDeNotificacoes />
    </div>
  );
}
