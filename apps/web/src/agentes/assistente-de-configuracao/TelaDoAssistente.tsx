// "/onboarding/app/agentes/novo" and "/onboarding/app/agentes/{id}": the six steps that configure an agent
// and publish it. A draft is saved at each step; an active agent is saved only by "Salvar alterações".
import { useEffect, useMemo, useRef, useState } from 'react';
import { Link, useNavigate, useParams, useSearchParams } from 'react-router';
import { Tab, TabList, TabPanel, Tabs } from 'react-aria-components';
import { ApiError, fraseDoServidor } from '../../api/erros';
import { useTituloDaTela } from '../../rotas/anuncio';
import { Dialogo, RodapeDeConfirmacao } from '../../ui/Dialogo';
import { mostrarToast } from '../../ui/toasts';
import { DocumentosDoAssistente } from '../../conhecimento/DocumentosDoAssistente';
import { useDocumentos } from '../../conhecimento/api';
import { pedeConfirmacaoDoModoGarantido, useAgente, type Agent } from '../api';
import CanvasDoFluxo from '../editor/CanvasDoFluxo';
import { useGuardaDeSaida, type TextosDaGuarda } from '../editor/guardaDeSaida';
import { Estado } from '../Estado';
import { apresentacao as apresentacaoDoAgente, avisoDosAchados, lerFluxo, modosDoFluxo, opcoesForaDoRoteiro, previaDaPrimeiraMensagem, primeiraMensagemDoFluxo, type AgentFlow } from '../fluxo';
import { useAplicacao, useEstadoDaSessao } from '../../aplicacao/contexto';
import { Robo, variantesDoRobo } from '../Robo';
import { enderecoSeguroDaImagem, reduzirImagem } from './imagemDoAgente';
import { ChatDoTeste } from '../playground/ChatDoTeste';
import { usePlayground } from '../playground/usePlayground';
import { TITULO_DO_MODO_GARANTIDO, CONFIRMAR_MODO_GARANTIDO, useAlternarStatusDoAgente } from '../use-alternar-status-do-agente';
import { useSalvarAgente } from './api';
import { NumerosAtendidos } from './NumerosAtendidos';
import { EsqueletoDoAssistente } from './EsqueletoDoAssistente';
import { Habilidades } from './Habilidades';
import { OpcoesAvancadas } from './OpcoesAvancadas';
import { alcancavel, concluida, ETAPAS, rotuloNaBarra } from './etapas';
import { exemploDeConversa, PERGUNTA_DO_EXEMPLO, type NivelDeEmoji, type Ritmo, type Tom } from './exemploDeConversa';
import { FilaDeSalvamento } from './filaDeSalvamento';
import { camposDaFuncao, faltasDoPerfil, formularioDoAgente, formularioNovo, MODELOS_INICIAIS, previaDaApresentacao, SETORES, textosAjustados, type Formulario, type Funcao } from './formulario';
import { achadosDoFormulario, caracteres, LIMITES, type IndiceDaEtapa } from './validacao';
import './assistente.css';

interface EstadoDoAssistente {
  formulario: Formulario;
  id: string | null;
  etapa: IndiceDaEtapa;
  visitadas: ReadonlySet<IndiceDaEtapa>;
  confirmouGarantido: boolean;
}

// The first save moves the address from "novo" to the agent's: the screen remounts there, and takes
// its state back from here instead of starting over.
const herdados = new Map<string, EstadoDoAssistente>();

const igual = (a: Formulario, b: Formulario) => JSON.stringify(a) === JSON.stringify(b);

const TEXTOS_DO_AGENTE_ATIVO: TextosDaGuarda = {
  titulo: 'Descartar alterações do agente?',
  texto: 'O que você mudou ainda não foi salvo. Ao sair, o agente continua atendendo como estava.',
};

const Escolhas = <T extends string>({ rotulo, opcoes, valor, aoEscolher }: { rotulo: string; opcoes: readonly (readonly [T, string])[]; valor: string | undefined; aoEscolher: (v: T) => void }) => (
  <fieldset className="assistente-escolhas">
    <legend>{rotulo}</legend>
    {opcoes.map(([v, r]) => (
      <label key={v}>
        <input type="radio" name={rotulo} checked={valor === v} onChange={() => aoEscolher(v)} /> {r}
      </label>
    ))}
  </fieldset>
);

