// The bulk deletion dialog: the platform's preview, the typed confirmation, the deletion and its result.
import { useId, useState } from 'react';
import { Dialogo } from '../Dialogo';
import { recursos, useExcluirEmMassa, usePreviaDaExclusao, type Recurso } from './api';
import {
  confirmacaoValida,
  dependencias,
  exigeConfirmacao,
  linhaDaPrevia,
  linhaDoResultado,
  mensagemDaFalha,
  PALAVRA_DE_CONFIRMACAO,
  seloDoResultado,
  subtitulo,
} from './regras';
import './exclusao-em-massa.css';

export interface ExclusaoConcluida {
  excluidos: number;
  ids: string[];
}

interface Props {
  recurso: Recurso;
  ids: readonly string[];
  /** Called on closing; with what was deleted when the deletion ran. */
  aoFechar: (concluida: ExclusaoConcluida | null) => void;
}

export function ExclusaoEmMassa({ recurso, ids, aoFechar }: Props) {
  const palavras = recursos[recurso];
  const previa = usePreviaDaExclusao(recurso, ids);
  const exclusao = useExcluirEmMassa(recurso);
  const [digitado, setDigitado] = useState('');
  const campo = useId();

  const p = previa.data;
  const elegiveis = p?.itens.filter((i) => i.elegivel).map((i) => i.id) ?? [];
  const pedeConfirmacao = p ? exigeConfirmacao(p) : false;
  const podeExcluir = elegiveis.length > 0 && (!pedeConfirmacao || confirmacaoValida(digitado)) && !exclusao.isPending;
  const resultado = exclusao.data;
  const fechar = () => {
    if (exclusao.isPending) return;
    aoFechar(resultado ? { excluidos: resultado.excluidos, ids: resultado.itens.filter((i) => i.situacao === 'excluido').map((i) => i.recursoId || i.id) } : null);
  };

  const rodape = resultado ? (
    <button type="button" className="botao botao-primario" onClick={fechar}>
      Fechar
    </button>
  ) : (
    <>
      <button type="button" className="botao botao-secundario" onClick={fechar} disabled={exclusao.isPending}>
        Cancelar
      </button>
      <button
        type="button"
        className="botao botao-perigo"
        disabled={!podeExcluir}
        aria-busy={exclusao.isPending || undefined}
        onClick={() => exclusao.mutate(elegiveis)}
      >
        {`Excluir ${elegiveis.length} ${elegiveis.length === 1 ? palavras.um : palavras.varios}`}
      </button>
    </>
  );

  return (
    <Dialogo titulo={`Excluir ${palavras.varios}`} aoCancelar={exclusao.isPending ? undefined : fechar} rodape={rodape}>
      <p className="exclusao-subtitulo">{subtitulo(ids.length)}</p>
      {previa.isPending ? (
        <div className="exclusao-esqueleto" role="status" aria-label="Avaliando o impacto">
          <span />
          <span />
          <span />
        </div>
      ) : previa.isError || !p ? (
        <p role="alert" className="mensagem mensagem-perigo">
          {mensagemDaFalha(previa.error, 'Não foi possível avaliar o impacto.')}
        </p>
      ) : resultado ? (
        <>
          <p role="status" className="exclusao-linha">
            {linhaDoResultado(resultado)}
          </p>
          <ul className="exclusao-itens" aria-label="Resultado">
            {resultado.itens.map((i) => (
              <li key={i.id || i.recursoId}>
                <span className="exclusao-nome">{i.rotulo || '—'}</span>
                {i.motivo && <span className="exclusao-detalhe">{i.motivo}</span>}
                <span className={`chip exclusao-selo${i.situacao === 'excluido' ? '' : ' chip-aviso'}`}>{seloDoResultado(i.situacao)}</span>
              </li>
            ))}
          </ul>
        </>
      ) : (
        <>
          {p.aviso && <p className="mensagem mensagem-aviso">{p.aviso}</p>}
          <p className="exclusao-linha">{linhaDaPrevia(p)}</p>
          <ul className="exclusao-itens" aria-label={`${palavras.varios} selecionados`}>
            {p.itens.map((i) => (
              <li key={i.id}>
                <span className="exclusao-nome">{i.rotulo || '—'}</span>
                {i.dependencias.length > 0 && <span className="exclusao-detalhe">{dependencias(i.dependencias)}</span>}
                {i.motivo && <span className="exclusao-detalhe">{i.motivo}</span>}
                <span className={`chip exclusao-selo${i.elegivel ? ' chip-perigo' : ''}`}>{i.elegivel ? 'Excluir' : 'Bloqueado'}</span>
              </li>
            ))}
          </ul>
          {pedeConfirmacao && elegiveis.length > 0 && (
            <div className="campo">
              <label htmlFor={campo}> Digite {PALAVRA_DE_CONFIRMACAO} para confirmar</label>
              <input
                id={campo}
                className="entrada"
                autoComplete="off"
                spellCheck={false}
                value={digitado}
                onChange={(e) => setDigitado(e.target.value)}
              />
            </div>
          )}
          {exclusao.isError && (
            <p role="alert" className="mensagem mensagem-perigo">
              {mensagemDaFalha(exclusao.error, 'Não foi possível excluir.')}
            </p>
          )}
        </>
      )}
    </Dialogo>
  );
}
