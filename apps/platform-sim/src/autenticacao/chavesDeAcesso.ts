// Passkeys: WebAuthn ceremonies checked for real (signatures against the registered public keys,
// challenge, origin and relying party), plus the recovery codes that come with them.
import {
  generateAuthenticationOptions,
  generateRegistrationOptions,
  verifyAuthenticationResponse,
  verifyRegistrationResponse,
  type AuthenticationResponseJSON,
  type AuthenticatorTransportFuture,
  type RegistrationResponseJSON,
  type WebAuthnCredential,
} from '@simplewebauthn/server';
import { randomInt } from 'node:crypto';
import { z } from 'zod';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import { talvez } from '../http/validar.js';
import { hash, novoId } from '../segredos.js';

const VALIDADE_DA_CERIMONIA_MS = 5 * 60_000;
const QUANTIDADE_DE_CODIGOS = 10;
const LIMITE_DO_APELIDO = 60;

/** A new passkey: the ceremony's challenge, the authenticator's answer, an optional name. */
export const RegistroDeChave = z.object({ apelido: talvez, challengeId: talvez, resposta: z.unknown().optional() });
const NOME_DA_CHAVE = `O nome precisa ter de 1 a ${LIMITE_DO_APELIDO} caracteres.`;
export const NovoApelido = z.object({
  apelido: z.string({ error: NOME_DA_CHAVE }).trim().min(1, { error: NOME_DA_CHAVE }).max(LIMITE_DO_APELIDO, { error: NOME_DA_CHAVE }),
});

interface Chave {
  id: string;
  contaId: string;
  rpID: string;
  publicKey: WebAuthnCredential['publicKey'];
  counter: number;
  transports: AuthenticatorTransportFuture[];
  apelido: string;
  criadaEm: number;
  ultimoUsoEm: number | null;
}

interface Cerimonia {
  tipo: 'registro' | 'autenticacao';
  contaId: string;
  sessaoId: string;
  challenge: string;
  rpID: string;
  origem: string;
  expiraEm: number;
}

/** The signed-in person: ceremonies belong to the session that opened them. */
export interface Titular {
  conta: { id: string; email: string; name: string };
  sessao: { id: string };
}

/** A new ceremony also needs the page origin the browser reported: it names the relying party. */
export interface Solicitante extends Titular {
  origem: string | null;
}

/**
 * A passkey belongs to the site (relying party) it was made on: an http(s) page's host name. A
 * custom-scheme page such as the desktop shell's has none, so it never meets a passkey.
 */
function parteConfiante(origem: string | null): { rpID: string; origem: string } | null {
  if (!origem) return null;
  try {
    const url = new URL(origem);
    return url.protocol === 'https:' || url.protocol === 'http:' ? { rpID: url.hostname, origem: url.origin } : null;
  } catch {
    return null;
  }
}

const indisponivel = () =>
  new ErroApi(409, 'Chaves de acesso não estão disponíveis neste endereço.', 'CHAVE_DE_ACESSO_INDISPONIVEL');
const falhaNaChave = () => invalido('Não foi possível confirmar com a chave de acesso.', 'CHAVE_DE_ACESSO_INVALIDA');

function novoCodigo(): string {
  const letras = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
  const bloco = () => Array.from({ length: 4 }, () => letras[randomInt(letras.length)]).join('');
  return `${bloco()}-${bloco()}`;
}

export class ChavesDeAcesso {
  private readonly chaves = new Map<string, Chave>();
  private readonly cerimonias = new Map<string, Cerimonia>();
  /** Hashes of each account's unused recovery codes. */
  private readonly codigos = new Map<string, Set<string>>();

  constructor(private readonly agora: () => number) {}

  private daConta(contaId: string, rpID?: string): Chave[] {
    return [...this.chaves.values()].filter((c) => c.contaId === contaId && (rpID === undefined || c.rpID === rpID));
  }

  listar(contaId: string) {
    return {
      passkeys: this.daConta(contaId).map((c) => ({
        id: c.id,
        nickname: c.apelido,
        createdAt: new Date(c.criadaEm).toISOString(),
        lastUsedAt: c.ultimoUsoEm === null ? null : new Date(c.ultimoUsoEm).toISOString(),
      })),
      codigosDisponiveis: this.codigos.get(contaId)?.size ?? 0,
      politica: { aviso: null },
    };
  }

  private abrir(quem: Titular, tipo: Cerimonia['tipo'], rp: { rpID: string; origem: string }, challenge: string): string {
    const id = novoId('cerimonia');
    this.cerimonias.set(id, {
      tipo,
      contaId: quem.conta.id,
      sessaoId: quem.sessao.id,
      challenge,
      ...rp,
      expiraEm: this.agora() + VALIDADE_DA_CERIMONIA_MS,
    });
    return id;
  }

  /** One use only, and only by the session that opened it. */
  private fechar(quem: Titular, id: unknown, tipo: Cerimonia['tipo']): Cerimonia | null {
    const cerimonia = typeof id === 'string' ? this.cerimonias.get(id) : undefined;
    if (!cerimonia) return null;
    this.cerimonias.delete(id as string);
    const valida = cerimonia.tipo === tipo && cerimonia.sessaoId === quem.sessao.id && cerimonia.expiraEm > this.agora();
    return valida ? cerimonia : null;
  }

