// WhatsApp's customer-service window: free text only within 24 hours of the customer's newest message.
export const JANELA_DE_ATENDIMENTO_MS = 86_400_000;

export type EstadoDaJanela =
  | { aberta: true; fechaEm: number }
  | { aberta: false }
  /** Only loaded messages could tell, and older pages may still hold a customer message. */
  | { aberta: null };

interface Entrada {
  /** The server's instant of the newest customer message (ms), null when it never wrote, undefined when unknown. */
  ultimaDoCliente: number | null | undefined;
  /** Instants (ms) of the customer's messages among those loaded. */
  doClienteCarregadas: readonly number[];
  temMaisAntigas: boolean;
  agora: number;
}

export function janelaDeAtendimento({ ultimaDoCliente, doClienteCarregadas, temMaisAntigas, agora }: Entrada): EstadoDaJanela {
  const carregada = doClienteCarregadas.length ? Math.max(...doClienteCarregadas) : null;
  if (ultimaDoCliente === undefined && carregada === null && temMaisAntigas) return { aberta: null };
  // The server's instant may predate a customer message already loaded (an event patched the row late).
  const ultima = ultimaDoCliente == null ? carregada : carregada === null ? ultimaDoCliente : Math.max(ultimaDoCliente, carregada);
  if (ultima === null) return { aberta: false };
  const fechaEm = ultima + JANELA_DE_ATENDIMENTO_MS;
  return agora < fechaEm ? { aberta: true, fechaEm } : { aberta: false };
}
