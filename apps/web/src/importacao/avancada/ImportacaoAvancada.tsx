// "Importação avançada": five steps that prepare an import job on the platform, show what it will do before
// anything is written, and follow it while it runs there — it goes on after this dialog closes.
import { useId, useState, type ReactNode } from 'react';
import { fraseDaEscritaRepetivel, fraseDoServidor } from '../../api/erros';
import { useEstadoDaSessao } from '../../aplicacao/contexto';
import { useCamposAtivos, useEtiquetasDisponiveis } from '../../clientes/api';
import { usePessoas } from '../../crm/api';
import { ehGestao } from '../../lib/papeis';
import { Dialogo } from '../../ui/Dialogo';
import { AcoesDoJob } from './AcoesDoJob';
import {
  REGRAS_PADRAO,
  useDescartarImportacao,
  useImportacao,
  useIniciarImportacao,
  usePrepararImportacao,
  usePreviaDeTelefones,
  type Importacao,
  type Regras,
} from './api';
import { usePreviaDoArquivo } from '../api';
import { EscolhaDoArquivo } from '../EscolhaDoArquivo';
import { contagem, numero, OutraCodificacao } from '../partes';
import { exemploDaColuna, progressoDa, TabelaDeProblemas } from './partes';
import { ErroDeLeitura, lerCsv, NOME_DA_CODIFICACAO, SO_CSV, type Codificacao } from '../leitor';
import { escolherAlvo, temTelefone, valorDoAlvo, type Coluna } from '../mapeamento';
import '../importacao.css';

const PASSOS = ['Arquivo', 'Mapeamento', 'Regras', 'Revisão', 'Importação'] as const;

interface Arquivo {
  original: File;
  nome: string;
  texto: string;
  codificacao: Codificacao;
}

const ehCsv = (f: File) => /\.csv$/i.test(f.name) || f.type === 'text/csv';

