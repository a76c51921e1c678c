// "/onboarding/app/agentes/{id}/conhecimento": the documents the agent answers from.
import { useEffect, useRef, useState } from 'react';
import { Link, useParams } from 'react-router';
import { useAgente } from '../agentes/api';
import { fraseDoServidor } from '../api/erros';
import { useTituloDaTela } from '../rotas/anuncio';
import { mostrarToast } from '../ui/toasts';
import { useDocumentos, useEnviarDocumento, useRemoverDocumento, useReprocessarDocumento, type AgentDocument } from './api';
import { EstadoDosDocumentos } from './EstadoDosDocumentos';
import { SecaoDeColecoes } from './SecaoDeColecoes';
import { formatarDataEHora, formatarTamanho, LIMITE_DE_DOCUMENTOS, LIMITE_EM_MB, notaDePaginas, recusaDoArquivo } from './regras';
import { BarraDeEnvio, ZonaDeArquivos } from './ZonaDeArquivos';
import './conhecimento.css';

const ROTULO_DA_ZONA = 'Arraste um arquivo ou clique para enviar';

const BADGES: Record<AgentDocument['status'], { texto: string; classe: string }> = {
  ready: { texto: 'Pronto', classe: 'chip conhecimento-pronto' },
  processing: { texto: 'Processando', classe: 'chip chip-aviso' },
  failed: { texto: 'Erro', classe: 'chip chip-perigo' },
};

function ItemDoDocumento({ agenteId, doc }: { agenteId: string; doc: AgentDocument }) {
  const remover = useRemoverDocumento(agenteId);
  const reprocessar = useReprocessarDocumento(agenteId);
  const trechos = doc.chunksCount ?? 0;
  const detalhes = [doc.fileType.toUpperCase(), formatarTamanho(doc.fileSize), `${trechos} ${trechos === 1 ? 'trecho' : 'trechos'}`, formatarDataEHora(doc.updatedAt)];
  const nota = notaDePaginas(doc.paginasTotais, doc.paginasSemTexto);
  const badge = BADGES[doc.status];
  return (
    <li className="conhecimento-item">
      <div className="conhecimento-item-corpo">
        <p className="conhecimento-item-nome">{doc.name}</p>
        <p className="conhecimento-item-detalhes">{detalhes.filter(Boolean).join(' · ')}</p>
        {doc.status === 'failed' && doc.errorMessage && <p className="conhecimento-item-erro">{doc.errorMessage}</p>}
        {nota && <p className="conhecimento-item-nota">{nota}</p>}
      </div>
      <span className={badge.classe}>{badge.texto}</span>
      {doc.status === 'failed' && (
        <button
          type="button"
          className="botao botao-secundario botao-pequeno"
          disabled={reprocessar.isPending}
          onClick={() => {
            mostrarToast({ tom: 'info', titulo: 'Reprocessando documento...' });
            reprocessar.mutate(doc.id, { onError: (e) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(e, 'Não foi possível reprocessar o documento.') }) });
          }}
        >
          Reprocessar
        </button>
      )}
      <button
        type="button"
        className="botao botao-texto botao-pequeno"
        aria-label={`Remover documento ${doc.name}`}
        disabled={remover.isPending}
        onClick={() =>
          remover.mutate(doc.id, {
            onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Documento removido' }),
            onError: (e) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(e, 'Não foi possível remover o documento.') }),
          })
        }
      >
        Remover documento
      </button>
    </li>
  );
}

/** `documentos` is null until the list has loaded: nothing goes up before the count is known. */
function ZonaDeEnvio({ agenteId, documentos }: { agenteId: string; documentos: number | null }) {
  const enviar = useEnviarDocumento(agenteId);
  const envio = useRef<AbortController | null>(null);
  const [progresso, setProgresso] = useState<number | null>(null);
  const cheio = documentos !== null && documentos >= LIMITE_DE_DOCUMENTOS;
  const parada = documentos === null || cheio;
  const enviando = progresso !== null;

  // Leaving the page stops an upload under way.
  useEffect(() => () => envio.current?.abort(), []);

  async function subir(arquivo: File | undefined) {
    if (!arquivo || enviando || documentos === null) return;
    const recusa = recusaDoArquivo(arquivo, documentos);
    if (recusa) return void mostrarToast({ tom: 'erro', titulo: recusa.titulo, texto: recusa.texto });
    const controle = new AbortController();
    envio.current = controle;
    setProgresso(0);
    try {
      await enviar.mutateAsync({ arquivo, aoProgredir: setProgresso, signal: controle.signal });
      mostrarToast({ tom: 'sucesso', titulo: 'Documento enviado', texto: 'Processando o conteúdo...' });
    } catch (erro) {
      if (!controle.signal.aborted) mostrarToast({ tom: 'erro', titulo: 'Falha no upload', texto: fraseDoServidor(erro, 'Tente novamente.') });
    } finally {
      if (envio.current === controle) {
        envio.current = null;
        setProgresso(null);
      }
    }
  }

  return (
    <ZonaDeArquivos
      rotulo={ROTULO_DA_ZONA}
      textoDoBotao={cheio ? `Limite de ${LIMITE_DE_DOCUMENTOS} documentos atingido` : ROTULO_DA_ZONA}
      aceitar=".pdf,.docx,.txt,.md"
      desabilitado={parada || enviando}
      andamento={enviando ? <BarraDeEnvio texto="Enviando documento..." fracao={progresso} /> : undefined}
      nota={`PDF, DOCX, TXT ou Markdown · até ${LIMITE_EM_MB} MB · máx. ${LIMITE_DE_DOCUMENTOS} arquivos`}
      // A drop takes the first file.
      aoEscolher={(arquivos) => void subir(arquivos[0])}
    />
  );
}

export default function PaginaDeConhecimento() {
  const { id = '' } = useParams();
  useTituloDaTela('Base de conhecimento');
  const agente = useAgente(id);
  const consulta = useDocumentos(id);
  const nome = agente.data?.name || 'o agente';
  return (
    <div className="conhecimento-pagina">
      <Link to={`/onboarding/app/agentes/${encodeURIComponent(id)}`} className="conhecimento-voltar">
        ← Voltar para o agente
      </Link>
      <header>
        <h1 className="conhecimento-titulo">Base de conhecimento</h1>
        <p className="conhecimento-subtitulo">{`Documentos que ${nome} usa para responder (RAG).`}</p>
      </header>
      <ZonaDeEnvio agenteId={id} documentos={consulta.data?.length ?? null} />
      <section className="conhecimento-secao" aria-labelledby="conhecimento-documentos">
        <h2 id="conhecimento-documentos" className="conhecimento-secao-titulo">
          Documentos <span className="conhecimento-contagem">{`(${consulta.data?.length ?? 0}/${LIMITE_DE_DOCUMENTOS})`}</span>
        </h2>
        <EstadoDosDocumentos consulta={consulta}>
          {(docs) =>
            docs.length === 0 ? (
              <div className="conhecimento-vazio">
                <p className="conhecimento-vazio-titulo">Nenhum documento ainda.</p>
                <p className="conhecimento-vazio-texto">Envie catálogos, tabelas de preço ou regras de atendimento para o agente aprender.</p>
              </div>
            ) : (
              <ul className="conhecimento-lista">
                {docs.map((d) => (
                  <ItemDoDocumento key={d.id} agenteId={id} doc={d} />
                ))}
              </ul>
            )
          }
        </EstadoDosDocumentos>
      </section>
      <SecaoDeColecoes agenteId={id} />
    </div>
  );
}
