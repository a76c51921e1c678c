// Attention notices reach the system's notification service while the window sits in the tray.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { Sessao, ate, entrar, esperar, janelasVisiveis, janelaVisivel, simulador, wmctrl } from './apoio.ts';

interface Notificacao {
  resumo: string;
  corpo: string;
}

/** Every Notify call on the session bus, as the notification daemon receives it. */
function vigiarNotificacoes(): { vistas: () => Notificacao[]; parar: () => void } {
  const monitor = spawn('dbus-monitor', ['--session', "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"]);
  let texto = '';
  monitor.stdout.on('data', (d) => (texto += d));
  // Each call's arguments: app name, replaced id, icon, summary, body, then the actions array.
  const vistas = () =>
    texto
      .split(/^method call /m)
      .slice(1)
      .filter((chamada) => chamada.includes('array ['))
      .map((chamada) => [...chamada.split('array [')[0]!.matchAll(/^\s+string "((?:[^"\\]|\\.)*)"$/gm)].map((m) => m[1]!))
      .map(([, , resumo = '', corpo = '']) => ({ resumo, corpo }));
  return { vistas, parar: () => monitor.kill() };
}

async function aviso(titulo: string): Promise<void> {
  await simulador.gancho('/__test/avisos', { origem: 'transferencia', conversationId: 'conv-7', titulo });
}

// The preference as the settings screen writes it; the event tells the page's cache.
const preferir = (s: Sessao, valor: string) =>
  s.executar(
    `localStorage.setItem('vorlane.pref.app.notifications', arguments[0]);
     window.dispatchEvent(new StorageEvent('storage', { key: 'vorlane.pref.app.notifications' }));`,
    valor,
  );

test('com a janela na bandeja, um aviso chega ao serviço de notificações com a origem e o título; com "Nunca", nada', async () => {
  await simulador.reiniciar();
  const monitor = vigiarNotificacoes();
  const s = await Sessao.abrir();
  try {
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    await janelaVisivel();
    await wmctrl('-c', 'Vorlane');
    await ate(async () => (await janelasVisiveis()).length === 0, 'janela escondida');

    // A notice published before the page's stream opens reaches nobody, and would prove nothing.
    await ate(async () => (await simulador.streamsAbertos()) > 0, 'tempo real aberto');
    await preferir(s, 'never');
    await aviso('Aviso com Nunca escolhido');
    // The stream is ordered: once the next notice is shown, this one was received and passed over.
    await esperar(3_000);
    await preferir(s, 'background');
    await aviso('Eduardo foi transferido para você');
    await ate(async () => monitor.vistas().some((n) => n.corpo === 'Eduardo foi transferido para você'), 'notificação do sistema');

    const doAviso = monitor.vistas().filter((n) => n.resumo === 'Transferência');
    assert.deepEqual(doAviso, [{ resumo: 'Transferência', corpo: 'Eduardo foi transferido para você' }]);
  } finally {
    monitor.parar();
    await s.fechar();
  }
});
