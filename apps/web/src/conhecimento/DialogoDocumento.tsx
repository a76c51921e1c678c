// "Usar um documento": files go up to the file centre in one request, then each is added to the base in
// turn. The dialog cannot close until both steps are over, so no file is left in the centre unannounced.
import { useDeferredValue, useState } from 'react';
import { fraseDoServidor } from '../api/erros';
import { Dialogo } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useAcrescentarDocumento, useArquivosDaCentral, useEnviarParaCentral } from './bases';
import { aceitaNaCentral } from './regras';
import { BarraDeEnvio, ZonaDeArquivos } from './ZonaDeArquivos';

interface Linha {
  nome: string;
  motivo: string;
}

export function DialogoDocumento({ baseId, escopo, aoFechar }: { baseId: string; escopo: 'empresa' | 'pessoal'; aoFechar: () => void }) {
  const enviar = useEnviarParaCentral();
  const acrescentar = useAcrescentarDocumento();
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
      <ZonaDeArquivos
        rotulo="Subir do computador"
        multiplos
        desabilitado={ocupado}
        andamento={
          fracao !== null ? (
            <BarraDeEnvio texto="Enviando para a Central de Arquivos..." fracao={fracao} />
          ) : acrescentando !== null ? (
            <p role="status">{`Colocando ${acrescentando} na base...`}</p>
          ) : undefined
        }
        nota="Clique para escolher ou arraste aqui. PDF, DOCX, TXT ou Markdown."
        aoEscolher={(arquivos) => void subir(arquivos)}
      />
      <JaEnviados
        escopo={escopo}
        desabilitado={ocupado}
        aoEscolher={(arquivoId) =>
          acrescentar.mutate(
            { baseId, arquivoId },
            { onSuccess: aoFechar, onError: (e) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(e, 'Não foi possível usar este arquivo.') }) },
          )
        }
      />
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

/** "ou escolha um já enviado": the documents already in the file centre; one that is not available cannot be chosen. */
function JaEnviados({ escopo, desabilitado, aoEscolher }: { escopo: 'empresa' | 'pessoal'; desabilitado: boolean; aoEscolher: (id: string) => void }) {
  const [busca, setBusca] = useState('');
  const q = useDeferredValue(busca.trim());
  const arquivos = useArquivosDaCentral(escopo, q);
  return (
    <section className="conhecimento-resultado" aria-label="ou escolha um já enviado">
      <p className="conhecimento-secao-titulo">ou escolha um já enviado</p>
      <input className="entrada" type="search" aria-label="Buscar pelo nome" placeholder="Buscar pelo nome" value={busca} onChange={(e) => setBusca(e.target.value)} />
      {arquivos.isPending ? (
        <p role="status">Carregando documentos...</p>
      ) : arquivos.isError ? (
        <p role="alert">Não foi possível carregar a Central de Arquivos.</p>
      ) : arquivos.data.itens.length === 0 ? (
        <p className="conhecimento-aviso">{`Nenhum documento ${escopo === 'empresa' ? 'da empresa' : 'seu'} na Central de Arquivos ainda.`}</p>
      ) : (
        <ul className="conhecimento-lista">
          {arquivos.data.itens.map((a) => {
            const disponivel = a.status === 'disponivel';
            return (
              <li key={a.id}>
                <button type="button" className="conhecimento-base" disabled={desabilitado || !disponivel} onClick={() => aoEscolher(a.id)}>
                  <span className="conhecimento-item-nome">{a.nome}</span>
                  <span className="conhecimento-item-detalhes">{!disponivel ? 'Indisponível' : a.escopo === 'empresa' ? 'Da empresa' : 'Meu'}</span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