const RITMOS = [['dinamico', 'Dinâmico'], ['natural', 'Natural'], ['detalhado', 'Detalhado']] as const;
const TONS = [['formal', 'Formal'], ['profissional', 'Profissional'], ['casual', 'Casual'], ['descontraido', 'Descontraído']] as const;
const EMOJIS = [['nenhum', 'Nenhum'], ['discreto', 'Discreto'], ['natural', 'Natural'], ['expressivo', 'Expressivo']] as const;
const IDIOMAS = [['pt-BR', 'Português do Brasil'], ['en-US', 'Inglês'], ['es-ES', 'Espanhol']] as const;

/** The embedded test chat; its conversation starts only once there is an agent to talk to. */
function ConversaDoAssistente({ agenteId, visivel }: { agenteId: string; visivel: boolean }) {
  const p = usePlayground(agenteId);
  return visivel ? <ChatDoTeste agenteId={agenteId} p={p} /> : null;
}

function Assistente({ inicial, agente }: { inicial: EstadoDoAssistente; agente: Agent | null }) {
  const navegar = useNavigate();
  const [estado, setEstado] = useState(inicial);
  const { formulario: f, id, etapa } = estado;
  const salvarAgente = useSalvarAgente();
  const { alternar, ocupado: publicando, dialogo: dialogoDoStatus } = useAlternarStatusDoAgente();
  const documentos = useDocumentos(id);
  const prontos = (documentos.data ?? []).filter((d) => d.status === 'ready').length;
  const achados = useMemo(() => achadosDoFormulario(f, prontos), [f, prontos]);
  const situacao = { visitadas: estado.visitadas, achados, documentosProntos: prontos, automacoes: f.rules.length };
  const ativo = agente?.status === 'active';
  const [salvo, setSalvo] = useState<Formulario>(inicial.formulario);
  const [salvando, setSalvando] = useState(false);
  const [confirmandoModo, setConfirmandoModo] = useState(false);
  const [publicar, setPublicar] = useState(false);
  const [trocandoFuncao, setTrocandoFuncao] = useState<Funcao | null>(null);
  const nomeDaEmpresa = useEstadoDaSessao().company?.name ?? null;
  const { config } = useAplicacao();
  const filasVisiveis = !(useEstadoDaSessao().company?.modulosOcultos ?? []).includes('filas');
  const [abaDoComportamento, setAbaDoComportamento] = useState<'comunicacao' | 'avancadas'>('comunicacao');
  // The state handed over by the first save is taken once.
  useEffect(() => {
    if (inicial.id) herdados.delete(inicial.id);
  }, [inicial.id]);

  // The latest state, for the saves that finish after a render; the id and the confirmation mark are
  // changed only by the saves and the dialogs.
  const ultimo = useRef(estado);
  useEffect(() => {
    ultimo.current = estado;
  });
  const sessao = useRef({ id: inicial.id, confirmouGarantido: inicial.confirmouGarantido });
  async function guardar(formulario: Formulario): Promise<string | null> {
    const { id: idAtual, confirmouGarantido } = sessao.current;
    try {
      const r = await salvarAgente.mutateAsync({ id: idAtual, formulario, confirmarModoGarantido: confirmouGarantido });
      setSalvo(formulario);
      if (!idAtual) {
        sessao.current = { ...sessao.current, id: r.id };
        setEstado((e) => ({ ...e, id: r.id }));
      }
      return r.id;
    } catch (erro) {
      if (pedeConfirmacaoDoModoGarantido(erro)) setConfirmandoModo(true);
      else mostrarToast({ tom: 'erro', titulo: fraseDoServidor(erro, 'Não foi possível salvar o agente.'), texto: 'Suas alterações continuam aqui.' });
      return null;
    }
  }
  // Made on the first save, so that it is never built while rendering.
  const fila = useRef<FilaDeSalvamento<Formulario, string | null> | null>(null);
  const salvar = async (formulario: Formulario = f) => {
    setSalvando(true);
    try {
      fila.current ??= new FilaDeSalvamento(guardar, igual);
      return await fila.current.pedir(formulario);
    } finally {
      setSalvando(fila.current?.salvando ?? false);
    }
  };
  /** After the first save, once the caller has moved: the agent's address, the state handed over to the remount. */
  const levarAoEndereco = (etapaFinal: IndiceDaEtapa) => {
    const novo = sessao.current.id;
    if (!novo || inicial.id === novo) return;
    const e = ultimo.current;
    herdados.set(novo, { ...e, id: novo, etapa: etapaFinal, visitadas: new Set([...e.visitadas, etapaFinal]), confirmouGarantido: sessao.current.confirmouGarantido });
    void navegar(`/onboarding/app/agentes/${encodeURIComponent(novo)}`, { replace: true });
  };
  const confirmarModo = () => {
    sessao.current = { ...sessao.current, confirmouGarantido: true };
  };

  const mudar = (campos: Partial<Formulario>) => setEstado((e) => ({ ...e, formulario: { ...e.formulario, ...campos } }));
  const ir = (para: IndiceDaEtapa) => setEstado((e) => ({ ...e, etapa: para, visitadas: new Set([...e.visitadas, para]) }));

  /** Moving between steps: a draft is saved first; an active agent never is. */
  async function mover(para: IndiceDaEtapa) {
    if (para === etapa) return;
    if (ativo) return ir(para);
    const r = await salvar();
    const seguiu = r !== null || para < etapa;
    if (seguiu) ir(para);
    levarAoEndereco(seguiu ? para : etapa);
  }

  function continuar() {
    const doPasso = achados.filter((a) => a.etapa === etapa);
    if (etapa === 1 && doPasso.some((a) => a.campo === 'name')) return mostrarToast({ tom: 'erro', titulo: doPasso.find((a) => a.campo === 'name')!.texto });
    if (etapa === 5) {
      const aviso = avisoDosAchados(doPasso.map((a) => ({ texto: a.texto, etapaId: null })));
      if (aviso) return mostrarToast({ tom: 'erro', titulo: aviso.titulo, ...(aviso.descricao ? { texto: aviso.descricao } : {}) });
    }
    void mover((etapa + 1) as IndiceDaEtapa);
  }

  const garantido = f.modoDoFluxo === 'garantido';
  async function confirmarPublicacao() {
    if (garantido) confirmarModo();
    const salvou = await salvar();
    setPublicar(false);
    if (!salvou) return;
    const nome = f.name?.trim() ?? '';
    const fim = () => {
      mostrarToast({ tom: 'sucesso', titulo: `${nome} publicado.` });
      seguirSalvo('/onboarding/app/agentes');
    };
    if (ativo) return fim();
    alternar({ ...(agente ?? ({} as Agent)), id: salvou, status: 'draft', modoDoFluxo: f.modoDoFluxo, flow: lerFluxo(f.flow) }, 'activate', {
      aoConcluir: fim,
      aoFalhar: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível publicar o agente.' }),
    });
  }

  const exemplo = exemploDeConversa((f.communicationTone ?? 'profissional') as Tom, (f.conversationPace ?? 'natural') as Ritmo, (f.emojiUsage ?? 'discreto') as NivelDeEmoji);
  const pendente = ativo && !igual(f, salvo);
  const { seguirSalvo, dialogo: dialogoDaSaida } = useGuardaDeSaida(pendente, TEXTOS_DO_AGENTE_ATIVO);
  const etapasDoFluxo = lerFluxo(f.flow).nodes.length;
  const rotuloDe = (lista: readonly (readonly [string, string])[], v: string | undefined) => lista.find(([k]) => k === v)?.[1] ?? '—';
  const revisao: [string, string, IndiceDaEtapa][] = [
    ['Perfil', `Assistente virtual · ${f.language === 'pt-BR' || !f.language ? 'Português do Brasil' : f.language}`, 1],
    ['Comportamento', `${rotuloDe(TONS, f.communicationTone)} · ${rotuloDe(RITMOS, f.conversationPace)}`, 2],
    ['Conhecimento', prontos === 0 ? 'Nenhum documento disponível' : `${prontos} ${prontos === 1 ? 'documento disponível' : 'documentos disponíveis'}`, 3],
    ['Habilidades', `${f.rules.length} ${f.rules.length === 1 ? 'automação configurada' : 'automações configuradas'}`, 4],
    ['Fluxo', etapasDoFluxo === 0 ? 'Não configurado · Opcional' : `${etapasDoFluxo} ${etapasDoFluxo === 1 ? 'etapa' : 'etapas'}`, 5],
    ['Entrega', `Espera de ${String(f.replyWaitSeconds ?? 90)} s · Limite de ${String(f.maxResponses ?? 50)} respostas`, 2],
  ];
  const apresentacao = previaDaApresentacao(f.language, f.companyName);
  const imagem = enderecoSeguroDaImagem(typeof f.avatarUrl === 'string' ? f.avatarUrl : null, config.apiUrl);
  const faltas = faltasDoPerfil(f);
  const primeira = garantido
    ? previaDaPrimeiraMensagem(primeiraMensagemDoFluxo(f.flow), apresentacaoDoAgente(f.companyName?.trim() || nomeDaEmpresa, f.presentationLabel))
    : { texto: '', enviadaComoEscrita: false };
  const chip = agente?.status === 'active' ? 'Publicado' : agente?.status === 'paused' ? 'Pausado' : 'Rascunho';

  return (
    <main className="assistente-tela">
      <header className="assistente-cabecalho">
        <div>
          <h1>Configurar agente</h1>
          <p>
            <span className="chip">{chip}</span> {f.name}
          </p>
        </div>
        {!ativo && (
          <button type="button" className="botao botao-secundario" disabled={salvando} onClick={() =>
              void salvar(f).then((r) => {
                if (!r) return;
                mostrarToast({ tom: 'sucesso', titulo: 'Rascunho salvo.' });
                levarAoEndereco(etapa);
              })
            }>
            {salvando ? 'Salvando…' : 'Salvar rascunho'}
          </button>
        )}
        <Link to="/onboarding/app/agentes" className="botao botao-texto" aria-label="Fechar">
          ×
        </Link>
      </header>

      <nav aria-label="Etapas" className="assistente-barra">
        <ol>
          {ETAPAS.map((e) => (
            <li key={e.indice}>
              <button
                type="button"
                aria-current={e.indice === etapa ? 'step' : undefined}
                disabled={!alcancavel(e.indice, etapa, situacao)}
                onClick={() => void mover(e.indice)}
              >
                {e.indice}. {rotuloNaBarra(e.indice, etapa, situacao)}
                {concluida(e.indice, situacao) && <span aria-label=" concluída"> ✓</span>}
              </button>
            </li>
          ))}
        </ol>
      </nav>

      <section className="assistente-etapa" aria-labelledby="assistente-titulo-da-etapa">
        {etapa === 1 && (
          <>
            <h2 id="assistente-titulo-da-etapa">Perfil do agente</h2>
            <p>Defina a identidade e a função do agente.</p>
            <label>
              Setor da empresa
              <select value={f.sector ?? SETORES[0]} onChange={(e) => mudar({ sector: e.target.value })}>
                {f.sector && !SETORES.includes(f.sector as (typeof SETORES)[number]) && <option value={f.sector}>{f.sector}</option>}
                {SETORES.map((s) => (
                  <option key={s} value={s}>
                    {s}
                  </option>
                ))}
              </select>
              <span className="assistente-nota">O setor acrescenta ao agente o vocabulário do ramo nas respostas.</span>
            </label>
            <Escolhas<Funcao>
              rotulo="Função do agente"
              opcoes={Object.entries(MODELOS_INICIAIS).map(([k, m]) => [k as Funcao, `${m.titulo} — ${m.descricao}`] as const)}
              valor={f.functionRole}
              aoEscolher={(k) => (k !== f.functionRole && textosAjustados(f) ? setTrocandoFuncao(k) : mudar(camposDaFuncao(f, k)))}
            />
            {!f.functionRole && <p className="assistente-nota">Selecione a função do agente. Ela define as sugestões de comportamento e o objetivo do atendimento.</p>}
            <fieldset className="assistente-escolhas" aria-describedby="assistente-imagem-nota">
              <legend>Imagem do agente</legend>
              <p id="assistente-imagem-nota" className="assistente-nota">
                Escolha uma ilustração da VORLANE ou envie uma imagem própria. Ela aparece nos balões e no cabeçalho das conversas atendidas por este agente.
              </p>
              {variantesDoRobo.map((v) => (
                <label key={v.id}>
                  <input type="radio" name="imagem-do-agente" checked={!imagem && f.avatarVariant === v.id} onChange={() => mudar({ avatarVariant: v.id, avatarUrl: '' })} />
                  <Robo agente={{ name: v.rotulo, avatarVariant: v.id }} tamanho={32} /> {v.rotulo}
                </label>
              ))}
              <label className="assistente-opcao">
                Enviar imagem própria
                <input
                  type="file"
                  accept="image/png,image/jpeg,image/webp"
                  onChange={(e) => {
                    const arquivo = e.target.files?.[0];
                    e.target.value = '';
                    if (!arquivo) return;
                    void reduzirImagem(arquivo).then((r) => ('erro' in r ? mostrarToast({ tom: 'erro', titulo: r.erro }) : mudar({ avatarUrl: r.url, avatarVariant: null })));
                  }}
                />
              </label>
              {imagem && <img className="assistente-imagem" src={imagem} alt="Imagem própria do agente" width={64} height={64} />}
            </fieldset>
            <label>
              Nome do agente
              <input value={f.name ?? ''} placeholder="Assistente virtual" maxLength={LIMITES.nome + 20} onChange={(e) => mudar({ name: e.target.value })} />
            </label>
            {achados.find((a) => a.campo === 'name' && f.name) && <p className="assistente-erro">{achados.find((a) => a.campo === 'name')!.texto}</p>}
            <Escolhas rotulo="Idioma" opcoes={IDIOMAS} valor={f.language} aoEscolher={(v) => mudar({ language: v })} />
            <label>
              Empresa
              <input value={f.companyName ?? ''} placeholder="Nome da sua empresa" onChange={(e) => mudar({ companyName: e.target.value })} />
            </label>
            <label>
              Site da empresa (opcional)
              <input value={f.website ?? ''} onChange={(e) => mudar({ website: e.target.value })} />
            </label>
            <label className="assistente-opcao">
              <input type="checkbox" checked={f.signConversation !== false} onChange={(e) => mudar({ signConversation: e.target.checked })} /> Assinar mensagens
              <span className="assistente-nota">Usar o nome do agente na apresentação.</span>
            </label>
            <aside className="assistente-exemplo" aria-labelledby="assistente-previa">
              <h3 id="assistente-previa">Prévia da apresentação</h3>
              <p>
                <strong>{f.name?.trim() || 'Assistente'}</strong> · Assistente virtual
              </p>
              <p className="assistente-fala-cliente">{apresentacao.cliente}</p>
              <p className="assistente-fala-agente">{apresentacao.agente}</p>
              {faltas.length > 0 && (
                <>
                  <p>Para este agente atender, falta:</p>
                  <ul>
                    {faltas.map((t) => (
                      <li key={t}>{t}</li>
                    ))}
                  </ul>
                </>
              )}
            </aside>
          </>
        )}
        {etapa === 2 && (
          <>
            <h2 id="assistente-titulo-da-etapa">Comportamento</h2>
            <Tabs selectedKey={abaDoComportamento} onSelectionChange={(k) => setAbaDoComportamento(k === 'avancadas' ? 'avancadas' : 'comunicacao')}>
              <TabList aria-label="Comportamento" className="abas">
                <Tab id="comunicacao" className="aba">
                  Comunicação
                </Tab>
                <Tab id="avancadas" className="aba">
                  Opções avançadas
                </Tab>
              </TabList>
              <TabPanel id="comunicacao" className="assistente-aba">
                <p>Ajuste o estilo das respostas.</p>
                <label>
                  Apresentação
                  <input value={f.presentationLabel ?? ''} placeholder="Assistente virtual" maxLength={LIMITES.apresentacaoNaEntrada} onChange={(e) => mudar({ presentationLabel: e.target.value })} />
                </label>
                <p className="assistente-nota">
                  {achados.find((a) => a.campo === 'presentationLabel')?.texto ??
                    'Em branco, ele se apresenta como “Assistente virtual”. Seja qual for o nome, ele se identifica como IA quando perguntam e nunca afirma ser uma pessoa.'}
                </p>
                <Escolhas rotulo="Ritmo da conversa" opcoes={RITMOS} valor={f.conversationPace} aoEscolher={(v) => mudar({ conversationPace: v })} />
                <Escolhas rotulo="Tom de comunicação" opcoes={TONS} valor={f.communicationTone} aoEscolher={(v) => mudar({ communicationTone: v })} />
                <Escolhas rotulo="Uso de emojis" opcoes={EMOJIS} valor={f.emojiUsage} aoEscolher={(v) => mudar({ emojiUsage: v })} />
                <label>
                  Instruções personalizadas
                  <textarea rows={5} value={f.instructions ?? ''} onChange={(e) => mudar({ instructions: e.target.value })} />
                </label>
                <p className={caracteres(f.instructions ?? '') > LIMITES.instrucoes ? 'assistente-erro' : 'assistente-nota'}>
                  {caracteres(f.instructions ?? '')}/{LIMITES.instrucoes}
                </p>
                <div className="assistente-exemplo" aria-label="Exemplo de conversa">
                  <h3>Exemplo de conversa</h3>
                  <p className="assistente-fala-cliente">{PERGUNTA_DO_EXEMPLO}</p>
                  <p className="assistente-fala-agente">{exemplo.resposta}</p>
                  <p className="assistente-nota">{exemplo.descricao}</p>
                </div>
              </TabPanel>
              <TabPanel id="avancadas" className="assistente-aba">
                <OpcoesAvancadas f={f} mudar={mudar} />
              </TabPanel>
            </Tabs>
          </>
        )}
        {etapa === 3 && (
          <>
            <h2 id="assistente-titulo-da-etapa">Base de conhecimento</h2>
            <p>Adicione os documentos que o agente usará nas respostas.</p>
            {prontos === 0 && (
              <p className="assistente-nota">
                <strong>Documento necessário para ativar</strong> Adicione pelo menos um documento e aguarde o processamento.
              </p>
            )}
            {!id && <p className="assistente-nota">O envio libera depois que o rascunho for salvo — volte uma etapa e continue.</p>}
            <div className="assistente-conhecimento">
              <DocumentosDoAssistente agenteId={id} />
              <aside className="assistente-exemplo" aria-labelledby="assistente-o-que-adicionar">
                <h3 id="assistente-o-que-adicionar">O que adicionar</h3>
                <ul>
                  {['Catálogo de produtos', 'Preços e condições', 'Perguntas frequentes', 'Políticas de atendimento'].map((t) => (
                    <li key={t}>{t}</li>
                  ))}
                </ul>
                <p className="assistente-nota">Use documentos atualizados e com texto legível. Um PDF digitalizado sem texto não é processado.</p>
              </aside>
            </div>
          </>
        )}
        {etapa === 4 && (
          <>
            <h2 id="assistente-titulo-da-etapa">Habilidades e automações</h2>
            <p>Defina as ações do agente em situações específicas.</p>
            <Habilidades regras={f.rules} maxResponses={f.maxResponses ?? 50} filasVisiveis={filasVisiveis} mudar={mudar} />
          </>
        )}
        {etapa === 5 && (
          <>
            <h2 id="assistente-titulo-da-etapa">Fluxo de conversa</h2>
            <p>Opcional · Organize as etapas do atendimento.</p>
            <Escolhas rotulo="Como o agente usa este fluxo" opcoes={modosDoFluxo.map((m) => [m.id, m.rotulo] as const)} valor={f.modoDoFluxo ?? 'roteiro'} aoEscolher={(v) => mudar({ modoDoFluxo: v })} />
            {garantido && (
              <>
                <Escolhas rotulo="Quando o cliente fizer uma pergunta fora do fluxo" opcoes={opcoesForaDoRoteiro.map((o) => [o.id, o.rotulo] as const)} valor={f.foraDoRoteiro ?? 'tavix'} aoEscolher={(v) => mudar({ foraDoRoteiro: v })} />
                <p className="assistente-nota">Em nenhum dos casos o agente cria um caminho que não está no fluxo. Depois de três respostas seguidas fora do fluxo, a conversa passa para a equipe.</p>
              </>
            )}
            <div className="assistente-canvas">
              <CanvasDoFluxo fluxoInicial={lerFluxo(f.flow)} aoMudar={(flow: AgentFlow) => mudar({ flow })} setor={f.sector ?? null} modo={garantido ? 'garantido' : 'roteiro'} />
            </div>
            <p className="assistente-nota">Sem fluxo, o agente utiliza as instruções e a base de conhecimento. Pular esta etapa não apaga um fluxo já desenhado.</p>
          </>
        )}
        {etapa === 6 && (
          <>
            <h2 id="assistente-titulo-da-etapa">Conversa e ativação</h2>
            <p>Converse com o agente e revise a configuração antes de publicar.</p>
          </>
        )}
        {/* Mounted on every step once the agent exists, so the conversation lasts as long as the wizard. */}
        {id && <ConversaDoAssistente agenteId={id} visivel={etapa === 6} />}
        {etapa === 6 && (
          <>
            {!id && (
              <p className="assistente-nota">
                <strong>O teste começa depois de salvar o rascunho</strong> O agente precisa existir no servidor para responder. Volte uma etapa e continue — o rascunho é gravado a cada passo.
              </p>
            )}
            <section aria-labelledby="assistente-revisao">
              <h3 id="assistente-revisao">Revisão do agente</h3>
              <dl className="assistente-revisao">
                {revisao.map(([rotulo, valor, para]) => (
                  <div key={rotulo}>
                    <dt>{rotulo}</dt>
                    <dd>{valor}</dd>
                    <dd>
                      <button type="button" className="botao botao-texto botao-pequeno" aria-label={`Editar ${rotulo}`} onClick={() => {
                          if (rotulo === 'Entrega') setAbaDoComportamento('avancadas');
                          void mover(para);
                        }}>
                        Editar
                      </button>
                    </dd>
                  </div>
                ))}
              </dl>
            </section>
            {id ? (
              <NumerosAtendidos agenteId={id} />
            ) : (
              <p className="assistente-nota">
                A escolha dos números atendidos fica disponível depois de salvar o rascunho do agente. <Link to="/onboarding/app/whatsapp">Conexões do WhatsApp →</Link>
              </p>
            )}
            {garantido && (
              <section aria-labelledby="assistente-primeira" className="assistente-exemplo">
                <h3 id="assistente-primeira">Primeira mensagem ao cliente</h3>
                <p className="assistente-nota">
                  {primeira.enviadaComoEscrita
                    ? 'A primeira mensagem do fluxo já identifica o agente como assistente virtual, e é enviada como está escrita.'
                    : 'No modo garantido, a primeira mensagem que o agente envia em cada conversa o identifica automaticamente como assistente virtual da empresa. A identificação usa o nome de apresentação e o nome da empresa definidos no perfil do agente.'}
                </p>
                <p className="assistente-fala-agente">{primeira.texto}</p>
              </section>
            )}
            {achados.length > 0 && (
              <section aria-labelledby="assistente-falta">
                <h3 id="assistente-falta">Falta resolver antes de publicar</h3>
                <ul>
                  {achados.map((a, i) => (
                    <li key={`${a.campo}-${i}`}>
                      {a.texto}{' '}
                      <button type="button" className="botao botao-texto botao-pequeno" onClick={() => void mover(a.etapa)}>
                        Ir
                      </button>
                    </li>
                  ))}
                </ul>
              </section>
            )}
            <button type="button" className="botao botao-primario" disabled={achados.length > 0 || salvando || publicando} onClick={() => setPublicar(true)}>
              {publicando ? 'Publicando…' : ativo ? 'Salvar alterações' : 'Publicar agente'}
            </button>
          </>
        )}
      </section>

      <footer className="assistente-rodape">
        <button type="button" className="botao botao-secundario" disabled={etapa === 1 || salvando} onClick={() => void mover((etapa - 1) as IndiceDaEtapa)}>
          Voltar
        </button>
        <span>Etapa {etapa} de 6</span>
        {etapa === 5 && (
          <button type="button" className="botao botao-texto" onClick={continuar}>
            Pular esta etapa
          </button>
        )}
        {etapa < 6 && (
          <button type="button" className="botao botao-primario" disabled={salvando} onClick={continuar}>
            Continuar
          </button>
        )}
        {pendente && etapa < 6 && <span className="assistente-nota">Alterações ainda não salvas: use “Salvar alterações” na última etapa.</span>}
      </footer>

      {publicar && (
        <Dialogo
          titulo={ativo ? 'Salvar alterações no agente ativo?' : 'Publicar este agente?'}
          aoCancelar={() => setPublicar(false)}
          rodape={
            <RodapeDeConfirmacao
              rotulo={garantido ? CONFIRMAR_MODO_GARANTIDO : ativo ? 'Salvar' : 'Publicar'}
              rotuloOcupado="Publicando…"
              ocupado={salvando || publicando}
              aoCancelar={() => setPublicar(false)}
              aoConfirmar={() => void confirmarPublicacao()}
            />
          }
        >
          <p>{ativo ? 'Este agente está atendendo agora. As alterações passam a valer nas próximas conversas.' : 'Publicar deixa o agente ativo. Ele passa a responder nas conversas do canal vinculado.'}</p>
          {garantido && <p><strong>{TITULO_DO_MODO_GARANTIDO}</strong></p>}
          <dl>
            <dt>Agente</dt>
            <dd>{f.name}</dd>
            <dt>Conhecimento</dt>
            <dd>
              {prontos} {prontos === 1 ? 'documento disponível' : 'documentos disponíveis'}
            </dd>
          </dl>
        </Dialogo>
      )}
      {trocandoFuncao && (
        <Dialogo
          titulo="Substituir os textos?"
          aoCancelar={() => setTrocandoFuncao(null)}
          rodape={
            <>
              <button type="button" className="botao botao-secundario" onClick={() => setTrocandoFuncao(null)}>
                Manter o que escrevi
              </button>
              <button
                type="button"
                className="botao botao-secundario"
                onClick={() => {
                  mudar({ functionRole: trocandoFuncao });
                  setTrocandoFuncao(null);
                }}
              >
                Só trocar a função
              </button>
              <button
                type="button"
                className="botao botao-primario"
                onClick={() => {
                  mudar(camposDaFuncao(f, trocandoFuncao));
                  setTrocandoFuncao(null);
                }}
              >
                Substituir
              </button>
            </>
          }
        >
          <p>Você já ajustou a personalidade ou as instruções deste agente. Trocar a função substitui esses textos pelos sugeridos, e o que estava escrito não volta.</p>
        </Dialogo>
      )}
      {confirmandoModo && (
        <Dialogo
          titulo={TITULO_DO_MODO_GARANTIDO}
          aoCancelar={() => setConfirmandoModo(false)}
          rodape={
            <RodapeDeConfirmacao
              rotulo={CONFIRMAR_MODO_GARANTIDO}
              aoCancelar={() => setConfirmandoModo(false)}
              aoConfirmar={() => {
                confirmarModo();
                setConfirmandoModo(false);
                void salvar().then((r) => {
                  if (!r) return;
                  mostrarToast({ tom: 'sucesso', titulo: 'Alterações salvas. O agente passa a responder conforme o fluxo.' });
                  levarAoEndereco(etapa);
                });
              }}
            />
          }
        >
          <p>Confirme que o agente vai responder exatamente conforme o fluxo.</p>
        </Dialogo>
      )}
      {dialogoDoStatus}
      {dialogoDaSaida}
    </main>
  );
}

export default function TelaDoAssistente() {
  const { id } = useParams();
  const [busca] = useSearchParams();
  useTituloDaTela('Configurar agente');
  const herdado = id ? herdados.get(id) : undefined;
  const agente = useAgente(id);
  if (!id) return <Assistente key="novo" agente={null} inicial={{ formulario: formularioNovo(busca.get('modelo')), id: null, etapa: 1, visitadas: new Set([1]), confirmouGarantido: false }} />;
  if (agente.isPending && !herdado) return <EsqueletoDoAssistente />;
  if (!agente.data && !herdado) {
    return (
      <Estado
        alerta
        titulo="Agente não encontrado."
        texto={agente.error instanceof ApiError && agente.error.status !== 404 ? 'Não foi possível carregar o agente.' : 'Ele pode ter sido removido, ou o endereço não corresponde a um agente desta empresa.'}
      />
    );
  }
  const inicial = herdado ?? { formulario: formularioDoAgente(agente.data!), id, etapa: 1 as const, visitadas: new Set<IndiceDaEtapa>([1]), confirmouGarantido: false };
  return <Assistente key={id} agente={agente.data ?? null} inicial={inicial} />;
}

