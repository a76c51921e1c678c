// "/onboarding/app/conhecimento": the company's knowledge bases, for its management. The list and the chosen
// base stand side by side from 900 px of width; narrower, one at a time.
import { useDeferredValue, useState } from 'react';
import { useEstadoDaSessao } from '../aplicacao/contexto';
import { fraseDoServidor } from '../api/erros';
import { ehGestao } from '../lib/papeis';
import { useTituloDaTela } from '../rotas/anuncio';
import { mostrarToast } from '../ui/toasts';
import { useAcaoDaFonte, useAtualizarFonte, useBase, useBases, type AcaoDaFonte, type Base, type Fonte } from './bases';
import { DialogoDocumento } from './DialogoDocumento';
import { DialogoSite } from './DialogoSite';
import { DialogoNovaBase, DialogoNovaPergunta, DialogoPrevia, DialogoTeste } from './DialogosDaBase';
import './conhecimento.css';

const TITULO = 'Conhecimento da Empresa';
const STATUS: Record<string, string> = { ativa: 'Ativa', arquivada: 'Arquivada' };
const TIPOS: Record<string, string> = { site: 'Site', documento: 'Documento', faq: 'Pergunta e resposta' };
const dia = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric' });

function contagem(b: Base): string {
  if (b.totalDeFontes === 0) return 'Sem fontes ainda';
  return `${b.totalDeFontes} ${b.totalDeFontes === 1 ? 'fonte' : 'fontes'} · ${b.fontesPublicadas} no ar`;
}

function AreaRestrita() {
  return (
    <div className="conhecimento-pagina">
      <div className="conhecimento-vazio">
        <p className="sobrancelha">Esta área é da gestão da empresa</p>
        <h1 className="conhecimento-titulo">{TITULO}</h1>
        <p className="conhecimento-vazio-texto">O que a sua IA sabe sobre a empresa, os produtos e as regras de atendimento.</p>
        <p className="conhecimento-vazio-texto">A base de conhecimento é mantida pelos gestores da empresa.</p>
      </div>
    </div>
  );
}

const ACOES: { acao: AcaoDaFonte; rotulo: string; falha: string; mostra: (f: Fonte) => boolean }[] = [
  { acao: 'publicar', rotulo: 'Publicar', falha: 'Não foi possível publicar.', mostra: (f) => f.estado === 'pronta_para_revisao' || f.estado === 'atualizacao_pendente' },
  { acao: 'retirar', rotulo: 'Retirar', falha: 'Não foi possível retirar.', mostra: (f) => f.respondendo },
  { acao: 'arquivar', rotulo: 'Arquivar', falha: 'Não foi possível arquivar.', mostra: (f) => f.estado !== 'arquivada' },
];

function LinhaDaFonte({ fonte, podeGerir, aoVerExtracao }: { fonte: Fonte; podeGerir: boolean; aoVerExtracao: () => void }) {
  const acao = useAcaoDaFonte();
  const atualizar = useAtualizarFonte();
  const recoletar = () =>
    atualizar.mutate(fonte.id, {
      onSuccess: (f) =>
        mostrarToast(
          f.estado === 'atualizacao_pendente'
            ? { tom: 'info', titulo: 'Revisão nova esperando publicação — o que está no ar continua no ar.' }
            : { tom: 'info', titulo: 'Nada mudou nesta página desde a última coleta.' },
        ),
      onError: (e) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(e, 'Não foi possível recoletar.') }),
    });
  return (
    <li className="conhecimento-item">
      <div className="conhecimento-item-corpo">
        <p className="conhecimento-item-nome">{fonte.titulo}</p>
        <p className="conhecimento-item-detalhes">{TIPOS[fonte.tipo] ?? fonte.tipo}</p>
        <p className={fonte.estado === 'falhou' ? 'conhecimento-item-erro' : 'conhecimento-item-detalhes'}>{fonte.situacao}</p>
      </div>
      {podeGerir && (
        <div className="conhecimento-acoes">
          <button type="button" className="botao botao-texto botao-pequeno" onClick={aoVerExtracao}>
            Ver extração
          </button>
          {fonte.tipo === 'site' && (
            <button type="button" className="botao botao-texto botao-pequeno" disabled={atualizar.isPending} onClick={recoletar}>
              Atualizar agora
            </button>
          )}
          {ACOES.filter((a) => a.mostra(fonte)).map((a) => (
            <button
              key={a.acao}
              type="button"
              className="botao botao-secundario botao-pequeno"
              disabled={acao.isPending}
              onClick={() => acao.mutate({ fonteId: fonte.id, acao: a.acao }, { onError: (e) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(e, a.falha) }) })}
            >
              {a.rotulo}
            </button>
          ))}
        </div>
      )}
    </li>
  );
}

