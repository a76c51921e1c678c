// The page's side of attention signals: preferences, window state, permission, sound, and the
// system notification (the desktop adapter turns `Notification` into `notificar` inside the shell).
import { chavesDePreferencia, lerPreferencia } from '../lib/preferencias';
import type { Ambiente, NotificacaoDoSistema } from './atencao';
import { cortarEmBytes, LIMITE_DO_CORPO, LIMITE_DO_TITULO, preferenciaDeNotificacao, type Permissao } from './regras';
import { somLigado, tocarSomDeAviso } from '../ui/sons';

const Notificacao = (): typeof Notification | undefined => (globalThis as { Notification?: typeof Notification }).Notification;

export function permissaoAtual(): Permissao {
  return Notificacao()?.permission ?? 'indisponivel';
}

/** Throws when the system refuses it at once; later refusals are the system's silence. */
export function notificarNoSistema({ titulo, corpo, tag }: NotificacaoDoSistema): void {
  const Construtor = Notificacao();
  if (!Construtor) throw new Error('sem notificações');
  new Construtor(cortarEmBytes(titulo, LIMITE_DO_TITULO), { body: cortarEmBytes(corpo, LIMITE_DO_CORPO), tag });
}

export const ambienteDaPagina: Ambiente = {
  preferencia: () => preferenciaDeNotificacao(lerPreferencia(chavesDePreferencia.notificacoes)),
  somLigado: () => somLigado(lerPreferencia(chavesDePreferencia.som)),
  janela: () => ({ visivel: document.visibilityState === 'visible', focada: document.hasFocus() }),
  permissao: permissaoAtual,
  tocar: () => tocarSomDeAviso(lerPreferencia(chavesDePreferencia.somDeNotificacao)),
  notificar: (n) => {
    try {
      notificarNoSistema(n);
    } catch {
      // A refused desktop notification is ignored; the card still shows.
    }
  },
};

export const NOTIFICACAO_DE_TESTE: NotificacaoDoSistema = {
  titulo: 'VORLANE · teste',
  corpo: 'Exemplo de aviso. Nenhuma mensagem foi enviada.',
  tag: 'vorlane-teste-de-aviso',
};
const ESPERA_PELA_PERMISSAO_MS = 60_000;

/** "Testar notificação": asks permission when not yet decided, then shows the test notification. */
export async function testarNotificacao(): Promise<string> {
  const Construtor = Notificacao();
  let permissao = Construtor?.permission ?? 'denied';
  if (Construtor && permissao === 'default') {
    try {
      permissao = await Promise.race([
        Construtor.requestPermission(),
        new Promise<never>((_, falhar) => setTimeout(() => falhar(new Error('sem resposta')), ESPERA_PELA_PERMISSAO_MS)),
      ]);
    } catch {
      return 'O navegador não respondeu ao pedido de permissão.';
    }
  }
  if (permissao !== 'granted') return 'O navegador não autorizou o aviso, então nada foi exibido.';
  try {
    notificarNoSistema(NOTIFICACAO_DE_TESTE);
  } catch {
    return 'O sistema recusou a exibição do aviso.';
  }
  return 'Aviso de teste enviado ao sistema.';
}
