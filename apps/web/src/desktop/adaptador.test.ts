import { afterEach, describe, expect, it, vi } from 'vitest';
import { instalarPonteFalsa } from './ponteFalsa';
import { toastsAtuais } from '../ui/toasts';
import { instalarAdaptador } from './adaptador';
import { cofre } from './cofre';
import { janela } from './janela';

let desfazer: () => void = () => undefined;
afterEach(() => desfazer());

const esperar = () => new Promise((r) => setTimeout(r, 0));

function clicarAncora(atributos: Record<string, string>) {
  const a = document.createElement('a');
  Object.entries(atributos).forEach(([k, v]) => a.setAttribute(k, v));
  document.body.appendChild(a);
  const evento = new MouseEvent('click', { bubbles: true, cancelable: true, button: 0 });
  a.dispatchEvent(evento);
  a.remove();
  return evento.defaultPrevented;
}

describe('outside the shell', () => {
  it('leaves the browser facilities alone and keeps the vault in session storage', async () => {
    const open = window.open;
    const clipboard = navigator.clipboard;
    const notification = (window as { Notification?: unknown }).Notification;
    desfazer = instalarAdaptador();
    expect(window.open).toBe(open);
    expect(navigator.clipboard).toBe(clipboard);
    expect((window as { Notification?: unknown }).Notification).toBe(notification);
    expect(window.vorlaneDesktop).toBeUndefined();
    expect(window.vorlaneConexaoWhatsApp).toBeUndefined();
    expect(clicarAncora({ href: 'https://vorlane.com.br' })).toBe(false);

    expect(await cofre.disponivel()).toBe(false);
    expect(await cofre.gravar('r-1')).toBe(false);
    expect(sessionStorage.getItem('vorlane_refresh_token')).toBe('r-1');
    expect(await cofre.ler()).toBe('r-1');
    await cofre.limpar();
    expect(sessionStorage.getItem('vorlane_refresh_token')).toBeNull();

    await janela.enterWorkspace();
    expect(await janela.isMaximized()).toBe(false);
  });
});

