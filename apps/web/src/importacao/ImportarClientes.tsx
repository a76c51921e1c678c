// "Importar clientes": one dialog that reads a CSV with its accents, shows where each column goes, and
// writes at once. A customer is found by phone, so the same file imported again creates no one twice.
import { useId, useState } from 'react';
import { fraseDaEscritaRepetivel, fraseDoServidor } from '../api/erros';
import { useCamposAtivos } from '../clientes/api';
import { Dialogo } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useImportarClientes, usePreviaDoArquivo, type PedidoDaImportacao } from './api';
import { EscolhaDoArquivo } from './EscolhaDoArquivo';
import { ErroDeLeitura, lerCsv, type Codificacao } from './leitor';
import { contagem, numero, OutraCodificacao } from './partes';
import { escolherAlvo, temTelefone, valorDoAlvo, type Coluna } from './mapeamento';
import './importacao.css';


export function ImportarClientes({ fechar }: { fechar: () => void }) {
  const id = useId();
  const campos = useCamposAtivos();
  const previa = usePreviaDoArquivo();
  const importar = useImportarClientes();
  const [arquivo, definirArquivo] = useState<{ original: File; nome: string; texto: string; codificacao: Codificacao } | null>(null);
  const [erroDeLeitura, definirErro] = useState<string | null>(null);
  const [mapeamento, definirMapeamento] = useState<Coluna[]>([]);
  const [limparVazios, definirLimparVazios] = useState(false);
  const [aoInvalido, definirAoInvalido] = useState<PedidoDaImportacao['aoInvalido']>('ignorar');
  const ocupado = previa.isPending || importar.isPending;

  /** `forcar`: the person asked for this encoding after seeing the detected one. */
  async function escolher(escolhido: File, forcar?: Codificacao) {
    definirErro(null);
    definirArquivo(null);
    previa.reset();
    importar.reset();
    try {
      const { texto, codificacao } = await lerCsv(escolhido, forcar);
      definirArquivo({ original: escolhido, nome: escolhido.name, texto, codificacao });
      previa.mutate(texto, { onSuccess: (p) => definirMapeamento(p.mapeamento) });
    } catch (e) {
      definirErro(e instanceof ErroDeLeitura ? e.message : 'Não foi possível ler o arquivo.');
    }
  }

  function enviar() {
    if (!arquivo) return;
    importar.mutate(
      { texto: arquivo.texto, mapeamento, limparVazios, aoInvalido },
      {
        onSuccess: (r) =>
          mostrarToast({ tom: 'sucesso', titulo: `${contagem(r.criados, 'cliente criado', 'clientes criados')}, ${contagem(r.atualizados, 'atualizado', 'atualizados')}.` }),
      },
    );
  }

  const p = previa.data;
  const r = importar.data;
  const erro =
    erroDeLeitura ??
    (previa.error ? fraseDoServidor(previa.error, 'Não foi possível ler o arquivo.') : null) ??
    (importar.error ? fraseDaEscritaRepetivel(importar.error, 'Não foi possível importar.') : null);
  const podeImportar = !!p && temTelefone(mapeamento) && !ocupado;

  return (
    <Dialogo
      titulo="Importar clientes"
      aoCancelar={ocupado ? undefined : fechar}
      rodape={
        r ? (
          <button type="button" className="botao botao-primario" onClick={fechar}>
            Fechar
          </button>
        ) : (
          <>
            <button type="button" className="botao botao-secundario" onClick={fechar} disabled={ocupado}>
              Cancelar
            </button>
            <button type="button" className="botao botao-primario" disabled={!podeImportar} aria-busy={importar.isPending || undefined} onClick={enviar}>
              Importar {contagem(p?.totalDeLinhas ?? 0, 'linha', 'linhas')}
            </button>
          </>
        )
      }
    >
      <p className="importacao-texto">Envie um arquivo CSV com uma linha de cabeçalho. Ele precisa ter uma coluna de telefone — é por ela que cada cliente é encontrado.</p>
      <EscolhaDoArquivo nome={arquivo?.nome ?? null} desabilitado={ocupado || !!r} aoEscolher={(a) => void escolher(a)} />
      {erro && (
        <p className="mensagem mensagem-perigo" role="alert">
          {erro}
        </p>
      )}
      {previa.isPending && <p className="importacao-nota">Lendo o arquivo…</p>}
      {p && !r && (
        <>
          <p className="importacao-texto">{contagem(p.totalDeLinhas, 'linha', 'linhas')} no arquivo. Confira para onde vai cada coluna antes de importar.</p>
          {arquivo && arquivo.codificacao !== 'utf-16le' && <OutraCodificacao atual={arquivo.codificacao} reler={(c) => void escolher(arquivo.original, c)} />}
          <ul className="importacao-colunas">
            {mapeamento.map((c) => (
              <li key={c.indice} className="importacao-coluna">
                <span>{c.coluna}</span>
                <span aria-hidden="true">→</span>
                <select
                  className="entrada"
                  aria-label={`Destino da coluna ${c.coluna}`}
                  value={valorDoAlvo(c.alvo)}
                  onChange={(ev) => definirMapeamento((m) => escolherAlvo(m, c.indice, ev.target.value))}
                >
                  <option value="">Não importar</option>
                  <option value="telefone">Telefone</option>
                  <option value="nome">Nome</option>
                  {(campos.data ?? []).map((f) => (
                    <option key={f.chave} value={`campo:${f.chave}`}>
                      {f.rotulo}
                    </option>
                  ))}
                </select>
              </li>
            ))}
          </ul>
          {!temTelefone(mapeamento) && <p className="mensagem mensagem-aviso">Escolha qual coluna tem o telefone — é por ele que o cliente é encontrado.</p>}
          {p.semDestino.length > 0 && (
            <p className="importacao-nota">
              {contagem(p.semDestino.length, 'coluna', 'colunas')} sem destino: {p.semDestino.join(', ')}. A importação não cria campos — para trazê-las, crie o campo em Dados do Cliente e importe de novo.
            </p>
          )}
          {p.problemas.length > 0 && (
            <section aria-labelledby={`${id}-problemas`}>
              <h3 id={`${id}-problemas`} className="importacao-subtitulo">
                Problemas nas primeiras linhas
              </h3>
              <ul className="importacao-problemas">
                {p.problemas.map((x) => (
                  <li key={`${x.coluna}-${x.motivo}`}>
                    {x.coluna}: {x.motivo} — {x.linhas.length === 1 ? 'linha' : 'linhas'} {x.linhas.join(', ')}
                  </li>
                ))}
              </ul>
            </section>
          )}
          <label className="importacao-opcao">
            <input type="checkbox" checked={limparVazios} onChange={(ev) => definirLimparVazios(ev.target.checked)} aria-describedby={`${id}-vazios`} />
            Célula vazia apaga o valor atual.
          </label>
          <p id={`${id}-vazios`} className="importacao-nota">
            Desmarcado, a célula em branco preserva o que já está no cadastro.
          </p>
          <label className="campo">
            <span className="rotulo">Linha inválida:</span>
            <select className="entrada" value={aoInvalido} onChange={(ev) => definirAoInvalido(ev.target.value as PedidoDaImportacao['aoInvalido'])}>
              <option value="ignorar">Ignorar e continuar</option>
              <option value="parar">Parar a importação</option>
            </select>
          </label>
        </>
      )}
      {r && (
        <div role="status">
          <p className="importacao-texto">
            {contagem(r.criados, 'cliente criado', 'clientes criados')}, {contagem(r.atualizados, 'atualizado', 'atualizados')} e {contagem(r.valoresGravados, 'valor gravado', 'valores gravados')}.
          </p>
          {r.interrompida && <p className="mensagem mensagem-aviso">A importação parou na primeira linha inválida, como você pediu. O que já tinha entrado permanece.</p>}
          {r.problemas.length > 0 && (
            <>
              <p className="importacao-texto">{r.problemas.length === 1 ? '1 linha ficou' : `${numero(r.problemas.length)} linhas ficaram`} de fora:</p>
              <ul className="importacao-problemas">
                {r.problemas.map((x) => (
                  <li key={x.linha}>
                    Linha {x.linha} — {x.motivo}
                  </li>
                ))}
              </ul>
            </>
          )}
        </div>
      )}
    </Dialogo>
  );
}
