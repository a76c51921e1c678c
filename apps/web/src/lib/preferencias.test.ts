import { describe, expect, it, vi } from 'vitest';
import { assinarPreferencia, gravarPreferencia, lerPreferencia } from './preferencias';

function eventoDeOutraJanela(key: string | null, newValue: string | null) {
  if (key !== null) {
    if (newValue === null) localStorage.removeItem(key);
    else localStorage.setItem(key, newValue);
  }
  window.dispatchEvent(new StorageEvent('storage', { key, newValue }));
}

describe('preference store', () => {
  it('notifies only the subscribers of the written key', () => {
    const tema = vi.fn();
    const som = vi.fn();
    const pararTema = assinarPreferencia('vorlane.pref.theme', tema);
    const pararSom = assinarPreferencia('vorlane.pref.sound', som);
    gravarPreferencia('vorlane.pref.theme', 'dark');
    expect(tema).toHaveBeenCalledTimes(1);
    expect(som).not.toHaveBeenCalled();
    expect(localStorage.getItem('vorlane.pref.theme')).toBe('dark');
    pararTema();
    pararSom();
  });

  it('sees a change made in another window at once, and a keyless event clears everything', () => {
    gravarPreferencia('vorlane.pref.theme', 'light');
    gravarPreferencia('vorlane.pref.sound', 'on');
    const tema = vi.fn();
    const som = vi.fn();
    const parar = [assinarPreferencia('vorlane.pref.theme', tema), assinarPreferencia('vorlane.pref.sound', som)];

    eventoDeOutraJanela('vorlane.pref.theme', 'dark');
    expect(lerPreferencia('vorlane.pref.theme')).toBe('dark');
    expect(tema).toHaveBeenCalledTimes(1);
    expect(som).not.toHaveBeenCalled();

    localStorage.clear();
    eventoDeOutraJanela(null, null);
    expect(tema).toHaveBeenCalledTimes(2);
    expect(som).toHaveBeenCalledTimes(1);
    expect(lerPreferencia('vorlane.pref.sound')).toBeNull();
    parar.forEach((f) => f());
  });

  it('keeps what storage really holds when a write is refused', () => {
    localStorage.setItem('vorlane.pref.app.notifications', 'always');
    lerPreferencia('vorlane.pref.app.notifications');
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('cheio', 'QuotaExceededError');
    });
    gravarPreferencia('vorlane.pref.app.notifications', 'never');
    expect(lerPreferencia('vorlane.pref.app.notifications')).toBe('always');
  });
});
