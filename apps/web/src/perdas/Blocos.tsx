// The loss analysis inside other screens: the deal's drawer, the CRM overview and the conversation's context.
// Each one is quiet when the module is off or has nothing to say.
import { Link } from 'react-router';
import { CRM } from '../crm/abas';
import { useBlocoDaConversa, useBlocoDaOportunidade, useBlocoDoCrm, useConfigDePerdas } from './api';
import { Selo } from './Selo';
import { ANALISE, REVISAO, data, plural, rotulo, textoDosTotais, tomDaRevisao } from './regras';
import './perdas.css';

const TELA = `${CRM}/perdas`;
const doCaso = (id: string) => `${TELA}?area=casos&caso=${encodeURIComponent(id)}`;
const useLigado = () => useConfigDePerdas().data?.enabled === true;

/** "Análise da perda" in the drawer, for a deal lost, reopened or won after a loss. */
export function BlocoDaOportunidade({ id, status }: { id: string; status: string }) {
  const ligado = useLigado() && (status === 'lost' || status === 'open' || status === 'won');
  const bloco = useBlocoDaOportunidade(id, ligado);
  const c = bloco.data?.caso;
  if (!ligado || !c) return null;
  return (
    <section className="crm-secao perdas-bloco" aria-label="Análise da perda">
      <h3>
        Análise da perda{c.ciclo > 1 && ` · ciclo ${c.ciclo}`} <Selo tom={tomDaRevisao(c.revisao)}>{rotulo(REVISAO, c.revisao)}</Selo>
      </h3>
      <p>{c.resumo ?? rotulo(ANALISE, c.analise)}</p>
      <Link to={doCaso(c.id)}> Consultar análise da perda</Link>
    </section>
  );
}

/** "Perdas e recuperação" on the CRM overview. */
export function BlocoDePerdasDoCrm() {
  const ligado = useLigado();
  const bloco = useBlocoDoCrm(ligado);
  if (!ligado) return null;
  return (
    <section className="crm-painel-visao cartao perdas-bloco" aria-labelledby="perdas-bloco-crm">
      <h2 id="perdas-bloco-crm">Perdas e recuperação</h2>
      {bloco.isError ? (
        <p>Não foi possível carregar os valores agora.</p>
      ) : bloco.data ? (
        <>
          <p className="perdas-numero">{textoDosTotais(bloco.data.totais)}</p>
          <p className="crm-fraco">
            {`${plural(bloco.data.quantidade, ' oportunidade perdida', ' oportunidades perdidas')} nos últimos 30 dias`}
            {bloco.data.semValor > 0 && ` · ${bloco.data.semValor} sem valor`}
            {` · ${plural(bloco.data.pendentes, ' pendente', ' pendentes')} de revisão`}
          </p>
          <p>{`Ganho após reabertura: ${textoDosTotais(bloco.data.ganhos.totais)} (${bloco.data.ganhos.quantidade})`}</p>
          {bloco.data.aviso && <p className="crm-fraco">{bloco.data.aviso}</p>}
        </>
      ) : (
        <div className="perdas-esqueleto" role="status" aria-busy="true" aria-label="Carregando as perdas"><span /></div>
      )}
      <Link to={TELA}>Abrir análise</Link>
    </section>
  );
}

/** "Análise desta oportunidade" in a conversation's context: the cases linked to it or to its customer. */
export function BlocoDaConversa({ conversationId }: { conversationId: string }) {
  const ligado = useLigado();
  const bloco = useBlocoDaConversa(conversationId, ligado);
  const itens = bloco.data?.itens ?? [];
  if (!ligado || itens.length === 0) return null;
  return (
    <section className="perdas-bloco" aria-labelledby="perdas-bloco-conversa">
      <h3 id="perdas-bloco-conversa">Análise desta oportunidade</h3>
      <ul className="perdas-linhas">
        {itens.map((c) => (
          <li key={c.id}>
            <Link to={doCaso(c.id)}>{c.nome}</Link>
            <p className="crm-fraco">
              {`Perdida em ${data(c.ocorridaEm)} · ${rotulo(ANALISE, c.analise)} · ${rotulo(REVISAO, c.revisao)}`}
              {c.novaEvidencia && ' · nova evidência'}
              {c.vinculo === 'cliente' && ' · vínculo pelo cliente'}
            </p>
          </li>
        ))}
      </ul>
    </section>
  );
}
