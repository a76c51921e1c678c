// Which library collections the agent consults, and how. An agent has no owner: it is the company's, so
// only company collections can be chosen.
import { useState } from 'react';
import { Link } from 'react-router';
import { ApiError } from '../api/erros';
import { difere, useColecoesAtivas, useConsumoDoAgente, useSalvarColecoes, type Escolha, type Modo } from './colecoes';

const MODOS: { modo: Modo; rotulo: string; nota: string }[] = [
  { modo: 'priorizar', rotulo: 'Priorizar estas coleções', nota: 'Vêm na frente; a base do agente e as outras fontes autorizadas continuam.' },
  { modo: 'somente', rotulo: 'Usar somente estas coleções', nota: 'A busca fica restrita a elas. Sem fonte disponível, a IA responde sem base — não cai na busca geral.' },
];

type Resultado = { tom: 'sucesso' | 'erro'; texto: string } | null;

function textoDoErro(erro: unknown): string {
  return erro instanceof ApiError && erro.status === 409 ? 'Outra pessoa alterou esta configuração. Recarregue e tente de novo.' : 'Não foi possível salvar.';
}

export function SecaoDeColecoes({ agenteId }: { agenteId: string }) {
  const consumo = useConsumoDoAgente(agenteId);
  const ativas = useColecoesAtivas();
  const salvar = useSalvarColecoes(agenteId);
  // null: nothing touched, the stored choice shows; a stored collection the list lacks stays in the set.
  const [local, setLocal] = useState<Escolha | null>(null);
  const [resultado, setResultado] = useState<Resultado>(null);

  const guardado: Escolha | null = consumo.data ? { modo: consumo.data.modo, ids: consumo.data.colecoes.map((c) => c.id) } : null;
  const escolha = local ?? guardado;
  const mudou = guardado !== null && escolha !== null && difere(guardado, escolha);

  const mudar = (nova: Escolha) => {
    setLocal(nova);
    setResultado(null);
  };
  const alternar = (id: string, marcado: boolean) =>
    escolha && mudar({ ...escolha, ids: marcado ? [...escolha.ids, id] : escolha.ids.filter((x) => x !== id) });

  const enviar = () => {
    if (!escolha || !consumo.data) return;
    salvar.mutate(
      { escolha, revisao: consumo.data.revisao },
      {
        onSuccess: (r) => {
          setLocal(null);
          setResultado({
            tom: 'sucesso',
            texto: r.configurado ? `Coleções salvas (${escolha.modo === 'somente' ? 'somente estas' : 'priorizadas'}).` : 'Sem coleções: comportamento anterior mantido.',
          });
        },
        onError: (e) => setResultado({ tom: 'erro', texto: textoDoErro(e) }),
      },
    );
  };

  return (
    <section className="conhecimento-secao conhecimento-colecoes" aria-labelledby="conhecimento-colecoes">
      <h2 id="conhecimento-colecoes" className="conhecimento-secao-titulo">
        Coleções
      </h2>
      <p className="conhecimento-aviso">Coleções como contexto deste agente da empresa — só coleções de empresa. Vale no Playground; não há canal autônomo.</p>
      {consumo.isPending || ativas.isPending ? (
        <p className="conhecimento-aviso" role="status">
          Carregando coleções...
        </p>
      ) : consumo.isError || ativas.isError || !escolha ? (
        <div className="conhecimento-vazio" role="alert">
          <p className="conhecimento-vazio-titulo">Não foi possível carregar as coleções.</p>
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => void Promise.all([consumo.refetch(), ativas.refetch()])}>
            Tentar de novo
          </button>
        </div>
      ) : (
        <>
          <fieldset className="conhecimento-modos">
            <legend className="sr-only">Como o agente usa as coleções</legend>
            {MODOS.map((m) => (
              <label key={m.modo} className="conhecimento-opcao">
                <input type="radio" name={`modo-${agenteId}`} checked={escolha.modo === m.modo} onChange={() => mudar({ ...escolha, modo: m.modo })} />
                <span className="conhecimento-opcao-rotulo">{m.rotulo}</span>
                <span className="conhecimento-opcao-nota">{m.nota}</span>
              </label>
            ))}
          </fieldset>
          {ativas.data.length === 0 ? (
            <p className="conhecimento-aviso">
              Nenhuma coleção ativa disponível. <Link to="/onboarding/app/colecoes">Criar uma coleção</Link>
            </p>
          ) : (
            <fieldset className="conhecimento-checklist">
              <legend className="sr-only">Coleções ativas</legend>
              {ativas.data.map((c) => {
                const pessoal = c.visibilidade !== 'empresa';
                return (
                  <label key={c.id} className="conhecimento-opcao">
                    <input type="checkbox" disabled={pessoal} checked={!pessoal && escolha.ids.includes(c.id)} onChange={(e) => alternar(c.id, e.target.checked)} />
                    <span className="conhecimento-opcao-rotulo">{c.nome}</span>
                    {pessoal && <span className="conhecimento-opcao-nota">Coleção pessoal: um consumidor compartilhado só usa coleções da empresa.</span>}
                  </label>
                );
              })}
            </fieldset>
          )}
          <div className="conhecimento-acoes">
            <button type="button" className="botao botao-secundario" disabled={!mudou || salvar.isPending} onClick={() => mudar(guardado!)}>
              Descartar
            </button>
            <button type="button" className="botao botao-primario" disabled={!mudou || salvar.isPending} onClick={enviar}>
              Salvar coleções
            </button>
          </div>
          {resultado && (
            <p className={`mensagem mensagem-${resultado.tom === 'sucesso' ? 'sucesso' : 'perigo'}`} role={resultado.tom === 'erro' ? 'alert' : 'status'}>
              {resultado.texto}
            </p>
          )}
        </>
      )}
    </section>
  );
}
