// Pieces of the advanced import's steps: a column's example, the job's progress and its rows left out.
import type { Importacao } from './api';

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

