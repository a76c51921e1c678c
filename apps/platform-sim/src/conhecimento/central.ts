// The file centre ("Central de Arquivos"), as far as the knowledge bases use it: several files up in one
// request, each refused on its own, and the documents a person may point a base at.
import { naoEncontrado } from '../http/erros.js';

export interface Arquivo {
  id: string;
  empresa: string;
  dono: string;
  nome: string;
  escopo: 'empresa' | 'pessoal';
  dados: Buffer;
}

export const LIMITE_DA_CENTRAL = 100 * 1024 * 1024;
const DOCUMENTO = /\.(pdf|docx|txt|md|markdown)$/i;
const TAMANHO_DA_PAGINA = 50;

export class Central {
  private readonly arquivos: Arquivo[] = [];

  constructor(private readonly novoId: () => string) {}

  enviar(empresa: string, dono: string, escopo: 'empresa' | 'pessoal', arquivos: { nome: string; dados: Buffer }[]) {
    const criados: { id: string; nome: string }[] = [];
    const recusados: { nome: string; motivo: string }[] = [];
    for (const { nome, dados } of arquivos) {
      if (!DOCUMENTO.test(nome)) recusados.push({ nome, motivo: 'Só documentos PDF, DOCX, TXT ou Markdown.' });
      else if (dados.length === 0) recusados.push({ nome, motivo: 'Arquivo vazio.' });
      else {
        const a: Arquivo = { id: this.novoId(), empresa, dono, nome: nome.slice(0, 255), escopo, dados };
        this.arquivos.push(a);
        criados.push({ id: a.id, nome: a.nome });
      }
    }
    return { criados, recusados };
  }

  private visivel(empresa: string, pessoa: string, a: Arquivo) {
    return a.empresa === empresa && (a.escopo === 'empresa' || a.dono === pessoa);
  }

  um(empresa: string, pessoa: string, id: string): Arquivo {
    const a = this.arquivos.find((x) => x.id === id);
    if (!a || !this.visivel(empresa, pessoa, a)) throw naoEncontrado('Arquivo não encontrado.');
    return a;
  }

  /** `compartilhados`: the company's; `meus`: the person's own personal ones. */
  listar(empresa: string, pessoa: string, visao: string | null, q: string | null, cursor: string | null) {
    const busca = q?.trim().toLowerCase() ?? '';
    const lista = this.arquivos.filter(
      (a) =>
        this.visivel(empresa, pessoa, a) &&
        (visao === 'meus' ? a.escopo === 'pessoal' : a.escopo === 'empresa') &&
        DOCUMENTO.test(a.nome) &&
        (!busca || a.nome.toLowerCase().includes(busca)),
    );
    const inicio = cursor === null ? 0 : Math.max(0, lista.findIndex((a) => a.id === cursor) + 1);
    const pagina = lista.slice(inicio, inicio + TAMANHO_DA_PAGINA);
    return {
      itens: pagina.map((a) => ({ id: a.id, nome: a.nome, status: 'disponivel', escopo: a.escopo })),
      proximoCursor: inicio + TAMANHO_DA_PAGINA < lista.length ? pagina.at(-1)!.id : null,
    };
  }
}
