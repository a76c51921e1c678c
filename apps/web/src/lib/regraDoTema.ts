// The one theme rule. The pre-paint script in index.html is generated from this
// very function at build time, so it must stay self-contained: no imports, no
// outside names, plain expressions only.

/** Where the theme preference is stored; the pre-paint script reads it too. */
export const CHAVE_DO_TEMA = 'vorlane.pref.theme';

export function temaPintado(preferencia: string | null, sistemaEscuro: boolean): 'light' | 'dark' {
  if (preferencia === 'light' || preferencia === 'dark') return preferencia;
  if (preferencia === 'system') return sistemaEscuro ? 'dark' : 'light';
  return 'light';
}
