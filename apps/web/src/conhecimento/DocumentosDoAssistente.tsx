// The agent's documents as the configuration wizard shows them: several files at once, a table, and
// nothing to send until the agent exists.
import { useEffect, useRef, useState } from 'react';
import { useDocumentos, useEnviarDocumento, type AgentDocument } from './api';
import { EstadoDosDocumentos } from './EstadoDosDocumentos';
import { formatarDataEHora, formatarTamanho, LIMITE_DE_DOCUMENTOS, LIMITE_EM_BYTES, LIMITE_EM_MB } from './regras';
import { BarraDeEnvio, ZonaDeArquivos } from './ZonaDeArquivos';
import './conhecimento.css';

const STATUS: Record<AgentDocument['status'], string> = { processing: 'Processando', ready: 'Disponível', failed: 'Falhou' };

function Envio({ agenteId }: { agenteId: string | null }) {
  const enviar = useEnviarDocumento(agenteId ?? '');
  const envio = useRef<AbortController | null>(null);
  const [avisos, setAvisos] = useState<string[]>([]);
  const [enviando, setEnviando] = useState<{ nome: string; fracao: number } | null>(null);
  const parado = !agenteId || enviando !== null;

  useEffect(() => () => envio.current?.abort(), []);

  // The platform refuses what this step lets through (the format, the 21st file): its failure is shown per file.
  async function subir(arquivos: File[]) {
    if (parado || arquivos.length === 0) return;
    const controle = new AbortController();
    envio.current = controle;
    const novos: string[] = [];
    for (const arquivo of arquivos) {
      if (controle.signal.aborted) break;
      if (arquivo.size > LIMITE_EM_BYTES) {
        novos.push(`${arquivo.name} passa de ${LIMITE_EM_MB} MB.`);
        continue;
      }
      setEnviando({ nome: arquivo.name, fracao: 0 });
      try {
        await enviar.mutateAsync({ arquivo, signal: controle.signal, aoProgredir: (fracao) => setEnviando({ nome: arquivo.name, fracao }) });
      } catch {
        if (!controle.signal.aborted) novos.push(`Não foi possível enviar ${arquivo.name}.`);
      }
    }
    if (controle.signal.aborted) return;
    envio.current = null;
    setEnviando(null);
    setAvisos(novos);
  }

  const rotulo = agenteId ? 'Arraste arquivos ou clique para enviar' : 'Salve o agente para enviar documentos';
  return (
    <ZonaDeArquivos
      rotulo={rotulo}
      multiplos
      aceitar=".pdf,.docx,.txt,.md"
      desabilitado={parado}
      andamento={enviando ? <BarraDeEnvio texto={`Enviando ${enviando.nome}...`} fracao={enviando.fracao} /> : undefined}
      nota={`PDF, DOCX, TXT ou Markdown · até ${LIMITE_EM_MB} MB por arquivo · máximo de ${LIMITE_DE_DOCUMENTOS} arquivos`}
      aoEscolher={(arquivos) => void subir(arquivos)}
    >
      {avisos.length > 0 && (
        <ul className="conhecimento-avisos" role="alert">
          {avisos.map((a, i) => (
            <li key={i}>{a}</li>
          ))}
        </ul>
      )}
    </ZonaDeArquivos>
  );
}

/** Step 3 of the wizard: `agenteId` is null until the agent is saved. */
export function DocumentosDoAssistente({ agenteId }: { agenteId: string | null }) {
  const consulta = useDocumentos(agenteId);
  return (
    <div className="conhecimento-secao">
      <Envio agenteId={agenteId} />
      {agenteId && (
        <EstadoDosDocumentos consulta={consulta}>
          {(docs) => (
            <>
              <p className="conhecimento-aviso">{`${docs.length} de ${LIMITE_DE_DOCUMENTOS}`}</p>
              {docs.length > 0 && (
                <table className="conhecimento-tabela">
                  <thead>
                    <tr>
                      <th scope="col">Arquivo</th>
                      <th scope="col">Tamanho</th>
                      <th scope="col">Status</th>
                      <th scope="col">Atualizado em</th>
                    </tr>
                  </thead>
                  <tbody>
                    {docs.map((d) => (
                      <tr key={d.id}>
                        <td>{d.name}</td>
                        <td>{formatarTamanho(d.fileSize)}</td>
                        <td>{STATUS[d.status]}</td>
                        <td>{formatarDataEHora(d.updatedAt) ?? '—'}</td>
                      </tr>
                    ))}
                  </tbody>
                </table>
              )}
            </>
          )}
        </EstadoDosDocumentos>
      )}
    </div>
  );
}