describe('inside the shell', () => {
  it('sends notifications, copies and opens addresses through shell commands', async () => {
    const ponte = instalarPonteFalsa({
      notificacao_permitida: () => true,
      copiar_texto: ({ texto }) => {
        if (String(texto).length > 5) throw 'texto grande demais para copiar';
        return null;
      },
    });
    desfazer = instalarAdaptador();
    await vi.waitFor(() => expect(Notification.permission).toBe('granted'));
    const n = new Notification('Nova mensagem', { body: 'Cliente: olá', tag: 'x' });
    expect(n.body).toBe('Cliente: olá');
    await expect(navigator.clipboard.writeText('curto')).resolves.toBeNull();
    await expect(navigator.clipboard.writeText('longo demais')).rejects.toBe('texto grande demais para copiar');
    expect(window.open('http://vorlane.com.br')).toBeNull();
    expect(window.open('https://impressora.local/x')).toBeNull();
    expect(window.open('https://vorlane.com.br/ajuda')).toBeNull();
    await esperar();
    const feitas = ponte.chamadas.filter((c) => ['notificar', 'copiar_texto', 'abrir_link'].includes(c.comando));
    expect(feitas).toEqual([
      { comando: 'notificar', args: { titulo: 'Nova mensagem', corpo: 'Cliente: olá' } },
      { comando: 'copiar_texto', args: { texto: 'curto' } },
      { comando: 'copiar_texto', args: { texto: 'longo demais' } },
      { comando: 'abrir_link', args: { url: 'https://vorlane.com.br/ajuda' } },
    ]);
  });

  it('saves page downloads through the native dialog and opens web links outside', async () => {
    const ponte = instalarPonteFalsa({ salvar_arquivo: () => true });
    desfazer = instalarAdaptador();
    const url = URL.createObjectURL(new Blob(['olá']));
    expect(clicarAncora({ href: url, download: 'nota.txt' })).toBe(true);
    URL.revokeObjectURL(url);
    expect(clicarAncora({ href: 'DATA:text/plain;base64,b2k=', download: '' })).toBe(true);
    expect(clicarAncora({ href: 'https://vorlane.com.br/relatorio.pdf', download: 'r.pdf' })).toBe(true);
    expect(clicarAncora({ href: '/onboarding/app/inbox' })).toBe(false);
    const programatico = document.createElement('a');
    programatico.href = 'mailto:suporte@vorlane.com.br';
    programatico.click();
    await vi.waitFor(() => expect(ponte.nomes().filter((n) => n === 'salvar_arquivo')).toHaveLength(2));
    const feitas = ponte.chamadas.filter((c) => ['salvar_arquivo', 'abrir_link'].includes(c.comando));
    expect(feitas).toEqual(
      expect.arrayContaining([
        { comando: 'salvar_arquivo', args: { nome: 'nota.txt', conteudoBase64: btoa(String.fromCharCode(...new TextEncoder().encode('olá'))) } },
        { comando: 'salvar_arquivo', args: { nome: 'arquivo', conteudoBase64: 'b2k=' } },
        { comando: 'abrir_link', args: { url: 'https://vorlane.com.br/relatorio.pdf' } },
        { comando: 'abrir_link', args: { url: 'mailto:suporte@vorlane.com.br' } },
      ]),
    );
    expect(feitas).toHaveLength(4);
  });

  it.each([
    ['a refusal shows the shell sentence', () => Promise.reject('destino inválido'), ['destino inválido']],
    ['a cancelled dialog stays silent', () => false, []],
  ])('%s', async (_caso, resposta, toasts) => {
    instalarPonteFalsa({ salvar_arquivo: resposta });
    desfazer = instalarAdaptador();
    const antes = toastsAtuais().length;
    clicarAncora({ href: 'data:,oi', download: 'a.txt' });
    await new Promise((r) => setTimeout(r, 20));
    expect(toastsAtuais().slice(antes).map((t) => t.titulo)).toEqual(toasts);
  });

  it.each([
    ['secure_session_available', 'sim', () => cofre.disponivel(), false],
    ['secure_session_get', 42, () => cofre.ler(), null],
    ['secure_session_set', 'true', () => cofre.gravar('r-1'), false],
    ['janela|esta_maximizada', 1, () => janela.isMaximized(), false],
  ] as const)('a %s answer of the wrong shape (%j) reads as nothing', async (comando, resposta, ler, esperado) => {
    instalarPonteFalsa({ [comando]: () => resposta });
    await expect(ler()).resolves.toBe(esperado);
  });

  it('ignores a window event whose payload is not the shell\'s', async () => {
    const aviso = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const ponte = instalarPonteFalsa();
    const vistos: boolean[] = [];
    const parar = janela.onMaximizeChange((m) => vistos.push(m));
    ponte.emitir('vorlane://janela-redimensionada', { maximizada: 'sim' });
    ponte.emitir('vorlane://janela-redimensionada', { largura: 800, altura: 600, maximizada: true });
    parar();
    expect(vistos).toEqual([true]);
    expect(aviso).toHaveBeenCalledWith('[vorlane] evento vorlane://janela-redimensionada com conteúdo inválido; ignorado');
    aviso.mockRestore();
  });

  it('keeps the vault in the credential store, any failure reading as nothing', async () => {
    const ponte = instalarPonteFalsa({
      secure_session_available: () => true,
      secure_session_set: ({ valor }) => {
        if (valor === '') throw 'valor de sessão inválido';
        return true;
      },
      secure_session_get: () => Promise.reject('falhou'),
    });
    expect(await cofre.disponivel()).toBe(true);
    expect(await cofre.gravar('r-1')).toBe(true);
    expect(await cofre.gravar('')).toBe(false);
    expect(await cofre.ler()).toBeNull();
    await cofre.limpar();
    expect(ponte.nomes()).toEqual([
      'secure_session_available',
      'secure_session_set',
      'secure_session_set',
      'secure_session_get',
      'secure_session_clear',
    ]);
    expect(sessionStorage.length).toBe(0);
  });

  it.each([
    [false, ['janela|esta_maximizada', 'janela|definir_tamanho', 'janela|centralizar']],
    [true, ['janela|esta_maximizada']],
  ])('entering the workspace with the window maximised %s', async (maximizada, comandos) => {
    const ponte = instalarPonteFalsa({ 'janela|esta_maximizada': () => maximizada });
    await janela.enterWorkspace();
    expect(ponte.nomes()).toEqual(comandos);
    if (!maximizada) expect(ponte.chamadas[1]!.args).toEqual({ largura: '1560', altura: '1000' });
  });

  it('publishes the bridge object, replaced once the shell tells its identity', async () => {
    const ponte = instalarPonteFalsa({
      info_do_app: () => ({ versao: '0.1.1639', plataforma: 'linux', arquitetura: 'x86_64', motor: 'webkitgtk' }),
      verificar_atualizacao: () => ({ status: 'pensando', versao_atual: '0.1.1639', versao_disponivel: null, progresso: null, erro: null, etapa: null }),
    });
    desfazer = instalarAdaptador();
    const primeira = window.vorlaneDesktop;
    expect(primeira).toMatchObject({ isDesktop: true, platform: 'desconhecida', versions: { app: '0.0.0' } });
    await vi.waitFor(() => expect(window.vorlaneDesktop?.platform).toBe('linux'));
    expect(window.vorlaneDesktop).not.toBe(primeira);
    expect(window.vorlaneDesktop?.versions.app).toBe('0.1.1639');
    // A status word the client does not know reads as idle.
    await expect(window.vorlaneDesktop!.updater.getState()).resolves.toMatchObject({ status: 'idle' });
    await window.vorlaneConexaoWhatsApp!('https://www.facebook.com/dialog');
    expect(ponte.chamadas.at(-1)).toEqual({ comando: 'abrir_conexao_whatsapp', args: { url: 'https://www.facebook.com/dialog' } });
  });
});
