// "Usar um documento": files go up to the file centre in one request, then each is added to the base in
// turn. The dialog cannot close until both steps are over, so no file is left in the centre unannounced.
import { useRef, useState, type DragEvent } from 'react';
import { fraseDoServidor } from '../api/erros';
import { Dialogo } from '../ui/Dialogo';
import { useAcrescentarDocumento, useEnviarParaCentral } from './bases';
import { aceitaNaCentral } from './regras';

interface Linha {
  nome: string;
  motivo: string;
}

export function DialogoDocumento({ baseId, escopo, aoFechar }: { baseId: string; escopo: 'empresa' | 'pessoal'; aoFechar: () => void }) {
  const enviar = useEnviarParaCentral();
  const acrescentar = useAcrescentarDocumento();
  const entrada = useRef<HTMLInputElement>(null);
  const [fracao, setFracao] = useState<number | null>(null);
  const [acrescentando, setAcrescentando] = useState<string | null>(null);
  const [linhas, setLinhas] = useState<Linha[]>([]);
  const [entraram, setEntraram] = useState(0);
  const ocupado = fracao !== null || acrescentando !== null;

  async function subir(arquivos: File[]) {
    if (ocupado || arquivos.length === 0) return;
    const aceitos = arquivos.filter((a) => aceitaNaCentral(a.name));
    const novas: Linha[] = arquivos.filter((a) => !aceitaNaCentral(a.name)).map((a) => ({ nome: a.name, motivo: 'Só PDF, DOCX, TXT ou Markdown entram na base.' }));
    let entrou = 0;
    if (aceitos.length > 0) {
      setFracao(0);
      const resposta = await enviar.mutateAsync({ arquivos: aceitos, escopo, aoProgredir: setFracao }).catch((e: unknown) => {
        novas.push({ nome: aceitos.length === 1 ? aceitos[0]!.name : `${aceitos.length} arquivos`, motivo: fraseDoServidor(e, 'Não foi possível enviar.') });
        return null;
      });
      setFracao(null);
      novas.push(...(resposta?.recusados ?? []));
      for (const criado of resposta?.criados ?? []) {
        setAcrescentando(criado.nome);
        try {
          await acrescentar.mutateAsync({ baseId, arquivoId: criado.id });
          entrou++;
        } catch (e) {
          novas.push({ nome: criado.nome, motivo: fraseDoServidor(e, 'Subiu para a Central, mas não entrou na base.') });
        }
      }
      setAcrescentando(null);
    }
    setLinhas(novas);
    setEntraram(entrou);
    if (novas.length === 0 && entrou > 0) aoFechar();
  }

  const aoSoltar = (e: DragEvent) => {
    e.preventDefault();
    void subir([...e.dataTransfer.files]);
  };
  return (
    <Dialogo
      titulo="Usar um documento"
      aoCancelar={ocupado ? undefined : aoFechar}
      rodape={
        <button type="button" className="botao botao-secundario" disabled={ocupado} onClick={aoFechar}>
          Fechar
        </button>
      }
    >
      <p>O arquivo fica na Central de Arquivos — a base aponta para ele, sem copiar nada.</p>
      <div className={`conhecimento-zona${ocupado ? ' conhecimento-zona-cheia' : ''}`} onDragOver={(e) => e.preventDefault()} onDrop={aoSoltar}>
        <input
          ref={entrada}
          type="file"
          multiple
          className="sr-only"
          tabIndex={-1}
          aria-label="Subir do computador"
          disabled={ocupado}
          onChange={(e) => {
            void subir([...(e.target.files ?? [])]);
            e.target.value = '';
          }}
        />
        {fracao !== null ? (
          <div className="conhecimento-progresso" role="status">
            <span>Enviando para a Central de Arquivos...</span>
            <progress max={100} value={Math.round(fracao * 100)} aria-label="Progresso do envio" />
            <span>{`${Math.round(fracao * 100)}%`}</span>
          </div>
        ) : acrescentando !== null ? (
          <p role="status">{`Colocando ${acrescentando} na base...`}</p>
        ) : (
          <button type="button" className="conhecimento-zona-botao" onClick={() => entrada.current?.click()}>
            Subir do computador
          </button>
        )}
        <p className="conhecimento-limites">Clique para escolher ou arraste aqui. PDF, DOCX, TXT ou Markdown.</p>
      </div>
      {entraram > 0 && <p role="status">{entraram === 1 ? '1 documento entrou na base.' : `${entraram} documentos entraram na base.`}</p>}
      {linhas.length > 0 && (
        <ul className="conhecimento-avisos" aria-label="Arquivos que não entraram">
          {linhas.map((l, i) => (
            <li key={i}>{`${l.nome} — ${l.motivo}`}</li>
          ))}
        </ul>
      )}
    </Dialogo>
  );
}
