import { useId } from 'react';
import { Link } from 'react-router';
import type { ListaDeDestinos } from '../fluxo';
import { useDestinosDoFluxo } from './api';
import { lerEscolha, palavrasDaLista, primeiraEntrada, textoDoRegistro, textoSemCorrespondencia } from './cadastro';
import type { Registro } from './edicao';

interface Props {
  rotulo: string;
  lista: ListaDeDestinos;
  dados: Record<string, unknown>;
  chave: string;
  aoEscolher: (registro: Registro | null) => void;
}

export function EscolhaDeCadastro({ rotulo, lista, dados, chave, aoEscolher }: Props) {
  const { permitido, motivo, consulta } = useDestinosDoFluxo();
  const id = useId();
  const palavras = palavrasDaLista[lista];
  const registros = consulta.data?.[lista] ?? [];
  const { registro, guardado } = lerEscolha(registros, dados, chave);
  const pronta = permitido === true && consulta.isSuccess;

  return (
    <div className="editor-campo-grupo">
      <label htmlFor={id}>{rotulo}</label>
      <select
        id={id}
        className="editor-campo"
        disabled={!pronta}
        value={registro?.id ?? ''}
        onChange={(e) => {
          const escolhido = registros.find((r) => r.id === e.target.value);
          aoEscolher(escolhido ? { id: escolhido.id, nome: escolhido.nome } : null);
        }}
      >
        <option value="">{primeiraEntrada(lista)}</option>
        {registros.map((r) => (
          <option key={r.id} value={r.id}>
            {textoDoRegistro(r)}
          </option>
        ))}
      </select>
      {permitido === false && (
        <>
          {guardado && <p className="editor-nota">Destino gravado: {guardado}</p>}
          <p className="editor-nota">{motivo}</p>
        </>
      )}
      {permitido === true && consulta.isPending && <p className="editor-nota" role="status">Carregando a lista de {palavras.plural}.</p>}
      {permitido === true && consulta.isError && (
        <div className="editor-nota editor-nota-erro" role="alert">
          <p>Não foi possível carregar a lista de {palavras.plural}.</p>
          <button type="button" className="botao botao-secundario" onClick={() => void consulta.refetch()}>
            Tentar novamente
          </button>
        </div>
      )}
      {pronta && !registro && guardado && <p className="editor-nota editor-nota-erro">{textoSemCorrespondencia(guardado)}</p>}
      {pronta && registros.length === 0 && (
        <p className="editor-nota">
          {palavras.vazia} <Link to={palavras.cadastro}>Abrir a tela de cadastro</Link>
        </p>
      )}
    </div>
  );
}
