// The page's one toast queue; ToastHost shows it.

export type TomDoToast = 'sucesso' | 'erro' | 'aviso' | 'info';
export interface Toast {
  id: number;
  tom: TomDoToast;
  titulo: string;
  texto?: string;
}

export const DURACAO_DO_TOAST_MS = 4_200;

let proximo = 1;
let fila: readonly Toast[] = [];
const ouvintes = new Set<() => void>();

function mudar(nova: readonly Toast[]) {
  fila = nova;
  ouvintes.forEach((f) => f());
}

export function mostrarToast(t: Omit<Toast, 'id'>): number {
  const id = proximo++;
  mudar([...fila, { ...t, id }]);
  setTimeout(() => fecharToast(id), DURACAO_DO_TOAST_MS);
  return id;
}

export function fecharToast(id: number): void {
  if (fila.some((t) => t.id === id)) mudar(fila.filter((t) => t.id !== id));
}

export function toastsAtuais(): readonly Toast[] {
  return fila;
}

export function assinarToasts(f: () => void): () => void {
  ouvintes.add(f);
  return () => {
    ouvintes.delete(f);
  };
}
