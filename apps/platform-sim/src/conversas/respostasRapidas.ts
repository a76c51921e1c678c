// Quick replies: the company's and each person's, found by shortcut, suggested per conversation,
// and resolved on the server so the customer's data never has to be typed by hand.
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import { Binario } from '../http/respostas.js';
import { tom } from './midias.js';
import type { Conversa, Pessoa } from './modelo.js';

export interface RespostaRapida {
  id: string;
  companyId: string;
  atalho: string;
  titulo: string;
  texto: string;
  /** null: the company's; otherwise the person's own. */
  donoId: string | null;
  /** Only people of these sectors may use it (empty: everyone). */
  setores: string[];
  arquivada: boolean;
  audio: { mimeType: string; filename: string; duracaoSeg: number } | null;
}

export const VARIAVEIS = [
  { chave: 'nome_cliente', rotulo: 'Nome do cliente' },
  { chave: 'primeiro_nome', rotulo: 'Primeiro nome do cliente' },
  { chave: 'nome_atendente', rotulo: 'Seu nome' },
  { chave: 'empresa', rotulo: 'Nome da empresa' },
  { chave: 'data_hoje', rotulo: 'Data de hoje' },
  { chave: 'numero_pedido', rotulo: 'Número do pedido' },
];

const ATALHO = /^[a-z0-9_-]{0,40}$/;

export class RespostasRapidas {
  private readonly usos = new Map<string, number>();

  constructor(
    private readonly respostas: RespostaRapida[],
    private readonly agora: () => number,
  ) {}

  private alcanca(pessoa: Pessoa, r: RespostaRapida) {
    return (r.donoId === null || r.donoId === pessoa.id) && (r.setores.length === 0 || (pessoa.sectorId !== null && r.setores.includes(pessoa.sectorId)));
  }

  private publica(r: RespostaRapida) {
    return {
      id: r.id,
      atalho: r.atalho,
      titulo: r.titulo,
      texto: r.texto,
      escopo: r.donoId === null ? 'empresa' : 'pessoal',
      audio: r.audio,
      usos: this.usos.get(r.id) ?? 0,
    };
  }

  private disponiveis(pessoa: Pessoa, companyId: string) {
    return this.respostas.filter((r) => r.companyId === companyId && !r.arquivada && this.alcanca(pessoa, r));
  }

  porAtalho(pessoa: Pessoa, companyId: string, prefixo: string | null) {
    const p = (prefixo ?? '').replace(/^\//, '').toLowerCase();
    if (!ATALHO.test(p)) throw invalido('Atalho inválido: use letras, números, "_" ou "-".');
    return this.disponiveis(pessoa, companyId)
      .filter((r) => r.atalho.startsWith(p))
      .sort((a, b) => a.atalho.localeCompare(b.atalho))
      .map((r) => this.publica(r));
  }

  /** Most used first, then by shortcut. */
  sugestoes(pessoa: Pessoa, companyId: string) {
    return this.disponiveis(pessoa, companyId)
      .map((r) => this.publica(r))
      .sort((a, b) => b.usos - a.usos || a.atalho.localeCompare(b.atalho));
  }

  private doAlcance(pessoa: Pessoa, companyId: string, id: string): RespostaRapida {
    const r = this.respostas.find((x) => x.id === id && x.companyId === companyId);
    if (!r) throw naoEncontrado('Resposta rápida não encontrada.');
    if (r.arquivada) throw new ErroApi(410, 'Esta resposta foi arquivada e não pode mais ser inserida.', 'RESPOSTA_ARQUIVADA');
    if (!this.alcanca(pessoa, r)) throw new ErroApi(403, 'Esta resposta não está mais disponível para você.', 'RESPOSTA_INDISPONIVEL');
    return r;
  }

  /** The text with what the server knows filled in; the rest stays as {chave} and is listed as pending. */
  resolver(pessoa: Pessoa, companyId: string, nomeDaEmpresa: string, id: string, c: Conversa) {
    const r = this.doAlcance(pessoa, companyId, id);
    const nome = c.cliente.nome?.trim() || null;
    const valores: Record<string, string | null> = {
      nome_cliente: nome,
      primeiro_nome: nome ? nome.split(/\s+/)[0]! : null,
      nome_atendente: pessoa.name,
      empresa: nomeDaEmpresa,
      data_hoje: new Intl.DateTimeFormat('pt-BR', { timeZone: 'America/Sao_Paulo' }).format(this.agora()),
    };
    const pendentes = new Map<string, string>();
    const texto = r.texto.replace(/\{([a-z0-9_]+)\}/g, (token, chave: string) => {
      const valor = valores[chave];
      if (valor) return valor;
      pendentes.set(chave, VARIAVEIS.find((v) => v.chave === chave)?.rotulo ?? chave);
      return token;
    });
    return { id: r.id, texto, pendentes: [...pendentes].map(([chave, rotulo]) => ({ chave, rotulo })), audio: r.audio };
  }

  /** The recorded audio of an audio reply, with its own type, for the composer to attach. */
  audio(pessoa: Pessoa, companyId: string, id: string): Binario {
    const r = this.doAlcance(pessoa, companyId, id);
    if (!r.audio) throw naoEncontrado('Esta resposta não tem áudio.');
    return new Binario(r.audio.mimeType, tom(), r.audio.filename);
  }

  contarUso(pessoa: Pessoa, companyId: string, id: string): void {
    const r = this.doAlcance(pessoa, companyId, id);
    this.usos.set(r.id, (this.usos.get(r.id) ?? 0) + 1);
  }
}
