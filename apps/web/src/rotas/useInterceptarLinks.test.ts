import { describe, expect, it } from 'vitest';
import { navegacaoInterna } from './useInterceptarLinks';

function clique(atributos: Record<string, string>, evento: MouseEventInit = {}, cancelado = false) {
  const a = document.createElement('a');
  Object.entries(atributos).forEach(([k, v]) => a.setAttribute(k, v));
  const span = a.appendChild(document.createElement('span'));
  document.body.appendChild(a);
  let destino: string | null = null;
  const ouvir = (e: MouseEvent) => {
    destino = navegacaoInterna(e);
    e.preventDefault();
  };
  if (cancelado) span.addEventListener('click', (e) => e.preventDefault());
  document.addEventListener('click', ouvir);
  span.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ...evento }));
  document.removeEventListener('click', ouvir);
  a.remove();
  return destino;
}

describe('in-app link interception', () => {
  it.each([
    ['a plain internal link', { href: '/onboarding/app/clientes' }, {}, '/onboarding/app/clientes'],
    ['ctrl-click', { href: '/onboarding/app/clientes' }, { ctrlKey: true }, null],
    ['meta-click', { href: '/x' }, { metaKey: true }, null],
    ['shift-click', { href: '/x' }, { shiftKey: true }, null],
    ['alt-click', { href: '/x' }, { altKey: true }, null],
    ['middle button', { href: '/x' }, { button: 1 }, null],
    ['target _blank', { href: '/x', target: '_blank' }, {}, null],
    ['download attribute', { href: '/x', download: '' }, {}, null],
    ['protocol-relative', { href: '//outro.com/x' }, {}, null],
    ['external', { href: 'https://vorlane.com.br' }, {}, null],
    ['relative without slash', { href: 'clientes' }, {}, null],
  ])('%s', (_caso, atributos, evento, esperado) => {
    expect(clique(atributos, evento)).toBe(esperado);
  });

  it('leaves an event someone already cancelled', () => {
    expect(clique({ href: '/x' }, {}, true)).toBeNull();
  });
});
