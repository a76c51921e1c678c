import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { LinkDeAviso } from '../avisos/LinkDeAviso';
import { CRM } from './abas';
import { useRecomendacoes, useVisaoGeral } from './api';
import { useCrm } from './contexto';
import { formatarDinheiro } from './dinheiro';
import type { Dinheiro } from './dinheiro';
import { useEncaixesDoCrm } from './encaixes';
import type { VisaoGeral as Dados } from './esquemas';
import { escopoTotal, pode, textoDoErro } from './regras';

const reais = (d: Dinheiro) => formatarDinheiro(d);

/** "Visão Geral": the tiles, what needs attention, the funnel, conversation signals, recommendations, the forecast. */
export default function VisaoGeral() {
  const ws = useCrm();
  const { BlocoDoCrm } = useEncaixesDoCrm();
  const dados = useVisaoGeral();
  const comInteligencia = ws.inteligencia && pode(ws.capacidades, 'intelligence.view');
  if (dados.isPending) return <div className="crm-esqueleto crm-esqueleto-quadro" role="status" aria-busy="true" aria-label="Carregando a visão geral" />;
  if (dados.isError) {
    return (
      <section className="crm-estado" role="alert">
        <p>{textoDoErro(dados.error, 'Não foi possível carregar a visão geral.')}</p>
        <button type="button" className="botao botao-primario" onClick={() => void dados.refetch()}>
          Tentar de novo
        </button>
      </section>
    );
  }
  const d = dados.data;
  return (
    <div className="crm-visao">
      <Indicadores d={d} />
      <div className="crm-visao-grade">
        <Painel titulo="O que pede atenção">
          {d.prioridades.length === 0 ? (
            <p className="crm-fraco">Nada pede atenção agora.</p>
          ) : (
            <ul className="crm-lista">
              {d.prioridades.map((p) => (
                <li key={p.chave} className="crm-prioridade">
                  <LinkDeAviso link={p.href}>{p.rotulo}</LinkDeAviso>
                  <span className="chip">{p.quantidade}</span>
                </li>
              ))}
            </ul>
          )}
        </Painel>
        <Funil d={d} />
        <Painel titulo="Sinais lidos nas conversas">
          <dl className="crm-fatos">
            {(
              [
                ['Novas intenções comerciais', d.sinais?.novasIntencoes],
                ['Clientes com retomada marcada', d.sinais?.retomadasMarcadas],
                ['Objeções sem resposta', d.sinais?.objecoesSemResposta],
                ['Clientes aguardando', d.sinais?.clientesAguardando],
              ] as const
            ).map(([rotulo, n]) => (
              <div key={rotulo} className="crm-fato">
                <dt>{rotulo}</dt>
                <dd>{n ?? 0}</dd>
              </div>
            ))}
          </dl>
        </Painel>
        {comInteligencia && <Recomendacoes />}
        <Previsao d={d} />
        <BlocoDoCrm />
      </div>
    </div>
  );
}

function Painel({ titulo, children }: { titulo: string; children: ReactNode }) {
  return (
    <section className="crm-painel-visao cartao" aria-label={titulo}>
      <h2>{titulo}</h2>
      {children}
    </section>
  );
}

