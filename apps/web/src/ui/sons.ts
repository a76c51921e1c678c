// The platform's synthesized sounds on one page-wide audio context. Browsers refuse to start a
// context before a user gesture, so it is resumed on the first pointer or key event.

/** "off" silences every sound; anything else, or nothing, means on. */
export const somLigado = (valor: string | null): boolean => valor !== 'off';

export type IdDoSom = 'notif1' | 'notif2' | 'notif3';
type Nota = readonly [frequencia: number, inicio: number, duracao: number];

export const SONS: Record<IdDoSom, { rotulo: string; notas: readonly Nota[] }> = {
  notif1: { rotulo: 'Alegre', notas: [[880, 0, 0.12], [1318.5, 0.1, 0.16]] },
  notif2: { rotulo: 'Suave', notas: [[660, 0, 0.22]] },
  notif3: { rotulo: 'Arpejo', notas: [[784, 0, 0.09], [987.8, 0.09, 0.09], [1174.7, 0.18, 0.16]] },
};

export const idDoSom = (valor: string | null): IdDoSom => (valor !== null && valor in SONS ? (valor as IdDoSom) : 'notif1');

const SILENCIO = 0.0001;
/** Sounds asked for closer together than this play once: a reconnection can bring dozens of notices. */
export const JANELA_DE_SOM_MS = 1_000;

let contexto: AudioContext | null = null;
let tocando: { ganho: GainNode; osc: OscillatorNode }[] = [];
let ultimoAviso = -Infinity;

function contextoDaPagina(): AudioContext | null {
  if (contexto) return contexto;
  const Construtor = globalThis.AudioContext as typeof AudioContext | undefined;
  if (!Construtor) return null;
  try {
    contexto = new Construtor();
  } catch {
    return null;
  }
  return contexto;
}

/** Resumes the page's context on the first gesture; inside the shell it may already run. */
export function prepararAudioNaPrimeiraInteracao(): () => void {
  const retomar = () => {
    const ctx = contextoDaPagina();
    if (!ctx || ctx.state === 'running') return desligar();
    void ctx.resume().then(desligar, () => undefined);
  };
  const eventos = ['pointerdown', 'keydown'] as const;
  const desligar = () => eventos.forEach((e) => window.removeEventListener(e, retomar, true));
  eventos.forEach((e) => window.addEventListener(e, retomar, true));
  return desligar;
}

function silenciarOQueToca(ctx: AudioContext) {
  const t = ctx.currentTime;
  for (const { ganho, osc } of tocando) {
    try {
      ganho.gain.cancelScheduledValues(t);
      ganho.gain.setValueAtTime(Math.max(ganho.gain.value, SILENCIO), t);
      ganho.gain.exponentialRampToValueAtTime(SILENCIO, t + 0.02);
      osc.stop(t + 0.03);
    } catch {
      // Already stopped.
    }
  }
  tocando = [];
}

function nota(ctx: AudioContext, [frequencia, inicio, duracao]: Nota) {
  const t = ctx.currentTime + inicio;
  const osc = ctx.createOscillator();
  const ganho = ctx.createGain();
  osc.type = 'sine';
  osc.frequency.setValueAtTime(frequencia, t);
  ganho.gain.setValueAtTime(SILENCIO, t);
  ganho.gain.exponentialRampToValueAtTime(0.22, t + 0.015);
  ganho.gain.exponentialRampToValueAtTime(SILENCIO, t + duracao);
  osc.connect(ganho).connect(ctx.destination);
  osc.start(t);
  osc.stop(t + duracao + 0.02);
  const item = { ganho, osc };
  tocando.push(item);
  osc.onended = () => (tocando = tocando.filter((x) => x !== item));
}

/** Plays a sound; false when this page cannot play it now (no audio, or not yet allowed). */
export function tocarSom(id: string | null): boolean {
  const ctx = contextoDaPagina();
  if (!ctx) return false;
  try {
    if (ctx.state === 'suspended') void ctx.resume().catch(() => undefined);
    silenciarOQueToca(ctx);
    for (const n of SONS[idDoSom(id)].notas) nota(ctx, n);
    return ctx.state === 'running';
  } catch {
    return false;
  }
}

/** The preview of the settings screen: a click is a gesture, so the context may start now. */
export async function ouvirSom(id: string): Promise<boolean> {
  const ctx = contextoDaPagina();
  if (!ctx) return false;
  try {
    if (ctx.state !== 'running') await ctx.resume();
  } catch {
    return false;
  }
  return tocarSom(id);
}

/** The sound of alerts and reminders, once per burst. */
export function tocarSomDeAviso(id: string | null, agora = Date.now()): void {
  if (agora - ultimoAviso < JANELA_DE_SOM_MS) return;
  ultimoAviso = agora;
  tocarSom(id);
}

/** The toast chime: one short glide, on the same context (one context per toast exhausts the browser's limit). */
export function tocarChime(): void {
  const ctx = contextoDaPagina();
  if (!ctx || ctx.state !== 'running') return;
  try {
    const t = ctx.currentTime;
    const osc = ctx.createOscillator();
    const ganho = ctx.createGain();
    osc.type = 'sine';
    osc.frequency.setValueAtTime(660, t);
    osc.frequency.linearRampToValueAtTime(880, t + 0.08);
    ganho.gain.setValueAtTime(SILENCIO, t);
    ganho.gain.exponentialRampToValueAtTime(0.06, t + 0.02);
    ganho.gain.exponentialRampToValueAtTime(SILENCIO, t + 0.22);
    osc.connect(ganho).connect(ctx.destination);
    osc.start(t);
    osc.stop(t + 0.24);
  } catch {
    // A failing sound is ignored.
  }
}

/** For tests: forget the page's context. */
export function esquecerAudio(): void {
  contexto = null;
  tocando = [];
  ultimoAviso = -Infinity;
}
