// WebAuthn data crosses the API as JSON with binary fields in base64url without padding.
import { z } from 'zod';

export function deBase64Url(texto: string): ArrayBuffer {
  const b64 = texto.replace(/-/g, '+').replace(/_/g, '/').padEnd(Math.ceil(texto.length / 4) * 4, '=');
  return Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)).buffer;
}

export function paraBase64Url(dados: ArrayBuffer | ArrayBufferView | null): string | null {
  if (dados === null) return null;
  const bytes = dados instanceof ArrayBuffer ? new Uint8Array(dados) : new Uint8Array(dados.buffer, dados.byteOffset, dados.byteLength);
  let binario = '';
  bytes.forEach((b) => (binario += String.fromCharCode(b)));
  return btoa(binario).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

const credencial = z.object({ id: z.string(), type: z.literal('public-key'), transports: z.array(z.string()).optional() });

/** The platform's options for the authentication ceremony. */
export const esquemaDasOpcoesDeAutenticacao = z
  .object({ challenge: z.string().min(1), allowCredentials: z.array(credencial).optional() })
  .loose();
type OpcoesJson = z.infer<typeof esquemaDasOpcoesDeAutenticacao>;

/**
 * WebKitGTK may lack WebAuthn, a page served from a custom scheme (vorlane://app) cannot be a
 * relying party, and neither can an address typed as an IP: passkeys need the API, a secure
 * http(s) page and a host name.
 */
export function webauthnDisponivel(): boolean {
  if (typeof window === 'undefined' || !('PublicKeyCredential' in window) || !navigator.credentials) return false;
  const { protocol, hostname } = window.location;
  const ehIp = /^\d{1,3}(\.\d{1,3}){3}$/.test(hostname) || hostname.startsWith('[');
  return window.isSecureContext && (protocol === 'https:' || protocol === 'http:') && !ehIp;
}

function campos(cred: PublicKeyCredential) {
  return {
    id: cred.id,
    rawId: paraBase64Url(cred.rawId),
    type: cred.type,
    authenticatorAttachment: cred.authenticatorAttachment ?? null,
    clientExtensionResults: cred.getClientExtensionResults(),
  };
}

/** Runs the authentication ceremony and answers the credential in its JSON form. */
export async function autenticarComChave(opcoes: OpcoesJson): Promise<unknown> {
  const publicKey = {
    ...opcoes,
    challenge: deBase64Url(opcoes.challenge),
    allowCredentials: opcoes.allowCredentials?.map((c) => ({ ...c, id: deBase64Url(c.id) })),
  } as PublicKeyCredentialRequestOptions;
  const cred = (await navigator.credentials.get({ publicKey })) as PublicKeyCredential | null;
  if (!cred) throw new Error('cerimônia cancelada');
  const r = cred.response as AuthenticatorAssertionResponse;
  return {
    ...campos(cred),
    response: {
      clientDataJSON: paraBase64Url(r.clientDataJSON),
      authenticatorData: paraBase64Url(r.authenticatorData),
      signature: paraBase64Url(r.signature),
      userHandle: paraBase64Url(r.userHandle),
    },
  };
}

/** The platform's options for the registration ceremony. */
export const esquemaDasOpcoesDeCriacao = z
  .object({
    challenge: z.string().min(1),
    user: z.object({ id: z.string().min(1), name: z.string(), displayName: z.string() }),
    excludeCredentials: z.array(credencial).optional(),
  })
  .loose();
type OpcoesDeCriacaoJson = z.infer<typeof esquemaDasOpcoesDeCriacao>;

/** Runs the registration ceremony and answers the new credential in its JSON form. */
export async function criarChave(opcoes: OpcoesDeCriacaoJson): Promise<unknown> {
  const publicKey = {
    ...opcoes,
    challenge: deBase64Url(opcoes.challenge),
    user: { ...opcoes.user, id: deBase64Url(opcoes.user.id) },
    excludeCredentials: opcoes.excludeCredentials?.map((c) => ({ ...c, id: deBase64Url(c.id) })),
  } as PublicKeyCredentialCreationOptions;
  const cred = (await navigator.credentials.create({ publicKey })) as PublicKeyCredential | null;
  if (!cred) throw new Error('cerimônia cancelada');
  const r = cred.response as AuthenticatorAttestationResponse;
  return {
    ...campos(cred),
    response: {
      clientDataJSON: paraBase64Url(r.clientDataJSON),
      attestationObject: paraBase64Url(r.attestationObject),
      transports: r.getTransports?.() ?? [],
    },
  };
}

/** The person dismissed the system prompt (or it timed out). */
export const cerimoniaCancelada = (erro: unknown) =>
  erro instanceof DOMException && (erro.name === 'NotAllowedError' || erro.name === 'AbortError');
