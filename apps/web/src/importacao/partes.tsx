// Pieces the customer imports share: counts as pt-BR writes them, the other encoding to read a file in,
// the job's progress and its table of rows left out.
import type { Importacao } from './api';
import { NOME_DA_CODIFICACAO, type Codificacao } from './leitor';

export const numero = (n: number) => n.toLocaleString('pt-BR');
export const contagem = (n: number, um: string, varios: string) => `${numero(n)} ${n === 1 ? um : varios}`;

/** The first non-empty cell of a column among the sample rows, cut to 40 characters. */
export function exemploDaColuna(amostra: readonly string[][], indice: number): string {
  const celula = amostra.map((l) => (l[indice] ?? '').trim()).find(Boolean) ?? '';
  return celula.length > 40 ? `${celula.slice(0, 40)}…` : celula;
}

/** Rows done (written or left out) over the file's rows, whole percent, never past 100. */
export function progressoDa({ processadas, invalidos, totalDeLinhas }: Pick<Importacao, 'processadas' | 'invalidos' | 'totalDeLinhas'>): number {
  if (totalDeLinhas <= 0) return 0;
  return Math.min(100, Math.round(((processadas + invalidos) / totalDeLinhas) * 100));
}

const RESULTADO: Record<string, string> = { invalido: 'Inválida', ignorado: 'Ignorada', falha: 'Com falha' };

export function TabelaDeProblemas({ job }: { job: Importacao }) {
  if (!job.problemas.length) return null;
  // The job carries the first 50 rows left out; the report has every one.
  const cortada = job.invalidos + job.falhos + job.ignorados > 50;
  return (
    <>
      <table className="importacao-tabela">
        <thead>
          <tr>
            <th scope="col">Linha</th>
            <th scope="col">Resultado</th>
            <th scope="col">Motivo</th>
          </tr>
        </thead>
        <tbody>
          {job.problemas.map((p) => (
            <tr key={`${p.numero}-${p.estado}`}>
              <td>{p.numero}</td>
              <td>
                <span className={`chip ${p.estado === 'ignorado' ? 'importacao-chip-neutro' : 'chip-perigo'}`}>{RESULTADO[p.estado] ?? p.estado}</span>
              </td>
              <td>{p.motivo}</td>
            </tr>
          ))}
        </tbody>
      </table>
      {cortada && <p className="importacao-nota">Mostrando as 50 primeiras — o relatório traz todas.</p>}
    </>
  );
}

/** The encoding the file was read in, and the other one when its accents look wrong. */
export function OutraCodificacao({ atual, reler }: { atual: Exclude<Codificacao, 'utf-16le'>; reler: (c: Codificacao) => void }) {
  const outra = atual === 'utf-8' ? 'windows-1252' : 'utf-8';
  return (
    <p className="importacao-nota importacao-codificacao">
      Lido como {NOME_DA_CODIFICACAO[atual]}.
      <button type="button" className="botao botao-texto botao-pequeno" onClick={() => reler(outra)}>
        Ler como {NOME_DA_CODIFICACAO[outra]}
      </button>
    </p>
  );
}
