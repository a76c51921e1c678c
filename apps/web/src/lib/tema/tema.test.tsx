import { act, render } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { scriptDoTema } from '../../../build/temaInline';
import { gravarPreferencia } from '../preferencias';
import { temaPintado } from '../regraDoTema';
import { useTemaAplicado } from './useTema';

/** A system colour scheme that can change while the page is open. */
function sistema(escuro: boolean) {
  const ouvintes = new Set<() => void>();
  const consulta = {
    get matches() {
      return escuro;
    },
    addEventListener: (_: string, f: () => void) => ouvintes.add(f),
    removeEventListener: (_: string, f: () => void) => ouvintes.delete(f),
  };
  vi.stubGlobal('matchMedia', () => consulta);
  return {
    mudar(novo: boolean) {
      escuro = novo;
      ouvintes.forEach((f) => f());
    },
  };
}

const pintado = () => document.documentElement.getAttribute('data-theme');

const CASOS: Array<[string | null, boolean, 'light' | 'dark']> = [
  ['light', true, 'light'],
  ['dark', false, 'dark'],
  ['system', true, 'dark'],
  ['system', false, 'light'],
  ['sepia', true, 'light'],
  [null, true, 'light'],
];

describe('theme before the first paint', () => {
  it.each(CASOS)('stored %s with a dark system %s paints %s, in the rule and in the inline script alike', (preferencia, escuro, esperado) => {
    expect(temaPintado(preferencia, escuro)).toBe(esperado);
    sistema(escuro);
    if (preferencia !== null) localStorage.setItem('vorlane.pref.theme', preferencia);
    document.documentElement.setAttribute('data-theme', 'nenhum');
    new Function(scriptDoTema())();
    expect(pintado()).toBe(esperado);
  });

  it('paints light when storage is blocked', () => {
    sistema(true);
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('bloqueado', 'SecurityError');
    });
    document.documentElement.setAttribute('data-theme', 'dark');
    new Function(scriptDoTema())();
    expect(pintado()).toBe('light');
  });
});

describe('theme inside the application', () => {
  function Pintor() {
    useTemaAplicado();
    return null;
  }

  it('follows the system live while the preference is "system", and a new preference at once', () => {
    const s = sistema(true);
    gravarPreferencia('vorlane.pref.theme', 'system');
    render(<Pintor />);
    expect(pintado()).toBe('dark');
    act(() => s.mudar(false));
    expect(pintado()).toBe('light');
    act(() => gravarPreferencia('vorlane.pref.theme', 'dark'));
    expect(pintado()).toBe('dark');
    act(() => s.mudar(false));
    expect(pintado()).toBe('dark');
  });
});
