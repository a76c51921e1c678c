// E-mailed six-digit codes, one per challenge, with expiry and a cap on wrong tries.
import { randomInt } from 'node:crypto';
import type { Correio } from './correio.js';
import { type ErroApi, muitasTentativas } from '../http/erros.js';
import { hash, mesmoHash, novoId } from '../segredos.js';

const TENTATIVAS_POR_CODIGO = 5;

export type TipoDesafio = 'otp' | 'ativacao' | 'redefinicao' | 'verificacao-recente' | 'confirmacao';

export interface Desafio {
  id: string;
  tipo: TipoDesafio;
  contaId: string;
  /** Recent verification and passkey confirmation are bound to the session that asked. */
  sessaoId?: string;
  hashCodigo: string;
  expiraEm: number;
  enviadoEm: number;
  erros: number;
}

export class Desafios {
  private readonly abertos = new Map<string, Desafio>();

  constructor(
    private readonly correio: Correio,
    private readonly agora: () => number,
    private readonly validadeMs: number,
  ) {}

  emitir(conta: { id: string; email: string }, tipo: TipoDesafio, sessaoId?: string): Desafio {
    const codigo = String(randomInt(0, 1_000_000)).padStart(6, '0');
    const desafio: Desafio = {
      id: novoId('desafio'),
      tipo,
      contaId: conta.id,
      sessaoId,
      hashCodigo: hash(codigo),
      expiraEm: this.agora() + this.validadeMs,
      enviadoEm: this.agora(),
      erros: 0,
    };
    this.abertos.set(desafio.id, desafio);
    this.correio.enviar({
      para: conta.email,
      assunto: tipo === 'redefinicao' ? 'Código de recuperação de acesso' : 'Código de segurança da Vorlane',
      texto: `Seu código é ${codigo}. Ele vale por ${Math.round(this.validadeMs / 60_000)} minutos. Se não foi você, ignore esta mensagem.`,
      codigo,
    });
    return desafio;
  }

  /** Checks a code and retires the challenge; a wrong code counts, and too many burn it. */
  conferir(id: unknown, codigo: unknown, tipo: TipoDesafio, erro: () => ErroApi): Desafio {
    const desafio = this.obter(id);
    if (!desafio || desafio.tipo !== tipo || desafio.expiraEm <= this.agora()) throw erro();
    if (desafio.erros >= TENTATIVAS_POR_CODIGO) throw muitasTentativas();
    if (typeof codigo !== 'string' || !/^\d{6}$/.test(codigo) || !mesmoHash(hash(codigo), desafio.hashCodigo)) {
      desafio.erros += 1;
      throw erro();
    }
    this.abertos.delete(desafio.id);
    return desafio;
  }

  obter(id: unknown): Desafio | undefined {
    return typeof id === 'string' ? this.abertos.get(id) : undefined;
  }

  retirar(id: string): void {
    this.abertos.delete(id);
  }

  ultimo(contaId: string, tipo: TipoDesafio): Desafio | undefined {
    return [...this.abertos.values()].findLast((d) => d.contaId === contaId && d.tipo === tipo);
  }
}