export function ImportacaoAvancada({ fechar, importacaoId = null }: { fechar: () => void; importacaoId?: string | null }) {
  const [passo, definirPasso] = useState(importacaoId ? 5 : 1);
  const [arquivo, definirArquivo] = useState<Arquivo | null>(null);
  const [erro, definirErro] = useState<string | null>(null);
  const [mapeamento, definirMapeamento] = useState<Coluna[]>([]);
  const [regras, definirRegras] = useState<Regras>(REGRAS_PADRAO);
  const [jobId, definirJobId] = useState<string | null>(importacaoId);
  const previa = usePreviaDoArquivo();
  const telefones = usePreviaDeTelefones();
  const preparar = usePrepararImportacao();
  const descartar = useDescartarImportacao();
  const iniciar = useIniciarImportacao();
  const job = useImportacao(jobId);
  // A prepared job opened from the list lands on its review, where it can be started.
  const [abertoNaRevisao, definirAbertoNaRevisao] = useState(false);
  if (importacaoId && !abertoNaRevisao && job.data?.estado === 'revisao' && passo === 5) {
    definirAbertoNaRevisao(true);
    definirPasso(4);
  }
  const ocupado = previa.isPending || preparar.isPending || iniciar.isPending || descartar.isPending;

  async function escolher(escolhido: File, forcar?: Codificacao) {
    definirErro(null);
    if (!ehCsv(escolhido)) return definirErro(SO_CSV);
    try {
      const lido = await lerCsv(escolhido, forcar);
      previa.mutate(lido.texto, {
        onSuccess: (p) => {
          definirArquivo({ original: escolhido, nome: escolhido.name, ...lido });
          definirMapeamento(p.mapeamento);
          definirPasso(2);
        },
        onError: (e) => definirErro(fraseDoServidor(e, 'Não foi possível ler o arquivo.')),
      });
    } catch (e) {
      definirErro(e instanceof ErroDeLeitura ? e.message : 'Não foi possível ler o arquivo.');
    }
  }

  function pedirTelefones(paisPadrao: string) {
    if (!arquivo || !previa.data) return;
    // A failed preview just leaves it empty.
    telefones.mutate({ texto: arquivo.texto, separador: previa.data.separador, mapeamento, paisPadrao });
  }

  function revisar() {
    if (!arquivo || !previa.data) return;
    definirErro(null);
    preparar.mutate(
      { nomeDoArquivo: arquivo.nome, texto: arquivo.texto, separador: previa.data.separador, mapeamento, regras },
      {
        onSuccess: (j) => {
          definirJobId(j.id);
          definirPasso(4);
        },
        onError: (e) => definirErro(fraseDaEscritaRepetivel(e, 'Não foi possível preparar a importação.')),
      },
    );
  }

  function voltarDaRevisao() {
    definirErro(null);
    if (jobId) descartar.mutate(jobId);
    definirJobId(null);
    // A job reopened from the list has no file here to prepare again: back to choosing one.
    definirPasso(arquivo ? 3 : 1);
  }

  function comecar() {
    if (!jobId) return;
    definirErro(null);
    iniciar.mutate(jobId, { onSuccess: () => definirPasso(5), onError: (e) => definirErro(fraseDaEscritaRepetivel(e, 'Não foi possível iniciar.')) });
  }

  const subtitulo = arquivo?.nome ?? job.data?.nomeDoArquivo ?? 'Clientes a partir de um CSV, com revisão antes de escrever';
  let conteudo: ReactNode;
  let rodape: ReactNode;
  if (passo === 1) {
    conteudo = (
      <>
        <p className="importacao-texto">
          Um arquivo <strong>CSV</strong> com uma linha de cabeçalho. Separador (vírgula, ponto e vírgula ou tabulação) é detectado; aspas e BOM são aceitos. Até 2 MB e 5.000 linhas por importação.
        </p>
        <EscolhaDoArquivo nome={arquivo?.nome ?? null} desabilitado={ocupado} aoEscolher={(a) => void escolher(a)} nota="O arquivo é lido e conferido antes de qualquer gravação." />
        {previa.isPending && <p className="importacao-nota">Lendo o arquivo…</p>}
      </>
    );
    rodape = (
      <button type="button" className="botao botao-secundario" onClick={fechar} disabled={ocupado}>
        Cancelar
      </button>
    );
  } else if (passo === 2 && previa.data && arquivo) {
    conteudo = <PassoDoMapeamento previa={previa.data} arquivo={arquivo} mapeamento={mapeamento} mudar={definirMapeamento} reler={(c) => void escolher(arquivo.original, c)} />;
    rodape = (
      <>
        <button type="button" className="botao botao-secundario" onClick={() => definirPasso(1)}>
          Voltar
        </button>
        <button
          type="button"
          className="botao botao-primario"
          disabled={!temTelefone(mapeamento)}
          onClick={() => {
            definirPasso(3);
            pedirTelefones(regras.paisPadrao);
          }}
        >
          Continuar
        </button>
      </>
    );
  } else if (passo === 3) {
    conteudo = <PassoDasRegras regras={regras} mudar={definirRegras} mapeamento={mapeamento} telefones={telefones.isError ? [] : (telefones.data ?? [])} pedirTelefones={pedirTelefones} />;
    rodape = (
      <>
        <button type="button" className="botao botao-secundario" onClick={() => definirPasso(2)} disabled={ocupado}>
          Voltar
        </button>
        <button type="button" className="botao botao-primario" onClick={revisar} disabled={ocupado} aria-busy={preparar.isPending || undefined}>
          Revisar
        </button>
      </>
    );
  } else if (passo === 4) {
    const j = job.data;
    const validas = j ? j.totalDeLinhas - j.invalidos : 0;
    conteudo = j ? <PassoDaRevisao job={j} /> : <p className="importacao-nota">Preparando…</p>;
    rodape = (
      <>
        <button type="button" className="botao botao-secundario" onClick={voltarDaRevisao} disabled={ocupado}>
          Voltar
        </button>
        <button type="button" className="botao botao-primario" onClick={comecar} disabled={!j || validas === 0 || ocupado} aria-busy={iniciar.isPending || undefined}>
          Importar {contagem(validas, 'linha', 'linhas')}
        </button>
      </>
    );
  } else {
    conteudo = job.data ? <PassoDaImportacao job={job.data} /> : job.isError ? <p className="mensagem mensagem-perigo">Não foi possível carregar a importação.</p> : <p className="importacao-nota">Carregando…</p>;
    rodape = <AcoesDaImportacao job={job.data} fechar={fechar} aoErro={definirErro} />;
  }

  return (
    <Dialogo titulo="Importação avançada" aoCancelar={ocupado ? undefined : fechar} rodape={rodape}>
      <div className="importacao-avancada">
        <p className="importacao-subtitulo-do-dialogo">{subtitulo}</p>
        <ol className="importacao-passos" aria-label="Passos">
          {PASSOS.map((rotulo, i) => (
            <li key={rotulo} aria-current={passo === i + 1 ? 'step' : undefined} className={passo === i + 1 ? 'importacao-passo-atual' : undefined}>
              {i + 1}. {rotulo}
            </li>
          ))}
        </ol>
        {erro && (
          <p className="mensagem mensagem-perigo" role="alert">
            {erro}
          </p>
        )}
        {conteudo}
      </div>
    </Dialogo>
  );
}

