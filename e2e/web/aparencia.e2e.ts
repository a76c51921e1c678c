import AxeBuilder from '@axe-core/playwright';
import { expect, test } from './apoio';

const saida = process.env.E2E_SAIDA ?? '/tmp/vorlane-e2e';

for (const tema of ['light', 'dark'] as const) {
  test(`the sign-in screen in ${tema} has no serious accessibility faults`, async ({ page }) => {
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.goto('/entrar');
    await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
    await expect(page.locator('html')).toHaveAttribute('data-theme', tema);
    await page.screenshot({ path: `${saida}/telas/entrar-${tema}.png`, fullPage: true });

    const { violations } = await new AxeBuilder({ page }).withTags(['wcag2a', 'wcag2aa']).analyze();
    const graves = violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} — ${n.any[0]?.message ?? n.failureSummary}`));
    expect(graves).toEqual([]);
  });
}