function Indicadores({ d }: { d: Dados }) {
  const meta = d.previsao?.meta ?? null;
  const tiles: [string, string, string, string | null][] = [
    ['Em negociação', reais(d.emNegociacao), '', `${CRM}/pipeline`],
    ['Oportunidades abertas', String(d.oportunidadesAbertas), '', `${CRM}/oportunidades`],
    ['Clientes ativos', String(d.clientesAtivos), '', `${CRM}/clientes`],
    ['Follow-ups vencidos', String(d.followUpsVencidos), d.followUpsVencidos > 0 ? 'Exigem retomada hoje' : 'Nada vencido', `${CRM}/atividades?filtro=vencidas`],
    ['Em risco', String(d.emRisco), d.emRisco > 0 ? 'Sinais de afastamento nas conversas' : 'Sem sinais de afastamento', `${CRM}/inteligencia?aba=riscos`],
    [
      'Previsão do mês',
      reais(d.previsao?.ponderado ?? { centavos: 0, moeda: 'BRL' }),
      meta === null ? 'Sem meta definida' : `Meta ${reais({ centavos: meta, moeda: 'BRL' })}`,
      null,
    ],
  ];
  return (
    <ul className="crm-indicadores">
      {tiles.map(([rotulo, valor, nota, para]) => {
        const conteudo = (
          <>
            <span className="crm-fraco">{rotulo}</span>
            <strong>{valor}</strong>
            {nota && <span className="crm-fraco">{nota}</span>}
          </>
        );
        return (
          <li key={rotulo}>
            {para ? (
              <Link to={para} className="crm-indicador cartao">
                {conteudo}
              </Link>
            ) : (
              <div className="crm-indicador cartao">{conteudo}</div>
            )}
          </li>
        );
      })}
    </ul>
  );
}

function Funil({ d }: { d: Dados }) {
  const total = d.funil.reduce((s, e) => s + e.valor.centavos, 0);
  return (
    <Painel titulo="Funil por etapa">
      <ul className="crm-lista">
        {d.funil.map((e) => (
          <li key={e.id} className="crm-funil">
            <span>{e.name}</span>
            <span className="crm-barra" role="img" aria-label={`Probabilidade ${Math.round(e.probability * 100)}%`}>
              <span style={{ width: `${Math.round(e.probability * 100)}%` }} />
            </span>
            <span className="crm-fraco">
              {e.quantidade} · {reais(e.valor)}
            </span>
          </li>
        ))}
      </ul>
      <p className="crm-rodape">Total em aberto: {reais({ centavos: total, moeda: 'BRL' })}</p>
    </Painel>
  );
}

function Recomendacoes() {
  const recomendacoes = useRecomendacoes(true);
  const lista = recomendacoes.data ?? [];
  return (
    <Painel titulo="Tavix recomenda">
      {recomendacoes.isPending ? (
        <div className="crm-esqueleto" role="status" aria-busy="true" aria-label="Carregando as recomendações" />
      ) : lista.length === 0 ? (
        <p className="crm-fraco">Nada a recomendar agora. Assim que o Tavix ler um sinal nas conversas, ele aparece aqui.</p>
      ) : (
        <ul className="crm-lista">
          {lista.map((r, i) => (
            <li key={i}>
              <LinkDeAviso link={r.href}>{r.titulo}</LinkDeAviso>
              {r.motivo && <span className="crm-fraco crm-bloco">{r.motivo}</span>}
            </li>
          ))}
        </ul>
      )}
    </Painel>
  );
}

function Previsao({ d }: { d: Dados }) {
  const ws = useCrm();
  const p = d.previsao;
  const zero = { centavos: 0, moeda: 'BRL' };
  const meta = p?.meta ?? null;
  const ganho = p?.ganhoNoMes ?? zero;
  return (
    <Painel titulo={escopoTotal(ws.capacidades) ? 'Previsão do mês' : 'Minha previsão'}>
      <dl className="crm-fatos">
        <div className="crm-fato">
          <dt>Meta do mês</dt>
          <dd>{meta === null ? '—' : reais({ centavos: meta, moeda: 'BRL' })}</dd>
        </div>
        <div className="crm-fato">
          <dt>Ponderado pela etapa</dt>
          <dd>{reais(p?.ponderado ?? zero)}</dd>
        </div>
        <div className="crm-fato">
          <dt>Ganho no mês</dt>
          <dd>{reais(ganho)}</dd>
        </div>
        <div className="crm-fato">
          <dt>Falta para a meta</dt>
          <dd>{meta === null ? '—' : reais({ centavos: Math.max(0, meta - ganho.centavos), moeda: 'BRL' })}</dd>
        </div>
      </dl>
      {meta === null && escopoTotal(ws.capacidades) && (
        <Link to={`${CRM}/configuracoes?aba=metas`} className="botao botao-secundario botao-pequeno">
          Definir meta
        </Link>
      )}
    </Painel>
  );
}