function PassoDoMapeamento({ previa, arquivo, mapeamento, mudar, reler }: {
  previa: NonNullable<ReturnType<typeof usePreviaDoArquivo>['data']>;
  arquivo: Arquivo;
  mapeamento: Coluna[];
  mudar: (f: (m: Coluna[]) => Coluna[]) => void;
  reler: (c: Codificacao) => void;
}) {
  const campos = useCamposAtivos();
  const separador = previa.separador === '\t' ? 'tabulação' : `“${previa.separador}”`;
  return (
    <>
      <p className="importacao-texto">
        {contagem(previa.totalDeLinhas, 'linha', 'linhas')} · separador {separador}
        {arquivo.codificacao !== 'utf-8' && ` · ${NOME_DA_CODIFICACAO[arquivo.codificacao]}`}. Confira para onde vai cada coluna — a sugestão é por nome, e você decide.
      </p>
      {arquivo.codificacao !== 'utf-16le' && <OutraCodificacao atual={arquivo.codificacao} reler={reler} />}
      <table className="importacao-tabela">
        <thead>
          <tr>
            <th scope="col">Coluna</th>
            <th scope="col">Exemplo</th>
            <th scope="col">Destino</th>
          </tr>
        </thead>
        <tbody>
          {mapeamento.map((c) => (
            <tr key={c.indice}>
              <th scope="row">{c.coluna}</th>
              <td className="importacao-exemplo">{exemploDaColuna(previa.amostra, c.indice)}</td>
              <td>
                <select className="entrada" aria-label={`Destino da coluna ${c.coluna}`} value={valorDoAlvo(c.alvo)} onChange={(ev) => mudar((m) => escolherAlvo(m, c.indice, ev.target.value))}>
                  <option value="">Ignorar esta coluna</option>
                  <option value="telefone">Telefone (identifica o cliente)</option>
                  <option value="nome">Nome</option>
                  {(campos.data ?? []).map((f) => (
                    <option key={f.chave} value={`campo:${f.chave}`}>
                      {f.rotulo}
                    </option>
                  ))}
                </select>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      {!temTelefone(mapeamento) && <p className="mensagem mensagem-aviso">Escolha qual coluna tem o telefone — é por ele que o cliente é encontrado.</p>}
      {previa.problemas.length > 0 && (
        <p className="importacao-nota">Nas primeiras linhas: {previa.problemas.map((p) => `${p.coluna}: ${p.motivo} (linhas ${p.linhas.join(', ')})`).join(' · ')}</p>
      )}
    </>
  );
}

function PassoDasRegras({ regras, mudar, mapeamento, telefones, pedirTelefones }: {
  regras: Regras;
  mudar: (f: (r: Regras) => Regras) => void;
  mapeamento: Coluna[];
  telefones: { original: string; resultado?: string; motivo?: string }[];
  pedirTelefones: (pais: string) => void;
}) {
  const id = useId();
  const { user } = useEstadoDaSessao();
  const gestao = ehGestao(user?.role);
  const campos = useCamposAtivos();
  const etiquetas = useEtiquetasDisponiveis();
  const pessoas = usePessoas(gestao);
  const definir = <K extends keyof Regras>(k: K, v: Regras[K]) => mudar((r) => ({ ...r, [k]: v }));
  const alternar = (lista: string[], item: string, ligado: boolean) => (ligado ? [...lista, item] : lista.filter((x) => x !== item));
  const mapeados = (campos.data ?? []).filter((f) => mapeamento.some((c) => c.alvo?.tipo === 'campo' && c.alvo.chave === f.chave));
  const multiplos = (campos.data ?? []).filter((f) => f.tipo === 'selecao_multipla');
  const campoDasEtiquetas = multiplos.find((f) => f.chave === regras.etiquetas?.campoChave);
  return (
    <>
      <fieldset className="grupo-de-campos">
        <legend>Quem já existe (pelo telefone)</legend>
        <label className="importacao-opcao">
          <input type="checkbox" checked={regras.criarNovos} onChange={(e) => definir('criarNovos', e.target.checked)} />
          Criar clientes novos
        </label>
        <div role="radiogroup" aria-label="Clientes que já existem" className="importacao-radios">
          <label className="importacao-opcao">
            <input type="radio" name={`${id}-existentes`} checked={regras.existentes === 'atualizar'} onChange={() => definir('existentes', 'atualizar')} />
            Atualizar os existentes
          </label>
          <label className="importacao-opcao">
            <input type="radio" name={`${id}-existentes`} checked={regras.existentes === 'ignorar'} onChange={() => definir('existentes', 'ignorar')} />
            Ignorar os existentes
          </label>
        </div>
        {regras.existentes === 'atualizar' && (
          <fieldset className="grupo-de-campos importacao-grupo-interno">
            <legend>Só estes campos são atualizados (nenhum marcado = todos os mapeados):</legend>
            {[{ chave: 'nome', rotulo: 'Nome' }, ...mapeados].map((f) => (
              <label key={f.chave} className="importacao-opcao">
                <input type="checkbox" checked={regras.camposAtualizaveis.includes(f.chave)} onChange={(e) => definir('camposAtualizaveis', alternar(regras.camposAtualizaveis, f.chave, e.target.checked))} />
                {f.rotulo}
              </label>
            ))}
          </fieldset>
        )}
        <label className="importacao-opcao">
          <input type="checkbox" checked={regras.limparVazios} onChange={(e) => definir('limparVazios', e.target.checked)} />
          Célula vazia apaga o valor que existe (desmarcado: preserva)
        </label>
        <label className="importacao-opcao">
          <input type="checkbox" checked={regras.aoInvalido === 'ignorar'} onChange={(e) => definir('aoInvalido', e.target.checked ? 'ignorar' : 'parar')} />
          Ignorar linhas inválidas e seguir (desmarcado: parar na primeira)
        </label>
      </fieldset>

      <label className="campo">
        <span className="rotulo">País padrão (DDI) para telefones sem país</span>
        <input
          className="entrada importacao-ddi"
          inputMode="numeric"
          maxLength={3}
          value={regras.paisPadrao}
          onChange={(e) => {
            const pais = e.target.value.replace(/\D/g, '').slice(0, 3);
            definir('paisPadrao', pais);
            if (pais) pedirTelefones(pais);
          }}
        />
      </label>
      {telefones.length > 0 && (
        <section aria-labelledby={`${id}-normalizacao`}>
          <h3 id={`${id}-normalizacao`} className="importacao-subtitulo">
            Prévia da normalização
          </h3>
          <ul className="importacao-problemas">
            {telefones.map((t, i) => (
              <li key={i}>
                {t.original || '(vazio)'} → {t.resultado ?? t.motivo}
              </li>
            ))}
          </ul>
        </section>
      )}

      {(etiquetas.data ?? []).length > 0 && (
        <fieldset className="grupo-de-campos">
          <legend>Etiquetas da empresa</legend>
          <div className="importacao-etiquetas">
            {etiquetas.data!.map((e) => {
              const ligada = regras.etiquetaIds.includes(e.id);
              return (
                <button key={e.id} type="button" className={`botao botao-pequeno ${ligada ? 'botao-primario' : 'botao-secundario'}`} aria-pressed={ligada} onClick={() => definir('etiquetaIds', alternar(regras.etiquetaIds, e.id, !ligada))}>
                  {e.nome}
                </button>
              );
            })}
          </div>
          <p className="importacao-nota">Aplicadas a cada cliente criado ou atualizado, depois da gravação. Quem já tem não recebe vínculo duplicado. Nenhuma etiqueta é criada a partir do texto da planilha.</p>
        </fieldset>
      )}

      {multiplos.length > 0 && (
        <fieldset className="grupo-de-campos">
          <legend>Etiquetas (campo de seleção múltipla)</legend>
          <select
            className="entrada"
            aria-label="Campo das etiquetas"
            value={regras.etiquetas?.campoChave ?? ''}
            onChange={(e) => definir('etiquetas', e.target.value ? { campoChave: e.target.value, opcaoIds: [], modo: 'adicionar' } : null)}
          >
            <option value="">Não aplicar etiquetas</option>
            {multiplos.map((f) => (
              <option key={f.chave} value={f.chave}>
                {f.rotulo}
              </option>
            ))}
          </select>
          {regras.etiquetas && campoDasEtiquetas && (
            <>
              {campoDasEtiquetas.opcoes
                .filter((o) => o.ativa)
                .map((o) => (
                  <label key={o.id} className="importacao-opcao">
                    <input
                      type="checkbox"
                      checked={regras.etiquetas!.opcaoIds.includes(o.id)}
                      onChange={(e) => mudar((r) => ({ ...r, etiquetas: r.etiquetas && { ...r.etiquetas, opcaoIds: alternar(r.etiquetas.opcaoIds, o.id, e.target.checked) } }))}
                    />
                    {o.rotulo}
                  </label>
                ))}
              <div role="radiogroup" aria-label="Como aplicar as etiquetas" className="importacao-radios">
                {(
                  [
                    ['adicionar', 'Somar às que o cliente já tem'],
                    ['substituir', 'Substituir as que o cliente tem'],
                  ] as const
                ).map(([modo, rotulo]) => (
                  <label key={modo} className="importacao-opcao">
                    <input type="radio" name={`${id}-modo`} checked={regras.etiquetas!.modo === modo} onChange={() => mudar((r) => ({ ...r, etiquetas: r.etiquetas && { ...r.etiquetas, modo } }))} />
                    {rotulo}
                  </label>
                ))}
              </div>
            </>
          )}
        </fieldset>
      )}

      {gestao && (
        <fieldset className="grupo-de-campos">
          <legend>Responsável pelos clientes criados</legend>
          <select
            className="entrada"
            aria-label="Responsável pelos clientes criados"
            value={regras.responsavel?.userId ?? ''}
            onChange={(e) => definir('responsavel', e.target.value ? { userId: e.target.value, aplicarEm: regras.responsavel?.aplicarEm ?? 'novos' } : null)}
          >
            <option value="">Sem responsável</option>
            {(pessoas.data ?? []).map((p) => (
              <option key={p.id} value={p.id}>
                {p.name}
              </option>
            ))}
          </select>
          {regras.responsavel && (
            <label className="importacao-opcao">
              <input
                type="checkbox"
                checked={regras.responsavel.aplicarEm === 'novos_e_sem_dono'}
                onChange={(e) => mudar((r) => ({ ...r, responsavel: r.responsavel && { ...r.responsavel, aplicarEm: e.target.checked ? 'novos_e_sem_dono' : 'novos' } }))}
              />
              Também nos existentes que não têm responsável
            </label>
          )}
        </fieldset>
      )}
    </>
  );
}

function Blocos({ itens }: { itens: [string, number][] }) {
  return (
    <dl className="importacao-blocos">
      {itens.map(([rotulo, n]) => (
        <div key={rotulo} className="importacao-bloco">
          <dt>{rotulo}</dt>
          <dd>{numero(n)}</dd>
        </div>
      ))}
    </dl>
  );
}

function PassoDaRevisao({ job }: { job: Importacao }) {
  const validas = job.totalDeLinhas - job.invalidos;
  const existentes = job.existentesEstimados;
  const novos = Math.max(0, validas - existentes);
  const ignorar = job.regras.existentes === 'ignorar';
  const frase = [
    job.regras.criarNovos ? contagem(novos, 'cliente novo será criado', 'clientes novos serão criados') : 'Nenhum cliente novo será criado',
    '; ',
    ignorar ? contagem(existentes, 'existente será ignorado', 'existentes serão ignorados') : contagem(existentes, 'existente será atualizado', 'existentes serão atualizados'),
    '.',
    job.invalidos > 0 ? (job.regras.aoInvalido === 'ignorar' ? ` ${contagem(job.invalidos, 'linha inválida fica', 'linhas inválidas ficam')} de fora.` : ' A importação para na primeira linha inválida.') : '',
    ' Nada foi escrito ainda.',
  ].join('');
  return (
    <>
      <Blocos itens={[['Linhas', job.totalDeLinhas], ['Válidas', validas], ['Inválidas', job.invalidos], ['Já existem', existentes]]} />
      <p className="importacao-texto">{frase}</p>
      <TabelaDeProblemas job={job} />
    </>
  );
}

function PassoDaImportacao({ job }: { job: Importacao }) {
  const progresso = progressoDa(job);
  const status =
    job.estado === 'em_andamento'
      ? job.cancelamentoPedido
        ? 'Cancelando após o lote atual…'
        : 'Importando no servidor…'
      : job.estado === 'concluida'
        ? job.interrompida
          ? 'A importação parou na primeira linha inválida, como você pediu. O que já tinha entrado permanece.'
          : 'Importação concluída.'
        : job.estado === 'cancelada'
          ? 'Cancelada — o que já tinha entrado permanece.'
          : job.estado === 'falha'
            ? 'Falhou.'
            : 'Em revisão.';
  return (
    <>
      <div className="importacao-progresso" role="progressbar" aria-label="Progresso da importação" aria-valuemin={0} aria-valuemax={100} aria-valuenow={progresso}>
        <div className="importacao-progresso-barra" style={{ width: `${progresso}%` }} />
      </div>
      <p className="importacao-texto" role="status">
        {progresso}% · {status}
      </p>
      <Blocos itens={[['Criados', job.criados], ['Atualizados', job.atualizados], ['Ignorados', job.ignorados], ['Inválidos', job.invalidos], ['Com falha', job.falhos]]} />
      {job.estado === 'em_andamento' && <p className="importacao-nota">Pode fechar esta janela: a importação continua no servidor e aparece em “Importações” quando você voltar.</p>}
      <TabelaDeProblemas job={job} />
    </>
  );
}

function AcoesDaImportacao({ job, fechar, aoErro }: { job: Importacao | undefined; fechar: () => void; aoErro: (e: string | null) => void }) {
  return (
    <>
      {job && <AcoesDoJob job={job} aoErro={aoErro} />}
      <button type="button" className="botao botao-primario" onClick={fechar}>
        {job?.estado === 'em_andamento' ? 'Fechar (continua no servidor)' : 'Fechar'}
      </button>
    </>
  );
}