type Aberto = { tipo: 'pergunta' } | { tipo: 'documento' } | { tipo: 'site' } | { tipo: 'teste' } | { tipo: 'previa'; fonteId: string } | null;

function BaseEscolhida({ id, aoVoltar }: { id: string; aoVoltar: () => void }) {
  const base = useBase(id);
  const [aberto, setAberto] = useState<Aberto>(null);
  const b = base.data;
  const voltar = (
    <button type="button" className="botao botao-texto botao-pequeno conhecimento-voltar-bases" onClick={aoVoltar}>
      ← Voltar para bases
    </button>
  );
  if (base.isPending) return <div className="conhecimento-detalhe">{voltar}<p role="status">Carregando a base...</p></div>;
  if (base.isError || !b)
    return (
      <div className="conhecimento-detalhe">
        {voltar}
        <div className="conhecimento-vazio" role="alert">
          <p className="conhecimento-vazio-titulo">Não foi possível carregar esta base.</p>
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => void base.refetch()}>
            Tentar de novo
          </button>
        </div>
      </div>
    );
  const publicada = b.ultimaPublicacao ? new Date(b.ultimaPublicacao) : null;
  return (
    <section className="conhecimento-detalhe" aria-labelledby="conhecimento-base-nome">
      {voltar}
      <h2 id="conhecimento-base-nome" className="conhecimento-secao-titulo">
        {b.nome} <span className="chip">{STATUS[b.status] ?? 'Rascunho'}</span>
      </h2>
      {b.descricao && <p>{b.descricao}</p>}
      <p className="conhecimento-aviso">
        {b.escopo === 'empresa' ? 'Toda a empresa consulta.' : 'Somente você vê esta base.'} Cada fonte mantém as permissões da origem.
      </p>
      <p className="conhecimento-aviso">
        {contagem(b)}
        {publicada && !Number.isNaN(publicada.getTime()) && ` · última publicação em ${dia.format(publicada)}`}
      </p>
      {b.consumidores.length > 0 && (
        <p className="conhecimento-aviso">{`Consultada por: ${b.consumidores.map((c) => `${c.rotulo} (${c.modo === 'somente' ? 'somente esta' : 'priorizar'})`).join(', ')}`}</p>
      )}
      {b.podeGerir && (
        <div className="conhecimento-acoes">
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => setAberto({ tipo: 'pergunta' })}>
            + Nova pergunta
          </button>
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => setAberto({ tipo: 'documento' })}>
            ⤒ Usar um documento
          </button>
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => setAberto({ tipo: 'site' })}>
            ⊕ Adicionar site
          </button>
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => setAberto({ tipo: 'teste' })}>
            ▶ Testar respostas
          </button>
        </div>
      )}
      {b.fontes.length === 0 ? (
        <div className="conhecimento-vazio">
          <p className="conhecimento-vazio-titulo">Base vazia.</p>
          <p className="conhecimento-vazio-texto">
            Esta base ainda não tem fontes. Acrescente uma pergunta e resposta, aponte um documento da Central de Arquivos ou adicione um site. Ela continua em rascunho: nada responde antes de você revisar e publicar.
          </p>
        </div>
      ) : (
        <ul className="conhecimento-lista" aria-label="Fontes">
          {b.fontes.map((f) => (
            <LinhaDaFonte key={f.id} fonte={f} podeGerir={b.podeGerir} aoVerExtracao={() => setAberto({ tipo: 'previa', fonteId: f.id })} />
          ))}
        </ul>
      )}
      {aberto?.tipo === 'pergunta' && <DialogoNovaPergunta baseId={b.id} aoFechar={() => setAberto(null)} />}
      {aberto?.tipo === 'documento' && <DialogoDocumento baseId={b.id} escopo={b.escopo === 'empresa' ? 'empresa' : 'pessoal'} aoFechar={() => setAberto(null)} />}
      {aberto?.tipo === 'site' && <DialogoSite baseId={b.id} aoFechar={() => setAberto(null)} />}
      {aberto?.tipo === 'teste' && <DialogoTeste baseId={b.id} ultimaPublicacao={b.ultimaPublicacao} aoFechar={() => setAberto(null)} />}
      {aberto?.tipo === 'previa' && <DialogoPrevia fonteId={aberto.fonteId} aoFechar={() => setAberto(null)} />}
    </section>
  );
}