  /** Request options for the keys this origin can use, or null when there are none. */
  async opcoesDeAutenticacao(quem: Solicitante) {
    const rp = parteConfiante(quem.origem);
    const chaves = rp ? this.daConta(quem.conta.id, rp.rpID) : [];
    if (!rp || chaves.length === 0) return null;
    const opcoes = await generateAuthenticationOptions({
      rpID: rp.rpID,
      allowCredentials: chaves.map((c) => ({ id: c.id, transports: c.transports })),
      userVerification: 'preferred',
    });
    return { challengeId: this.abrir(quem, 'autenticacao', rp, opcoes.challenge), opcoes };
  }

  /** Checks an assertion; throws the 422 answer when anything about it is wrong. */
  async conferirAutenticacao(quem: Titular, challengeId: unknown, resposta: unknown): Promise<void> {
    const cerimonia = this.fechar(quem, challengeId, 'autenticacao');
    const credencial = resposta as AuthenticationResponseJSON | null;
    const chave = typeof credencial?.id === 'string' ? this.chaves.get(credencial.id) : undefined;
    if (!cerimonia || !chave || chave.contaId !== quem.conta.id || chave.rpID !== cerimonia.rpID) throw falhaNaChave();
    const resultado = await verifyAuthenticationResponse({
      response: credencial!,
      expectedChallenge: cerimonia.challenge,
      expectedOrigin: cerimonia.origem,
      expectedRPID: cerimonia.rpID,
      credential: { id: chave.id, publicKey: chave.publicKey, counter: chave.counter, transports: chave.transports },
      requireUserVerification: false,
    }).catch(() => ({ verified: false as const, authenticationInfo: undefined }));
    if (!resultado.verified) throw falhaNaChave();
    chave.counter = resultado.authenticationInfo.newCounter;
    chave.ultimoUsoEm = this.agora();
  }

  async opcoesDeRegistro(quem: Solicitante) {
    const rp = parteConfiante(quem.origem);
    if (!rp) throw indisponivel();
    const opcoes = await generateRegistrationOptions({
      rpName: 'Vorlane',
      rpID: rp.rpID,
      userName: quem.conta.email,
      userDisplayName: quem.conta.name,
      userID: new TextEncoder().encode(quem.conta.id),
      attestationType: 'none',
      excludeCredentials: this.daConta(quem.conta.id, rp.rpID).map((c) => ({ id: c.id, transports: c.transports })),
      authenticatorSelection: { residentKey: 'preferred', userVerification: 'preferred' },
    });
    return { challengeId: this.abrir(quem, 'registro', rp, opcoes.challenge), opcoes };
  }

  /** Keeps a new key; the account's first key comes with its recovery codes. */
  async registrar(quem: Titular, corpo: z.infer<typeof RegistroDeChave>) {
    const apelido = corpo.apelido?.trim().slice(0, LIMITE_DO_APELIDO) ?? '';
    const cerimonia = this.fechar(quem, corpo.challengeId, 'registro');
    if (!cerimonia) throw falhaNaChave();
    const resultado = await verifyRegistrationResponse({
      response: corpo.resposta as RegistrationResponseJSON,
      expectedChallenge: cerimonia.challenge,
      expectedOrigin: cerimonia.origem,
      expectedRPID: cerimonia.rpID,
      requireUserVerification: false,
    }).catch(() => ({ verified: false as const, registrationInfo: undefined }));
    if (!resultado.verified) throw falhaNaChave();
    const { credential } = resultado.registrationInfo;
    if (this.chaves.has(credential.id)) throw invalido('Esta chave de acesso já está cadastrada.', 'CHAVE_DE_ACESSO_REPETIDA');
    this.chaves.set(credential.id, {
      id: credential.id,
      contaId: quem.conta.id,
      rpID: cerimonia.rpID,
      publicKey: credential.publicKey,
      counter: credential.counter,
      transports: credential.transports ?? [],
      apelido: apelido || 'Chave de acesso',
      criadaEm: this.agora(),
      ultimoUsoEm: null,
    });
    return this.codigos.get(quem.conta.id)?.size ? {} : { codigosDeRecuperacao: this.gerarCodigos(quem.conta.id) };
  }

  private propria(contaId: string, id: string): Chave {
    const chave = this.chaves.get(id);
    if (!chave || chave.contaId !== contaId) throw naoEncontrado('Chave de acesso não encontrada.');
    return chave;
  }

  renomear(contaId: string, id: string, apelido: string): void {
    this.propria(contaId, id).apelido = apelido;
  }

  revogar(contaId: string, id: string): void {
    this.chaves.delete(this.propria(contaId, id).id);
  }

  /** New codes replace the old ones, which stop working. */
  gerarCodigos(contaId: string): string[] {
    const codigos = Array.from({ length: QUANTIDADE_DE_CODIGOS }, novoCodigo);
    this.codigos.set(contaId, new Set(codigos.map(hash)));
    return codigos;
  }
}
