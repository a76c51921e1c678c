// Selection mode of the customers list: the toolbar, adding the selected to a portfolio, tagging them and
// their deletion through the shared bulk dialog. Each action reloads the list.
import { useId, useState } from 'react';
import { fraseDaEscritaRepetivel } from '../api/erros';
import { Dialogo } from '../ui/Dialogo';
import { ExclusaoEmMassa } from '../ui/exclusao-em-massa/ExclusaoEmMassa';
import { mostrarToast } from '../ui/toasts';
import { useEtiquetarEmMassa, useEtiquetasDisponiveis } from './api';
import { DialogoDeCarteira } from './DialogoDeCarteira';
import { linhaDasEtiquetas, motivosDasFalhas, textoDaExclusao, textoDaSelecao, tituloDasEtiquetas } from './emMassa';

interface Props {
  marcados: readonly string[];
  todosDaPaginaMarcados: boolean;
  aoMarcarTodos: () => void;
  aoSair: () => void;
  /** After a deletion, with the ids that went. */
  aoExcluir: (ids: string[]) => void;
}

export function BarraDeSelecao({ marcados, todosDaPaginaMarcados, aoMarcarTodos, aoSair, aoExcluir }: Props) {
  const [aberto, definirAberto] = useState<'carteira' | 'etiquetas' | 'exclusao' | null>(null);
  const nenhum = marcados.length === 0;
  return (
    <div className="clientes-selecao" role="toolbar" aria-label="Seleção de clientes">
      <strong aria-live="polite">{textoDaSelecao(marcados.length)}</strong>
      <span className="clientes-selecao-nota">Selecionar não exclui — a exclusão passa por uma prévia do impacto.</span>
      <button type="button" className="botao botao-secundario botao-pequeno" aria-pressed={todosDaPaginaMarcados} onClick={aoMarcarTodos}>
        Selecionar todos desta página
      </button>
      <button type="button" className="botao botao-secundario botao-pequeno" disabled={nenhum} onClick={() => definirAberto('carteira')}>
        Adicionar à carteira
      </button>
      <button type="button" className="botao botao-secundario botao-pequeno" disabled={nenhum} onClick={() => definirAberto('etiquetas')}>
        Etiquetar selecionados
      </button>
      <button type="button" className="botao botao-perigo botao-pequeno" disabled={nenhum} onClick={() => definirAberto('exclusao')}>
        Excluir selecionados
      </button>
      <button type="button" className="botao botao-secundario botao-pequeno" onClick={aoSair}>
        Sair da seleção
      </button>
      {aberto === 'carteira' && <DialogoDeCarteira ids={marcados} aoFechar={() => definirAberto(null)} />}
      {aberto === 'etiquetas' && <DialogoDeEtiquetas ids={marcados} aoFechar={() => definirAberto(null)} />}
      {aberto === 'exclusao' && (
        <ExclusaoEmMassa
          recurso="clientes"
          ids={marcados}
          aoFechar={(feito) => {
            definirAberto(null);
            if (feito && feito.excluidos > 0) {
              mostrarToast({ tom: 'sucesso', titulo: textoDaExclusao(feito.excluidos) });
              aoExcluir(feito.ids);
            }
          }}
        />
      )}
    </div>
  );
}

function DialogoDeEtiquetas({ ids, aoFechar }: { ids: readonly string[]; aoFechar: () => void }) {
  const { data: disponiveis = [], isPending } = useEtiquetasDisponiveis();
  const etiquetar = useEtiquetarEmMassa();
  const [acao, definirAcao] = useState<'aplicar' | 'remover'>('aplicar');
  const [etiquetaId, definirEtiquetaId] = useState('');
  const campo = useId();
  const n = ids.length;
  const r = etiquetar.data;
  const erro = etiquetar.error ? fraseDaEscritaRepetivel(etiquetar.error, 'Não foi possível aplicar. Nada foi alterado.') : null;
  const fechar = () => !etiquetar.isPending && aoFechar();

  const rodape = r ? (
    <button type="button" className="botao botao-primario" onClick={aoFechar}>
      Fechar
    </button>
  ) : (
    <>
      <button type="button" className="botao botao-secundario" onClick={fechar} disabled={etiquetar.isPending}>
        Cancelar
      </button>
      <button
        type="button"
        className="botao botao-primario"
        disabled={!etiquetaId || etiquetar.isPending}
        aria-busy={etiquetar.isPending || undefined}
        onClick={() => etiquetar.mutate({ acao, etiquetaId, clienteIds: [...ids] })}
      >
        {etiquetar.isPending ? 'Aplicando…' : `${acao === 'aplicar' ? 'Aplicar' : 'Remover'} em ${n}`}
      </button>
    </>
  );

  return (
    <Dialogo titulo={tituloDasEtiquetas(n)} aoCancelar={etiquetar.isPending ? undefined : fechar} rodape={rodape}>
      <p className="exclusao-subtitulo">Só os selecionados — não todos os resultados do filtro.</p>
      {r ? (
        <div role="status">
          <p className="exclusao-linha">{linhaDasEtiquetas(r, acao)}</p>
          {motivosDasFalhas(r).map((m, i) => (
            <p key={i} className="clientes-selecao-motivo">
              {m}
            </p>
          ))}
          <p>Repetir é seguro: quem já tem a etiqueta não ganha outro vínculo.</p>
        </div>
      ) : (
        <>
          <fieldset className="clientes-selecao-acao" disabled={etiquetar.isPending}>
            <legend>Ação</legend>
            {(['aplicar', 'remover'] as const).map((a) => (
              <label key={a}>
                <input type="radio" name="acao-das-etiquetas" value={a} checked={acao === a} onChange={() => definirAcao(a)} /> {a}
              </label>
            ))}
          </fieldset>
          {!isPending && disponiveis.length === 0 ? (
            <p className="mensagem mensagem-aviso">Nenhuma etiqueta de cliente ativa. A gestão cria em Central Corporativa › Etiquetas.</p>
          ) : (
            <div className="campo">
              <label htmlFor={campo}>Etiqueta</label>
              <select id={campo} className="entrada" value={etiquetaId} disabled={etiquetar.isPending} onChange={(e) => definirEtiquetaId(e.target.value)}>
                <option value="">Escolha…</option>
                {disponiveis.map((e) => (
                  <option key={e.id} value={e.id}>
                    {e.nome}
                  </option>
                ))}
              </select>
            </div>
          )}
          {erro && (
            <p role="alert" className="mensagem mensagem-perigo">
              {erro}
            </p>
          )}
        </>
      )}
    </Dialogo>
  );
}
