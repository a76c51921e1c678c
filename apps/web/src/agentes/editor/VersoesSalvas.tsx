import { useEffect, useState } from 'react';
import { Dialogo } from '../../ui/Dialogo';
import { lerVersoes, type VersaoSalva } from './versoes';

const quando = new Intl.DateTimeFormat('pt-BR', { dateStyle: 'short', timeStyle: 'medium' });

export function VersoesSalvas({ agenteId, aoRestaurar, aoFechar }: { agenteId: string; aoRestaurar: (v: VersaoSalva) => void; aoFechar: () => void }) {
  const [versoes, setVersoes] = useState<VersaoSalva[] | null>(null);
  useEffect(() => {
    let vivo = true;
    void lerVersoes(agenteId).then((lidas) => vivo && setVersoes(lidas));
    return () => {
      vivo = false;
    };
  }, [agenteId]);
  return (
    <Dialogo
      titulo="Versões salvas"
      aoCancelar={aoFechar}
      rodape={
        <button type="button" className="botao botao-secundario" onClick={aoFechar}>
          Fechar
        </button>
      }
    >
      <p className="editor-nota">As últimas versões salvas deste fluxo neste dispositivo. Restaurar coloca a versão no editor; nada muda antes de salvar.</p>
      {versoes === null && <p role="status">Carregando as versões.</p>}
      {versoes?.length === 0 && <p>Nenhuma versão salva neste dispositivo.</p>}
      {versoes && versoes.length > 0 && (
        <ul className="editor-versoes">
          {versoes.map((v) => (
            <li key={v.salvaEm}>
              <span>
                {quando.format(v.salvaEm)} · {v.fluxo.nodes.length} {v.fluxo.nodes.length === 1 ? 'etapa' : 'etapas'}
              </span>
              <button type="button" className="botao botao-secundario" onClick={() => aoRestaurar(v)}>
                Restaurar esta versão
              </button>
            </li>
          ))}
        </ul>
      )}
    </Dialogo>
  );
}
