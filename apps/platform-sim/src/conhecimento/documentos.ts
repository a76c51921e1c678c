// The documents of each agent: the upload rules, processing until the stand-in's clock passes the ready
// instant, then ready or failed as the real extraction said; reprocessing reads the same bytes again.
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import { extensaoAceita, extrair, type Extensao, type Extracao } from './extracao.js';

export const MB = 1024 * 1024;
export const LIMITE_DO_ARQUIVO = 20 * MB;
export const MAX_DOCUMENTOS = 20;
export const PROCESSAMENTO_PADRAO_MS = 2_000;

interface Documento {
  id: string;
  nome: string;
  tipo: Extensao;
  dados: Buffer;
  prontoEm: number;
  extracao: Extracao;
  criadoEm: number;
}

export interface Dependencias {
  agora(): number;
  novoId(): string;
  processamentoMs: number;
}

export class Documentos {
  private readonly porAgente = new Map<string, Documento[]>();

  constructor(private readonly d: Dependencias) {}

  private doAgente(agenteId: string): Documento[] {
    let lista = this.porAgente.get(agenteId);
    if (!lista) this.porAgente.set(agenteId, (lista = []));
    return lista;
  }

  private um(agenteId: string, id: string): Documento {
    const doc = this.doAgente(agenteId).find((x) => x.id === id);
    if (!doc) throw naoEncontrado('Documento não encontrado.');
    return doc;
  }

  publico(doc: Documento) {
    const pronto = this.d.agora() >= doc.prontoEm;
    const e = doc.extracao;
    return {
      id: doc.id,
      name: doc.nome,
      fileType: doc.tipo,
      fileSize: doc.dados.length,
      status: !pronto ? 'processing' : e.ok ? 'ready' : 'failed',
      errorMessage: pronto && !e.ok ? e.mensagem : null,
      chunksCount: pronto && e.ok ? e.trechos.length : 0,
      // Nothing here counts tokens.
      tokensCount: null,
      paginasTotais: pronto && e.ok ? e.paginasTotais : null,
      paginasSemTexto: pronto && e.ok ? e.paginasSemTexto : null,
      createdAt: new Date(doc.criadoEm).toISOString(),
      updatedAt: new Date(pronto ? doc.prontoEm : doc.criadoEm).toISOString(),
    };
  }

  listar(agenteId: string) {
    return this.doAgente(agenteId).map((d) => this.publico(d));
  }

  enviar(agenteId: string, arquivo: { nome: string; dados: Buffer } | undefined) {
    if (!arquivo) throw invalido('Envie o arquivo no campo "file".');
    const lista = this.doAgente(agenteId);
    if (lista.length >= MAX_DOCUMENTOS) throw invalido(`Você pode enviar até ${MAX_DOCUMENTOS} arquivos.`, 'LIMITE_DE_DOCUMENTOS');
    const tipo = extensaoAceita(arquivo.nome);
    if (!tipo) throw invalido('Envie PDF, DOCX, TXT ou Markdown.', 'FORMATO_NAO_SUPORTADO');
    if (arquivo.dados.length > LIMITE_DO_ARQUIVO) throw new ErroApi(413, 'O limite é 20 MB.', 'ARQUIVO_GRANDE_DEMAIS');
    const agora = this.d.agora();
    const doc: Documento = {
      id: this.d.novoId(),
      nome: arquivo.nome.slice(0, 255),
      tipo,
      dados: arquivo.dados,
      criadoEm: agora,
      prontoEm: agora + this.d.processamentoMs,
      extracao: extrair(tipo, arquivo.dados),
    };
    lista.push(doc);
    return this.publico(doc);
  }

  /** The passages of the agent's ready documents, for the playground's retrieval. */
  trechosProntos(agenteId: string): { documentoId: string; nome: string; trecho: string }[] {
    const agora = this.d.agora();
    return this.doAgente(agenteId).flatMap((doc) =>
      agora >= doc.prontoEm && doc.extracao.ok ? doc.extracao.trechos.map((trecho) => ({ documentoId: doc.id, nome: doc.nome, trecho })) : [],
    );
  }

  remover(agenteId: string, id: string): void {
    this.um(agenteId, id);
    this.porAgente.set(agenteId, this.doAgente(agenteId).filter((d) => d.id !== id));
  }

  reprocessar(agenteId: string, id: string) {
    const doc = this.um(agenteId, id);
    const agora = this.d.agora();
    doc.criadoEm = agora;
    doc.prontoEm = agora + this.d.processamentoMs;
    doc.extracao = extrair(doc.tipo, doc.dados);
    return this.publico(doc);
  }

  /** Test hook: processing ends now, for one document or all. */
  terminar(documentoId?: string): number {
    const agora = this.d.agora();
    let n = 0;
    for (const lista of this.porAgente.values())
      for (const doc of lista)
        if ((documentoId === undefined || doc.id === documentoId) && doc.prontoEm > agora) {
          doc.prontoEm = agora;
          n++;
        }
    return n;
  }
}
