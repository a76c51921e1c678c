import { useState } from 'react';
import { modelos, modelosSugeridos, nomeDoSegmento, type Modelo } from '../fluxo';

export const TEXTO_DOS_MODELOS =
  'Modelos com as mensagens já escritas. Aplicar acrescenta o modelo abaixo do que já existe, sem apagar nada. Os setores sugeridos só são usados quando a empresa os possui; caso contrário, você escolhe na lista.';

export function CartaoDoModelo({ modelo, aoAplicar }: { modelo: Modelo; aoAplicar: (m: Modelo) => void }) {
  const segmento = nomeDoSegmento(modelo.segmento);
  return (
    <article className="editor-modelo" aria-label={modelo.nome}>
      <h3>{modelo.nome}</h3>
      {segmento && <p className="editor-nota">{segmento}</p>}
      <p>{modelo.resumo}</p>
      <p className="editor-nota">{modelo.quandoUsar}</p>
      <button type="button" className="botao botao-secundario" onClick={() => aoAplicar(modelo)}>
        {modelo.etapas.length} etapas · aplicar
      </button>
    </article>
  );
}

export function ModelosProntos({ segmento, aoAplicar }: { segmento: string | null; aoAplicar: (m: Modelo) => void }) {
  const [todos, setTodos] = useState(false);
  const nome = nomeDoSegmento(segmento ?? undefined);
  const lista = todos || !nome ? modelos : modelosSugeridos(segmento);
  return (
    <section className="editor-modelos" aria-label="Modelos prontos">
      <h2>Modelos prontos</h2>
      <p className="editor-nota">{TEXTO_DOS_MODELOS}</p>
      {nome && !todos && (
        <p>
          Segmento {nome} e modelos gerais{' '}
          <button type="button" className="botao-texto" onClick={() => setTodos(true)}>
            Ver todos os modelos ({modelos.length})
          </button>
        </p>
      )}
      {lista.map((m) => (
        <CartaoDoModelo key={m.id} modelo={m} aoAplicar={aoAplicar} />
      ))}
    </section>
  );
}
