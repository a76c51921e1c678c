// What a conversation alert or a due reminder does: sound, card, desktop notification.
import type { AvisoDeAtencao, OrigemDoAviso } from '../conversas/store';
import type { Lembrete } from './lembretes';
import { deveNotificar, linhaDoHorario, type EstadoDaJanela, type Permissao, type PreferenciaDeNotificacao } from './regras';
import type { PilhaDeCartoes } from './cartoes';

export const ROTULOS_DAS_ORIGENS: Record<OrigemDoAviso, string> = {
  retomada: 'Retomada de Atendimento',
  espera: 'Controle de Espera',
  compartilhamento: 'Compartilhamento',
  transferencia: 'Transferência',
  carteira: 'Carteira de Cliente',
  crm: 'CRM',
};

export const rotuloDoAviso = (a: Pick<AvisoDeAtencao, 'origem' | 'papel'>): string =>
  a.origem === 'espera' && a.papel === 'gestao' ? 'Controle de Espera · gestão' : ROTULOS_DAS_ORIGENS[a.origem];

export interface NotificacaoDoSistema {
  titulo: string;
  corpo: string;
  tag: string;
}

/** The page around the rules: preferences, window, permission, sound and the system's notifications. */
export interface Ambiente {
  preferencia(): PreferenciaDeNotificacao;
  somLigado(): boolean;
  janela(): EstadoDaJanela;
  permissao(): Permissao;
  /** Coalesced: a burst plays once. */
  tocar(): void;
  notificar(n: NotificacaoDoSistema): void;
}

/** Desktop notifications of one batch beyond this become one summary. */
export const NOTIFICACOES_POR_LOTE = 3;

/** Handles each notice once per page (by `chave`), however many times the store lists it. */
export class AlertasDeConversa {
  private readonly tratados = new Set<string>();

  constructor(
    private readonly ambiente: Ambiente,
    private readonly pilha: PilhaDeCartoes,
  ) {}

  receber(avisos: readonly AvisoDeAtencao[]): void {
    // The store lists the newest first; they are handled in the order they came.
    const novos = avisos.filter((a) => !this.tratados.has(a.chave)).reverse();
    if (novos.length === 0) return;
    novos.forEach((a) => this.tratados.add(a.chave));
    const { ambiente } = this;
    if (ambiente.somLigado()) ambiente.tocar();
    const preferencia = ambiente.preferencia();
    if (deveNotificar(preferencia, ambiente.janela(), ambiente.permissao())) {
      for (const a of novos.slice(0, NOTIFICACOES_POR_LOTE)) ambiente.notificar({ titulo: rotuloDoAviso(a), corpo: a.titulo, tag: a.chave });
      const resto = novos.length - NOTIFICACOES_POR_LOTE;
      if (resto > 0) ambiente.notificar({ titulo: 'Vorlane', corpo: `Mais ${resto} ${resto === 1 ? 'aviso' : 'avisos'} de atendimento`, tag: 'vorlane-avisos' });
    }
    if (preferencia === 'never') return;
    for (const a of novos) this.pilha.adicionar({ tipo: 'alerta', id: a.chave, rotulo: rotuloDoAviso(a), titulo: a.titulo, destino: a.href });
  }
}

export function dispararLembrete(l: Lembrete, ambiente: Ambiente, pilha: PilhaDeCartoes, agora = Date.now()): void {
  if (ambiente.somLigado()) ambiente.tocar();
  const preferencia = ambiente.preferencia();
  if (preferencia === 'never') return;
  const linha = linhaDoHorario(l.evento, agora);
  pilha.adicionar({ tipo: 'lembrete', id: l.chave, titulo: l.evento.title, linha });
  if (deveNotificar(preferencia, ambiente.janela(), ambiente.permissao()))
    ambiente.notificar({ titulo: `Lembrete: ${l.evento.title}`, corpo: linha, tag: l.evento.id });
}
