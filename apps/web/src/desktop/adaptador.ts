import * as z from 'zod/mini';
import { ControladorDeAtualizacao } from './atualizador';
import { AutomacaoDeAtualizacao } from './automatico';
import { chamar, esquemaDaInfo } from './comandos';
import { interceptarAncoras } from './downloads';
import { abrirLink } from './links';
import { esquemaDoStatus } from './estadoDaAtualizacao';
import { dentroDoShell, ouvirEventoDoShell, ponte } from './shell';

/** Whether the page runs inside the desktop shell; the one question other folders ask of it. */
export { dentroDoShell };

export interface PonteDesktop {
  isDesktop: true;
  platform: string;
  versions: { app: string };
  updater: ControladorDeAtualizacao;
}

declare global {
  interface Window {
    vorlaneDesktop?: PonteDesktop;
    vorlaneConexaoWhatsApp?: (url: string) => Promise<unknown>;
  }
}

export interface AtualizacaoDaPagina {
  controlador: ControladorDeAtualizacao;
  automacao: AutomacaoDeAtualizacao;
}

let atualizacao: AtualizacaoDaPagina | null = null;

/** The page's update controller and deadline, present only inside the shell. */
export function atualizacaoDaPagina(): AtualizacaoDaPagina | null {
  return atualizacao;
}

function definirGlobal(nome: string, valor: unknown, gravavel = true) {
  Object.defineProperty(window, nome, { value: valor, writable: gravavel, configurable: true });
}

function substituirNotification(): () => void {
  const original = Object.getOwnPropertyDescriptor(window, 'Notification');
  class NotificacaoDoShell {
    static permission: NotificationPermission = 'default';
    static async requestPermission(): Promise<NotificationPermission> {
      const permitida = await chamar('pedir_notificacao', z.boolean()).catch(() => false);
      NotificacaoDoShell.permission = permitida ? 'granted' : 'denied';
      return NotificacaoDoShell.permission;
    }
    readonly title: string;
    readonly body: string;
    constructor(title: string, options?: NotificationOptions) {
      this.title = String(title);
      this.body = options?.body ?? '';
      chamar('notificar', z.unknown(), { titulo: this.title, corpo: this.body }).catch(() => undefined);
    }
    close() {}
    addEventListener() {}
    removeEventListener() {}
  }
  definirGlobal('Notification', NotificacaoDoShell);
  chamar('notificacao_permitida', z.boolean()).then(
    (permitida) => {
      if (permitida) NotificacaoDoShell.permission = 'granted';
    },
    () => undefined,
  );
  return () => {
    if (original) Object.defineProperty(window, 'Notification', original);
    else delete (window as { Notification?: unknown }).Notification;
  };
}

function substituirClipboard(): () => void {
  const writeText = (texto: string) => chamar('copiar_texto', z.null(), { texto: String(texto) });
  const existente = navigator.clipboard as Clipboard | undefined;
  if (existente) {
    const original = Object.getOwnPropertyDescriptor(existente, 'writeText');
    Object.defineProperty(existente, 'writeText', { value: writeText, writable: true, configurable: true });
    return () => {
      if (original) Object.defineProperty(existente, 'writeText', original);
      else delete (existente as { writeText?: unknown }).writeText;
    };
  }
  Object.defineProperty(navigator, 'clipboard', { value: { writeText }, writable: true, configurable: true });
  return () => {
    delete (navigator as { clipboard?: unknown }).clipboard;
  };
}

function substituirOpen(): () => void {
  const original = window.open;
  window.open = (endereco?: string | URL) => {
    if (typeof endereco === 'string' && endereco) abrirLink(endereco);
    return null;
  };
  return () => {
    window.open = original;
  };
}

function iniciarAtualizacao(): () => void {
  const controlador = new ControladorDeAtualizacao();
  const pararEvento = ouvirEventoDoShell('vorlane://atualizacao', esquemaDoStatus, (status) => controlador.receberStatus(status));
  const publicar = (platform: string, versao: string) =>
    definirGlobal('vorlaneDesktop', {
      isDesktop: true,
      platform,
      versions: { app: versao },
      updater: controlador,
    } satisfies PonteDesktop);
  publicar(navigator.userAgent.includes('Windows') ? 'windows' : 'desconhecida', controlador.atual().currentVersion);
  chamar('info_do_app', esquemaDaInfo).then(
    (info) => {
      const versao = info.versao ?? controlador.atual().currentVersion;
      controlador.definirVersaoAtual(versao);
      publicar(info.plataforma ?? 'desconhecida', versao);
    },
    () => console.warn('[vorlane] info_do_app falhou; a ponte segue publicada'),
  );
  const automacao = new AutomacaoDeAtualizacao(controlador);
  automacao.iniciar();
  atualizacao = { controlador, automacao };
  controlador.check().catch(() => console.warn('[vorlane] verificação inicial de atualização falhou'));
  return () => {
    pararEvento();
    automacao.parar();
    controlador.parar();
    atualizacao = null;
    delete window.vorlaneDesktop;
  };
}

/**
 * Runs once, before the first render, and only inside the shell: the browser
 * facilities that must go through shell commands are replaced. Answers the undo.
 */
export function instalarAdaptador(): () => void {
  if (!dentroDoShell()) return () => undefined;
  const desfazer = [
    substituirNotification(),
    substituirClipboard(),
    substituirOpen(),
    interceptarAncoras(),
    (() => {
      definirGlobal('vorlaneConexaoWhatsApp', (url: string) => chamar('abrir_conexao_whatsapp', z.unknown(), { url }), false);
      return () => delete window.vorlaneConexaoWhatsApp;
    })(),
    iniciarAtualizacao(),
  ];
  return () => desfazer.reverse().forEach((f) => f());
}

/** The WhatsApp connection window went away (its payload is not read). Nothing happens outside the shell. */
export function aoFecharConexaoWhatsApp(tratador: () => void): () => void {
  return ouvirEventoDoShell('vorlane://conexao-whatsapp', z.unknown(), tratador);
}

let primeiraPinturaAvisada = false;

/** For the start-up benchmark: the first screen has been painted (said once per page). */
export function avisarPrimeiraPintura(carga: () => unknown = () => ({})): void {
  if (primeiraPinturaAvisada) return;
  primeiraPinturaAvisada = true;
  requestAnimationFrame(() => {
    void ponte()?.emit('pagina://primeira-pintura', carga())?.catch(() => undefined);
  });
}
