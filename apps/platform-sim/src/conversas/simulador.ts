// Customers who write on their own: for the demo and for load, always the same sequence.
import type { Conversas } from './conversas.js';
import { AURORA, sorteador } from './semente.js';

const FALAS = [
  'Oi, tudo bem? Alguma novidade sobre o meu pedido?',
  'Consigo parcelar em 12 vezes no cartão?',
  'Vocês abrem no sábado?',
  'Pode me mandar o catálogo atualizado?',
  'A medição pode ser na terça à tarde?',
  'Obrigada pelo atendimento!',
  'Qual o prazo para entrega em Campinas?',
  'Tem desconto para pagamento no Pix?',
];

export class Simulador {
  private readonly sorteio = sorteador(2026);
  private temporizador: NodeJS.Timeout | null = null;

  constructor(private readonly conversas: Conversas) {}

  /** One customer of an open Aurora conversation writes; answers the conversation id. */
  escrever(): string | null {
    const abertas = [...this.conversas.porId.values()].filter((c) => c.companyId === AURORA && c.status !== 'closed' && c.channel === 'whatsapp');
    if (abertas.length === 0) return null;
    const c = abertas[this.sorteio(abertas.length)]!;
    this.conversas.doCliente(c.id, FALAS[this.sorteio(FALAS.length)]!);
    return c.id;
  }

  rajada(quantidade: number): string[] {
    return Array.from({ length: quantidade }, () => this.escrever()).filter((id): id is string => id !== null);
  }

  iniciar(intervaloMs: number): void {
    this.temporizador = setInterval(() => this.escrever(), intervaloMs);
    this.temporizador.unref();
  }

  parar(): void {
    if (this.temporizador) clearInterval(this.temporizador);
    this.temporizador = null;
  }
}
