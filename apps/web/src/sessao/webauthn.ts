// WebAuthn data crosses the API as JSON with binary fields in base64url without padding.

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

interface OpcoesJson {
  challenge: string;
  allowCredentials?: Array<{ id: string; type: 'public-key'; transports?: AuthenticatorTransport[] }>;
  [outro: string]: unknown;
}

export function webauthnDisponivel(): boolean {
  return typeof window !== 'undefined' && 'PublicKeyCredential' in window && !!navigator.credentials;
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
    id: cred.id,
    rawId: paraBase64Url(cred.rawId),
    type: cred.type,
    authenticatorAttachment: cred.authenticatorAttachment ?? null,
    clientExtensionResults: cred.getClientExtensionResults(),
    response: {
      clientDataJSON: paraBase64Url(r.clientDataJSON),
      authenticatorData: paraBase64Url(r.authenticatorData),
      signature: paraBase64Url(r.signature),
      userHandle: paraBase64Url(r.userHandle),
    },
  };
}
