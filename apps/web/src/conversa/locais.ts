// Reactions, quotes and deletions: the platform has no operation for them, so they live on this
// device only, for the life of the page, and the screen says so.
import type { Mensagem } from '../conversas/api';
import { Ouvintes } from '../lib/ouvintes';

export const REACOES = ['👍', '❤️', '😂', '🙏', '🔥', '✅'] as const;

export interface Citacao {
  autor: string;
  conteudo: string;
}

export interface Local {
  reacao?: string;
  /** "mim": hidden here; "todos": shown as deleted here. */
  apagada?: 'mim' | 'todos';
  /** The message this one answered (keyed by the send key of the answer). */
  citacao?: Citacao;
  /** A message the platform marked failed whose retry went out as a new one. */
  reenviada?: true;
}

/** What this device's state of a message is kept under: the send key, which survives the id's replacement. */
export const chaveLocal = (m: Mensagem) => m.chaveDeEnvio ?? m.id;

class LocaisDaPagina {
  private porMensagem = new Map<string, Local>();
  private readonly ouvintes = new Ouvintes();
  private versao = 0;
  private dono: string | null = null;

  /** Another person on this page (a sign-out, a new sign-in) starts with nothing of the previous one. */
  paraPessoa(pessoa: string | null): void {
    if (pessoa === this.dono) return;
    this.dono = pessoa;
    if (this.porMensagem.size === 0) return;
    this.porMensagem = new Map();
    this.versao++;
    this.ouvintes.avisar();
  }

  ler = (chave: string): Local | undefined => this.porMensagem.get(chave);
  versaoAtual = () => this.versao;
  assinar = (f: () => void) => this.ouvintes.assinar(f);

  mudar(chave: string, mudanca: Partial<Local>): void {
    this.porMensagem = new Map(this.porMensagem).set(chave, { ...this.porMensagem.get(chave), ...mudanca });
    this.versao++;
    this.ouvintes.avisar();
  }

  /** The same reaction chosen again removes it. */
  reagir(chave: string, reacao: string): void {
    this.mudar(chave, { reacao: this.ler(chave)?.reacao === reacao ? undefined : reacao });
  }
}

export const locais = new LocaisDaPagina();
