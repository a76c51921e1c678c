import type { Plugin } from 'vite';
import { CHAVE_DO_TEMA, temaPintado } from '../src/lib/regraDoTema.ts';

// The body of index.html's only inline script: the same rule the app applies,
// fed from storage and the system scheme before the first paint.
export function scriptDoTema(): string {
  return (
    '(function(){var d=document.documentElement;try{' +
    `var r=(${temaPintado.toString()})(localStorage.getItem(${JSON.stringify(CHAVE_DO_TEMA)}),` +
    "window.matchMedia('(prefers-color-scheme: dark)').matches);" +
    "d.setAttribute('data-theme',r)}catch(e){d.setAttribute('data-theme','light')}})()"
  );
}

export function temaAntesDaPintura(): Plugin {
  return {
    name: 'vorlane-tema-antes-da-pintura',
    transformIndexHtml: {
      order: 'pre',
      handler: () => [{ tag: 'script', children: scriptDoTema(), injectTo: 'head-prepend' }],
    },
  };
}
