import type { Page } from '@playwright/test';
import { expect, test } from './apoio';

interface Vistos {
  /** data-theme when <body> appeared, i.e. after the head ran and before any module script. */
  corpo?: string | null;
  /** data-theme at the first animation frame, right before the first paint. */
  quadro?: string | null;
}

/** Stores the preference (or blocks storage) before the page's own scripts, and watches data-theme. */
async function abrirCom(page: Page, guardado: string | null, bloquearArmazenamento = false) {
  await page.addInitScript(
    ([valor, bloquear]) => {
      const vistos: Record<string, string | null> = {};
      (window as unknown as { __vistos: typeof vistos }).__vistos = vistos;
      if (valor === null) localStorage.removeItem('vorlane.pref.theme');
      else localStorage.setItem('vorlane.pref.theme', valor);
      if (bloquear) {
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('bloqueado', 'SecurityError');
          },
        });
      }
      const tema = () => document.documentElement.getAttribute('data-theme');
      const observador = new MutationObserver(() => {
        if (!document.body) return;
        vistos.corpo = tema();
        observador.disconnect();
      });
      observador.observe(document, { childList: true, subtree: true });
      requestAnimationFrame(() => (vistos.quadro = tema()));
    },
    [guardado, bloquearArmazenamento] as const,
  );
  await page.goto('/entrar');
  await page.waitForFunction(() => (window as unknown as { __vistos: Vistos }).__vistos.quadro !== undefined);
  return page.evaluate(() => (window as unknown as { __vistos: Vistos }).__vistos);
}

test.describe('theme painted before the first frame', () => {
  const casos: [guardado: string | null, sistema: 'dark' | 'light', pintado: 'dark' | 'light'][] = [
    ['system', 'dark', 'dark'],
    ['system', 'light', 'light'],
    ['dark', 'light', 'dark'],
    ['light', 'dark', 'light'],
    ['sepia', 'dark', 'light'],
    [null, 'dark', 'light'],
  ];
  for (const [guardado, sistema, pintado] of casos) {
    test(`stored ${guardado ?? 'nothing'} on a ${sistema} system paints ${pintado}`, async ({ page }) => {
      await page.emulateMedia({ colorScheme: sistema });
      expect(await abrirCom(page, guardado)).toEqual({ corpo: pintado, quadro: pintado });
    });
  }

  test('blocked storage paints light', async ({ page }) => {
    await page.emulateMedia({ colorScheme: 'dark' });
    expect(await abrirCom(page, 'dark', true)).toEqual({ corpo: 'light', quadro: 'light' });
  });

  test('"system" follows the system scheme live', async ({ page }) => {
    await page.emulateMedia({ colorScheme: 'dark' });
    await abrirCom(page, 'system');
    await expect(page.locator('html')).toHaveAttribute('data-theme', 'dark');
    await page.emulateMedia({ colorScheme: 'light' });
    await expect(page.locator('html')).toHaveAttribute('data-theme', 'light');
  });
});
