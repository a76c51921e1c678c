// What Enter does in the composer, by the person's preference.
export type AcaoDoEnter = 'send' | 'newline';

export interface Tecla {
  key: string;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
  /** An input method is composing: its Enter confirms the text, never sends. */
  isComposing: boolean;
}

export const acaoDoEnter = (preferencia: string | null): AcaoDoEnter => (preferencia === 'newline' ? 'newline' : 'send');

export function enviaComATecla(t: Tecla, acao: AcaoDoEnter, apple: boolean): boolean {
  if (t.key !== 'Enter' || t.isComposing) return false;
  if (acao === 'send') return !t.shiftKey && !t.ctrlKey && !t.metaKey;
  return apple ? t.metaKey : t.ctrlKey;
}

export function dicaDoEnter(acao: AcaoDoEnter, apple: boolean): string {
  return acao === 'send' ? 'Enter: enviar · Shift + Enter: nova linha' : `Enter: nova linha · ${apple ? '⌘' : 'Ctrl'} + Enter: enviar`;
}

export const sistemaApple = () => /Mac|iPhone|iPad/.test(navigator.platform || navigator.userAgent);
