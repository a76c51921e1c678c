import { useSyncExternalStore } from 'react';
import { assinarToasts, fecharToast, toastsAtuais } from './toasts';
import './ui.css';

export function ToastHost() {
  const toasts = useSyncExternalStore(assinarToasts, toastsAtuais);
  return (
    <div className="toasts" aria-live="polite">
      {toasts.map((t) => (
        <div key={t.id} className={`toast toast-${t.tom}`} role={t.tom === 'erro' ? 'alert' : 'status'}>
          <div>
            <strong>{t.titulo}</strong>
            {t.texto && <p>{t.texto}</p>}
          </div>
          <button type="button" className="toast-fechar" aria-label="Fechar aviso" onClick={() => fecharToast(t.id)}>
            ×
          </button>
        </div>
      ))}
    </div>
  );
}
