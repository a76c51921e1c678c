// Meta's web SDK and login pop-up, faked through Playwright routes on Meta's real addresses: the SDK
// opens the pop-up, the pop-up posts the embedded signup's messages to its opener and hands the SDK
// its answer, as Meta's pages do.
import type { Page } from '@playwright/test';

const SDK = `(() => {
  let callback = null;
  window.addEventListener('message', (e) => {
    if (e.origin !== 'https://www.facebook.com' || !e.data || e.data.loginFalso === undefined || !callback) return;
    const cb = callback;
    callback = null;
    cb(e.data.loginFalso ? { authResponse: { code: e.data.loginFalso } } : { authResponse: null, status: 'unknown' });
  });
  window.FB = {
    init(opcoes) { window.__fbInit = opcoes; },
    login(cb, opcoes) {
      window.__fbLogin = opcoes;
      callback = cb;
      const janela = window.open('https://www.facebook.com/v26.0/dialog/oauth?config_id=' + encodeURIComponent(opcoes.config_id), 'login-da-meta', 'width=480,height=640');
      // A blocked pop-up ends the login without an answer, as Meta's SDK reports it.
      if (!janela) { callback = null; cb({ authResponse: null, status: 'unknown' }); }
    },
  };
  window.fbAsyncInit && window.fbAsyncInit();
})();`;

/** The pop-up: a code chosen by the test ("ok", "falha-token", …) or a cancel. */
const LOGIN = `<!doctype html><html lang="pt-BR"><meta charset="utf-8"><title>Login da Meta (teste)</title>
<body><h1>Meta</h1><label>Código <input id="codigo" value="ok"></label>
<button id="concluir">Concluir</button><button id="cancelar">Cancelar</button>
<script>
const enviar = (m) => window.opener.postMessage(m, '*');
document.getElementById('concluir').onclick = () => {
  enviar(JSON.stringify({ type: 'WA_EMBEDDED_SIGNUP', event: 'FINISH', data: { waba_id: 'waba-e2e', phone_number_id: 'pn-e2e', business_id: 'bm-e2e', current_step: 'DONE' } }));
  enviar({ loginFalso: document.getElementById('codigo').value });
  window.close();
};
document.getElementById('cancelar').onclick = () => {
  enviar({ type: 'WA_EMBEDDED_SIGNUP', event: 'CANCEL', data: { current_step: 'PHONE_NUMBER_SETUP' } });
  enviar({ loginFalso: '' });
  window.close();
};
</script></body></html>`;

/** Serves the fake SDK and login page for this page's context (pop-ups included). */
export async function fingirMeta(page: Page): Promise<void> {
  await page.context().route('https://connect.facebook.net/en_US/sdk.js', (r) => r.fulfill({ contentType: 'text/javascript', headers: { 'Access-Control-Allow-Origin': '*' }, body: SDK }));
  await page.context().route('https://www.facebook.com/**', (r) => r.fulfill({ contentType: 'text/html', body: LOGIN }));
}
