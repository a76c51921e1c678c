import type { CDPSession, Page } from '@playwright/test';
import { ANA, entrar, expect, test, trocarSenhaSemVerificacaoRecente, type Simulador, WEB_URL_NO_LOCALHOST as NO_LOCALHOST } from './apoio';

// A passkey belongs to a host name; an IP address cannot be a relying party, so this test uses
// the same page under "localhost".

async function autenticadorVirtual(page: Page): Promise<{ cdp: CDPSession; id: string }> {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('WebAuthn.enable');
  const { authenticatorId } = await cdp.send('WebAuthn.addVirtualAuthenticator', {
    options: {
      protocol: 'ctap2',
      transport: 'internal',
      hasResidentKey: true,
      hasUserVerification: true,
      isUserVerified: true,
      automaticPresenceSimulation: true,
    },
  });
  return { cdp, id: authenticatorId };
}

async function noPerfil(page: Page, simulador: Simulador, senha = ANA.senha) {
  await entrar(page, simulador, { conta: { ...ANA, senha }, caminho: `${NO_LOCALHOST}/onboarding/app/perfil` });
  await expect(page.getByRole('heading', { name: 'Chaves de acesso (passkeys)' })).toBeVisible();
}

test('a passkey made in Chromium confirms a sensitive action and proves the person when it is revoked', async ({ page, simulador }) => {
  const { cdp, id } = await autenticadorVirtual(page);
  await noPerfil(page, simulador);

  // Register: with no passkey yet, the e-mailed code proves the person.
  await page.getByLabel('Nome da chave de acesso').fill('Chromium de teste');
  await page.getByRole('button', { name: 'Cadastrar chave de acesso' }).click();
  await expect(page.getByText('Para confirmar que é você, enviamos um código de seis dígitos para o seu e-mail.')).toBeVisible();
  await page.locator('.seguranca-bloco input[autocomplete="one-time-code"]').first().click();
  await page.keyboard.type(await simulador.ultimoCodigo(ANA.email));
  await expect(page.getByText('Chave de acesso cadastrada.', { exact: true })).toBeVisible();
  await expect(page.getByText('Chromium de teste')).toBeVisible();
  await expect(page.getByText('Eles são mostrados uma única vez.', { exact: false })).toBeVisible();
  await expect(page.locator('.seguranca-codigos li')).toHaveCount(10);
  await page.getByRole('button', { name: 'Já guardei os códigos' }).click();
  const { credentials } = await cdp.send('WebAuthn.getCredentials', { authenticatorId: id });
  expect(credentials).toHaveLength(1);

  // A sensitive action after the verification window: the dialog asks for the passkey.
  const dialogo = await trocarSenhaSemVerificacaoRecente(page, simulador, 'OutraSenha2027');
  await expect(dialogo.getByText('Esta ação é sensível. Confirme com a sua chave de acesso para continuar.')).toBeVisible();
  await dialogo.getByRole('button', { name: 'Confirmar' }).click();
  await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
  const usada = (await cdp.send('WebAuthn.getCredentials', { authenticatorId: id })).credentials[0]!;
  expect(usada.signCount).toBeGreaterThan(credentials[0]!.signCount);

  // Revoke: now the passkey itself gives the ticket, no e-mail involved.
  const emailsAntes = (await simulador.emails(ANA.email)).length;
  await noPerfil(page, simulador, 'OutraSenha2027');
  await expect(page.getByText(/Cadastrada em .+\. Último uso: (?!nunca)/)).toBeVisible();
  await page.getByRole('button', { name: 'Renomear' }).click();
  await page.getByLabel('Novo nome da chave').fill('Notebook da Ana');
  await page.getByRole('button', { name: 'Salvar' }).click();
  await expect(page.getByText('Notebook da Ana')).toBeVisible();
  await page.getByRole('button', { name: 'Revogar' }).click();
  await expect(page.getByText('Chave de acesso revogada.')).toBeVisible();
  await expect(page.getByText('Nenhuma chave de acesso cadastrada.')).toBeVisible();
  // The only new e-mail is the sign-in code.
  expect((await simulador.emails(ANA.email)).length).toBe(emailsAntes + 1);
});
