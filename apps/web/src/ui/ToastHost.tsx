import {
  Button,
  Text,
  UNSTABLE_Toast as ToastDaBiblioteca,
  UNSTABLE_ToastContent as ConteudoDoToast,
  UNSTABLE_ToastRegion as RegiaoDeToasts,
} from 'react-aria-components';
import { filaDeToasts } from './toasts';
import './ui.css';

/** The page's toasts: a landmark reached with F6, each toast read politely once, paused while hovered or focused. */
export function ToastHost() {
  return (
    <RegiaoDeToasts queue={filaDeToasts} className="toasts" aria-label="Avisos">
      {({ toast }) => (
        <ToastDaBiblioteca toast={toast} className={`toast toast-${toast.content.tom}`}>
          <ConteudoDoToast role="status" aria-live="polite">
            <Text slot="title" className="toast-titulo">
              {toast.content.titulo}
            </Text>
            {toast.content.texto && (
              <Text slot="description" className="toast-texto">
                {toast.content.texto}
              </Text>
            )}
          </ConteudoDoToast>
          {toast.content.acao && (
            <Button
              className="toast-acao"
              onPress={() => {
                toast.content.acao?.executar();
                filaDeToasts.close(toast.key);
              }}
            >
              {toast.content.acao.rotulo}
            </Button>
          )}
          <Button slot="close" className="toast-fechar" aria-label="Fechar notificação">
            ×
          </Button>
        </ToastDaBiblioteca>
      )}
    </RegiaoDeToasts>
  );
}
