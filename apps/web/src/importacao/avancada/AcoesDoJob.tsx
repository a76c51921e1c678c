// What can be done to a job once prepared: its report, cancelling the rest while it runs, reprocessing the
// rows that failed once it ended. The wizard's footer and each line of "Importações" show them.
import { fraseDaEscritaRepetivel } from '../../api/erros';
import { numero } from '../partes';
import { ENCERRADOS, useBaixarRelatorio, useCancelarImportacao, useReprocessarImportacao, type Importacao } from './api';

interface Props {
  job: Importacao;
  aoErro: (erro: string | null) => void;
  /** In a list of jobs each button also names its file. */
  nomeado?: boolean;
}

export function AcoesDoJob({ job, aoErro, nomeado = false }: Props) {
  const cancelar = useCancelarImportacao();
  const reprocessar = useReprocessarImportacao();
  const relatorio = useBaixarRelatorio();
  const classe = `botao botao-secundario${nomeado ? ' botao-pequeno' : ''}`;
  const nome = (rotulo: string) => (nomeado ? `${rotulo} de ${job.nomeDoArquivo}` : undefined);
  const cancelando = job.cancelamentoPedido || cancelar.isPending;
  return (
    <>
      {job.invalidos + job.falhos + job.ignorados > 0 && (
        <button type="button" className={classe} aria-label={nome('Relatório')} onClick={() => relatorio.mutate(job.id)} disabled={relatorio.isPending}>
          {' Relatório'}
        </button>
      )}
      {job.estado === 'em_andamento' && (
        <button
          type="button"
          className={classe}
          aria-label={nome(cancelando ? 'Cancelando…' : 'Cancelar o restante')}
          disabled={cancelando}
          onClick={() => {
            aoErro(null);
            cancelar.mutate(job.id, { onError: (e) => aoErro(fraseDaEscritaRepetivel(e, 'Não foi possível cancelar.')) });
          }}
        >
          {cancelando ? 'Cancelando…' : 'Cancelar o restante'}
        </button>
      )}
      {ENCERRADOS.includes(job.estado) && job.falhos > 0 && (
        <button
          type="button"
          className={classe}
          aria-label={nome(`Reprocessar ${numero(job.falhos)} com falha`)}
          disabled={reprocessar.isPending}
          onClick={() => {
            aoErro(null);
            reprocessar.mutate(job.id, { onError: (e) => aoErro(fraseDaEscritaRepetivel(e, 'Não foi possível reprocessar.')) });
          }}
        >
          Reprocessar {numero(job.falhos)} com falha
        </button>
      )}
    </>
  );
}