function ListaDeBases({ escolhida, aoEscolher, aoCriar }: { escolhida: string | null; aoEscolher: (id: string | null) => void; aoCriar: () => void }) {
  const [busca, setBusca] = useState('');
  const termo = useDeferredValue(busca.trim());
  const bases = useBases(termo);
  const criar = (
    <button type="button" className="botao botao-primario botao-pequeno" onClick={aoCriar}>
      Nova base
    </button>
  );
  return (
    <section className="conhecimento-lista-de-bases" aria-label="Bases">
      <div className="conhecimento-acoes">
        <input className="entrada" type="search" aria-label="Buscar base" placeholder="Buscar base" value={busca} onChange={(e) => setBusca(e.target.value)} />
        {criar}
      </div>
      {bases.isPending ? (
        <p className="conhecimento-aviso" role="status">Carregando bases...</p>
      ) : bases.isError ? (
        <div className="conhecimento-vazio" role="alert">
          <p className="conhecimento-vazio-titulo">Não foi possível carregar as bases.</p>
          <p className="conhecimento-vazio-texto">A lista não chegou. Nada foi perdido — é só tentar de novo.</p>
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => void bases.refetch()}>
            Tentar de novo
          </button>
        </div>
      ) : bases.data.length === 0 && termo ? (
        <div className="conhecimento-vazio">
          <p className="conhecimento-vazio-titulo">{`Nenhuma base para “${termo}”.`}</p>
          <p className="conhecimento-vazio-texto">A busca olha nome e descrição.</p>
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => setBusca('')}>
            Limpar busca
          </button>
        </div>
      ) : bases.data.length === 0 ? (
        <div className="conhecimento-vazio">
          <p className="conhecimento-vazio-titulo">Nenhuma base ainda</p>
          <p className="conhecimento-vazio-texto">
            Uma base reúne o que as suas IAs devem consultar — documentos da Central de Arquivos, perguntas e respostas escritas por você e páginas de sites. Enviar conteúdo não treina o modelo: ele é indexado e consultado na hora da pergunta.
          </p>
          {criar}
        </div>
      ) : (
        <ul className="conhecimento-lista">
          {bases.data.map((b) => (
            <li key={b.id}>
              <button type="button" className="conhecimento-base" aria-pressed={escolhida === b.id} onClick={() => aoEscolher(escolhida === b.id ? null : b.id)}>
                <span className="conhecimento-item-nome">
                  {b.nome} <span className="chip">{STATUS[b.status] ?? 'Rascunho'}</span>
                </span>
                {b.descricao && <span className="conhecimento-item-detalhes">{b.descricao}</span>}
                <span className="conhecimento-item-detalhes">{`${contagem(b)} · ${b.escopo === 'empresa' ? 'Da empresa' : 'Somente eu'}`}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

export default function TelaDoConhecimentoDaEmpresa() {
  useTituloDaTela(TITULO);
  const { user } = useEstadoDaSessao();
  const [escolhida, setEscolhida] = useState<string | null>(null);
  const [criando, setCriando] = useState(false);
  const gestao = ehGestao(user?.role);
  if (!gestao) return <AreaRestrita />;
  return (
    <div className="conhecimento-pagina conhecimento-empresa">
      <nav aria-label="Trilha">
        <ol className="conhecimento-trilha">
          <li>Automação</li>
          <li aria-current="page">{TITULO}</li>
        </ol>
      </nav>
      <header>
        <h1 className="conhecimento-titulo">{TITULO}</h1>
        <p className="conhecimento-subtitulo">Organize as fontes que suas IAs consultam para responder sobre o seu negócio.</p>
      </header>
      <div className={`conhecimento-colunas${escolhida ? ' conhecimento-com-escolha' : ''}`}>
        <ListaDeBases escolhida={escolhida} aoEscolher={setEscolhida} aoCriar={() => setCriando(true)} />
        {escolhida ? (
          <BaseEscolhida id={escolhida} aoVoltar={() => setEscolhida(null)} />
        ) : (
          <div className="conhecimento-vazio conhecimento-detalhe">
            <p className="conhecimento-vazio-titulo">Escolha uma base para ver as fontes.</p>
            <p className="conhecimento-vazio-texto">A lista à esquerda mostra o estado e o acesso de cada uma; nada é aberto sozinho.</p>
          </div>
        )}
      </div>
      {criando && <DialogoNovaBase gestao={gestao} aoCriar={setEscolhida} aoFechar={() => setCriando(false)} />}
    </div>
  );
}
