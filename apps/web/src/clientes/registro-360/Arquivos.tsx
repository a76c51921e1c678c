// "Documentos": files of the company's file centre attached to the customer. With editing rights, "Anexar"
// searches the centre or sends new files there, each attached once it is in.
import { useDeferredValue, useId, useState } from 'react';
import { Link } from 'react-router';
import { useDesanexar } from '../../crm/api';
import { aceitaNaCentral } from '../../conhecimento/regras';
import { BarraDeEnvio, ZonaDeArquivos } from '../../conhecimento/ZonaDeArquivos';
import { useAnexarAoCliente, useBuscaDeArquivos, useDocumentosDoCliente, useEnviarAoCliente } from './api';
import { Leitura } from './Leitura';
import '../../conhecimento/conhecimento.css';

const ABRIR = '/onboarding/app/arquivos?abrir=';
/** The file centre's own limit for one sending. */
const LIMITE_DO_ENVIO_MB = 100;
const LIMITE_DO_ENVIO = LIMITE_DO_ENVIO_MB * 1024 * 1024;
const quando = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', year: 'numeric' });

interface Falha {
  nome: string;
  motivo: string;
}

/** What is refused before sending: a kind the centre does not keep, or more than it takes at once. */
export function separarArquivos(arquivos: File[]): { aceitos: File[]; falhas: Falha[] } {
  const falhas: Falha[] = [];
  const aceitos = arquivos.filter((a) => {
    if (!aceitaNaCentral(a.name)) falhas.push({ nome: a.name, motivo: 'Só PDF, DOCX, TXT ou Markdown entram na Central de Arquivos.' });
    return aceitaNaCentral(a.name);
  });
  if (aceitos.reduce((s, a) => s + a.size, 0) > LIMITE_DO_ENVIO) {
    return { aceitos: [], falhas: [...falhas, { nome: aceitos.length === 1 ? aceitos[0]!.name : `${aceitos.length} arquivos`, motivo: `O limite é ${LIMITE_DO_ENVIO_MB} MB por envio.` }] };
  }
  return { aceitos, falhas };
}

function CaixaDeAnexo({ id }: { id: string }) {
  const campo = useId();
  const [texto, escrever] = useState('');
  const q = useDeferredValue(texto.trim());
  const busca = useBuscaDeArquivos(q, true);
  const anexar = useAnexarAoCliente(id);
  const enviar = useEnviarAoCliente(id);
  const [fracao, definirFracao] = useState<number | null>(null);
  const [falhas, definirFalhas] = useState<Falha[]>([]);
  const subir = (arquivos: File[]) => {
    const { aceitos, falhas: antes } = separarArquivos(arquivos);
    definirFalhas(antes);
    if (!aceitos.length) return;
    definirFracao(0);
    enviar.mutate(
      { arquivos: aceitos, aoProgredir: definirFracao },
      { onSuccess: (r) => definirFalhas([...antes, ...r.falhas]), onSettled: () => definirFracao(null) },
    );
  };
  return (
    <div className="registro-anexo cartao">
      <label htmlFor={campo} className="rotulo">
        Buscar na Central de Arquivos
      </label>
      <input id={campo} className="entrada" type="search" placeholder="Nome do arquivo…" value={texto} onChange={(e) => escrever(e.target.value)} />
      {q.length >= 2 && (
        <Leitura leitura={busca} carregando="Buscando..." falha="Não foi possível buscar na Central de Arquivos." vazio="Nenhum arquivo com esse nome.">
          {(achados) => (
            <ul className="registro-entradas" aria-label="Arquivos encontrados">
              {achados.slice(0, 10).map((a) => (
                <li key={a.id} className="registro-documento">
                  <span>{a.nome}</span>
                  <button type="button" className="botao botao-secundario botao-pequeno" disabled={anexar.isPending} aria-label={`Anexar ${a.nome}`} onClick={() => anexar.mutate(a.id)}>
                    Anexar
                  </button>
                </li>
              ))}
            </ul>
          )}
        </Leitura>
      )}
      <ZonaDeArquivos
        rotulo="Enviar arquivo novo"
        multiplos
        desabilitado={enviar.isPending}
        andamento={fracao !== null ? <BarraDeEnvio texto="Enviando para a Central de Arquivos..." fracao={fracao} /> : undefined}
        nota={`PDF, DOCX, TXT ou Markdown, até ${LIMITE_DO_ENVIO_MB} MB. O arquivo fica na Central de Arquivos e é anexado a este cliente.`}
        aoEscolher={subir}
      />
      {falhas.length > 0 && (
        <ul className="registro-falhas" aria-label="Arquivos que não foram anexados">
          {falhas.map((f, i) => (
            <li key={i}>{`${f.nome} — ${f.motivo}`}</li>
          ))}
        </ul>
      )}
    </div>
  );
}

export function DocumentosDoCliente({ id, edita }: { id: string; edita: boolean }) {
  const lista = useDocumentosDoCliente(id);
  const desanexar = useDesanexar();
  const [aberta, abrir] = useState(false);
  return (
    <section className="painel-secao registro-aba" aria-label="Documentos">
      <div className="registro-cabeca">
        <h2>Documentos</h2>
        {edita && (
          <button type="button" className="botao botao-secundario" aria-expanded={aberta} onClick={() => abrir((a) => !a)}>
            {aberta ? 'Fechar' : 'Anexar'}
          </button>
        )}
      </div>
      {edita && aberta && <CaixaDeAnexo id={id} />}
      <Leitura leitura={lista} carregando="Carregando documentos..." falha="Não foi possível carregar os documentos." vazio="Nenhum documento.">
        {(documentos) => (
          <ul className="registro-entradas" aria-label="Documentos do cliente">
            {documentos.map((d) => {
              const em = d.anexadoEm ? new Date(d.anexadoEm) : null;
              return (
                <li key={d.referenciaId} className="registro-documento">
                  <Link to={ABRIR + encodeURIComponent(d.id)}>{d.nome}</Link>
                  {em && !Number.isNaN(em.getTime()) && <span className="registro-nota">{quando.format(em)}</span>}
                  {edita && (
                    <button
                      type="button"
                      className="botao botao-secundario botao-pequeno"
                      disabled={desanexar.isPending}
                      aria-label={`Desanexar ${d.nome}`}
                      onClick={() => desanexar.mutate(d.referenciaId)}
                    >
                      Desanexar
                    </button>
                  )}
                </li>
              );
            })}
          </ul>
        )}
      </Leitura>
    </section>
  );
}
