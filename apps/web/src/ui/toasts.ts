// The page's one toast queue; ToastHost shows it.
import { UNSTABLE_ToastQueue as ToastQueue } from 'react-aria-components';
import { somLigado, tocarChime } from './sons';
import { chavesDePreferencia, lerPreferencia } from '../lib/preferencias';

export type TomDoToast = 'sucesso' | 'erro' | 'aviso' | 'info';
export interface Toast {
  tom: TomDoToast;
  titulo: string;
  texto?: string;
  /** A button in the toast ("Desfazer"); pressing it runs the action and closes the toast. */
  acao?: { rotulo: string; executar: () => void };
}

export const DURACAO_DO_TOAST_MS = 4_200;

export const filaDeToasts = new ToastQueue<Toast>({ maxVisibleToasts: 5 });

export function mostrarToast(t: Toast): string {
  if (somLigado(lerPreferencia(chavesDePreferencia.som))) tocarChime();
  return filaDeToasts.add(t, { timeout: DURACAO_DO_TOAST_MS });
}

export function toastsAtuais(): readonly Toast[] {
  return filaDeToasts.visibleToasts.map((t) => t.content);
}
