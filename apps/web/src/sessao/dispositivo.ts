const CHAVE = 'vorlane.device.id';

function novoIdentificador(): string {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  return `dev-${Math.random().toString(36).slice(2)}${Date.now().toString(36)}`;
}

/** This browser profile's identifier; null when storage refuses (then none is sent). */
export function idDoDispositivo(): string | null {
  try {
    let id = localStorage.getItem(CHAVE);
    if (!id) {
      id = novoIdentificador();
      localStorage.setItem(CHAVE, id);
    }
    return id;
  } catch {
    return null;
  }
}
