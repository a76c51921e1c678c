import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { gravarPreferencia } from '../lib/preferencias';
import { mostrarToast } from './toasts';
import { esquecerAudio, prepararAudioNaPrimeiraInteracao, tocarSom, tocarSomDeAviso } from './sons';

/** A Web Audio stand-in that records what was scheduled. */
class ParametroFalso {
  value = 0.0001;
  eventos: [string, number, number][] = [];
  setValueAtTime = (v: number, t: number) => this.eventos.push(['set', v, t]);
  linearRampToValueAtTime = (v: number, t: number) => this.eventos.push(['linear', v, t]);
  exponentialRampToValueAtTime = (v: number, t: number) => this.eventos.push(['exp', v, t]);
  cancelScheduledValues = (t: number) => this.eventos.push(['cancel', 0, t]);
}
class NoFalso {
  connect = (destino: NoFalso) => destino;
}
class OsciladorFalso extends NoFalso {
  type = '';
  frequency = new ParametroFalso();
  paradas: number[] = [];
  onended: (() => void) | null = null;
  start = vi.fn();
  stop = (t: number) => this.paradas.push(t);
}
class GanhoFalso extends NoFalso {
  gain = new ParametroFalso();
}
let contextos: ContextoFalso[] = [];
class ContextoFalso {
  state: AudioContextState = 'running';
  currentTime = 10;
  destination = new NoFalso();
  osciladores: OsciladorFalso[] = [];
  ganhos: GanhoFalso[] = [];
  resume = vi.fn(async () => void (this.state = 'running'));
  constructor() {
    contextos.push(this);
  }
  createOscillator = () => (this.osciladores.push(new OsciladorFalso()), this.osciladores.at(-1)!);
  createGain = () => (this.ganhos.push(new GanhoFalso()), this.ganhos.at(-1)!);
}

const frequencias = (ctx: ContextoFalso) => ctx.osciladores.map((o) => o.frequency.eventos[0]![1]);

describe('sounds', () => {
  beforeEach(() => {
    contextos = [];
    esquecerAudio();
    vi.stubGlobal('AudioContext', ContextoFalso);
  });
  afterEach(() => esquecerAudio());

  it.each([
    ['notif1', [880, 1318.5]],
    ['notif2', [660]],
    ['notif3', [784, 987.8, 1174.7]],
    ['desconhecido', [880, 1318.5]],
  ])('%s plays its notes, each rising to 0.22 and stopped 20 ms after its length', (id, notas) => {
    expect(tocarSom(id)).toBe(true);
    const [ctx] = contextos;
    expect(frequencias(ctx!)).toEqual(notas);
    for (const g of ctx!.ganhos) expect(g.gain.eventos[1]).toEqual(['exp', 0.22, expect.closeTo(g.gain.eventos[0]![2] + 0.015)]);
  });

  it('a new sound silences the notes still playing', () => {
    tocarSom('notif2');
    const [ctx] = contextos;
    const [anterior] = ctx!.osciladores;
    tocarSom('notif1');
    expect(anterior!.paradas.at(-1)).toBeCloseTo(10.03);
    expect(ctx!.ganhos[0]!.gain.eventos.at(-1)).toEqual(['exp', 0.0001, expect.closeTo(10.02)]);
  });

  it('alerts within a second play once; one page-wide context serves alerts and 50 toast chimes', () => {
    tocarSomDeAviso('notif2', 1_000);
    tocarSomDeAviso('notif2', 1_900);
    tocarSomDeAviso('notif2', 2_000);
    for (let i = 0; i < 50; i++) mostrarToast({ tom: 'info', titulo: `Aviso ${i}` });
    expect(contextos).toHaveLength(1);
    const notas = frequencias(contextos[0]!);
    expect(notas.filter((f) => f === 660)).toHaveLength(52);
    const chime = contextos[0]!.osciladores.at(-1)!;
    expect(chime.frequency.eventos).toEqual([['set', 660, 10], ['linear', 880, expect.closeTo(10.08)]]);
  });

  it('sound "off" silences the toast chime', () => {
    gravarPreferencia('vorlane.pref.sound', 'off');
    mostrarToast({ tom: 'sucesso', titulo: 'Salvo' });
    expect(contextos.flatMap((c) => c.osciladores)).toEqual([]);
    gravarPreferencia('vorlane.pref.sound', null);
  });

  it('a context the browser holds back is resumed on the first gesture', () => {
    const desligar = prepararAudioNaPrimeiraInteracao();
    tocarSom('notif1');
    const [ctx] = contextos;
    ctx!.state = 'suspended';
    ctx!.resume.mockClear();
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'a' }));
    expect(ctx!.resume).toHaveBeenCalledTimes(1);
    desligar();
  });

  it('without Web Audio nothing plays and nothing breaks', () => {
    vi.stubGlobal('AudioContext', undefined);
    expect(tocarSom('notif1')).toBe(false);
    expect(() => mostrarToast({ tom: 'erro', titulo: 'Falhou' })).not.toThrow();
  });
});
