import { useState } from 'react';
import { Link } from 'react-router';
import { CRM } from '../crm/abas';
import { textoDoErro } from '../crm/regras';
import { useResumo, type Resumo } from './api';
import { participacao, plural, textoDosTotais, textoDoValor } from './regras';
import type { EstadoDaTela } from './url';

const percentual = (v: number | null | undefined) => (typeof v === 'number' ? `${Math.round(v)}%` : 'Não disponível');

export function VisaoGeralDePerdas({ estado }: { estado: EstadoDaTela }) {
  const resumo = useResumo(estado.filtro);
  if (resumo.isPending) return <div className="perdas-esqueleto" role="status" aria-busy="true" aria-label="Carregando a visão geral"><span /><span /></div>;
  if (resumo.isError) {
    return (
      <section className="crm-estado" role="alert">
        <h2>Não foi possível calcular os valores.</h2>
        <p>{textoDoErro(resumo.error)}</p>
        <button type="button" className="botao botao-primario" onClick={() => void resumo.refetch()}>Tentar novamente</button>
      </section>
    );
  }
  const r = resumo.data;
  if (r.valorPerdido.quantidade === 0) {
    return (
      <section className="crm-vazio">
        <p className="crm-vazio-titulo">Ainda não há perdas registradas no CRM neste período.</p>
        <p>
          <Link to={`${CRM}/oportunidades`}>Abrir oportunidades</Link>
        </p>
        <details>
          <summary>O que aparece aqui</summary>
          <p>Cada oportunidade marcada como perdida vira um caso: o valor e o motivo ficam como estavam na perda, a análise roda em segundo plano e a equipe valida o diagnóstico.</p>
        </details>
      </section>
    );
  }
  return <Painel r={r} estado={estado} />;
}

function Painel({ r, estado }: { r: Resumo; estado: EstadoDaTela }) {
  const [medida, definirMedida] = useState<'quantidade' | 'valor'>('quantidade');
  const moeda = estado.filtro.moeda ?? r.moedaDaDistribuicao ?? '';
  const { valorPerdido: v, analisesConcluidas: a, elegiveis: e, ganhosAposReabertura: g } = r;
  const linhas = r.motivos.filter((m) => (medida === 'quantidade' ? m.casos > 0 : m.valor > 0 || m.semValor > 0 || m.casos > 0));
  const total = linhas.reduce((s, m) => s + (medida === 'quantidade' ? m.casos : m.valor), 0);
  const abrirCasos = (m: Record<string, string>) => estado.mudar({ area: 'casos', caso: null, ...m });
  return (
    <div className="perdas-visao">
      <ul className="perdas-tiles">
        <li>
          <h3>Valor das oportunidades perdidas</h3>
          <p className="perdas-numero">{textoDosTotais(v.totais)}</p>
          <p className="crm-fraco">
            {plural(v.quantidade, ' oportunidade', ' oportunidades')}
            {v.semValor > 0 && ` · ${v.semValor} sem valor informado`}
          </p>
        </li>
        <li>
          <h3>Análises concluídas</h3>
          <p className="perdas-numero">{`${a.quantidade} de ${a.denominador}`}</p>
          <p className="crm-fraco">{a.aguardamRevisao > 0 ? `${plural(a.aguardamRevisao, ' aguarda', ' aguardam')} revisão` : 'Nenhuma revisão pendente'}</p>
        </li>
        <li>
          <h3>Elegível para avaliar retomada</h3>
          <p className="perdas-numero">{textoDosTotais(e.totais)}</p>
          <p className="crm-fraco">{`${plural(e.quantidade, ' caso', ' casos')} · sujeito à validação`}</p>
        </li>
        <li>
          <h3>Ganhos após reabertura</h3>
          <p className="perdas-numero">{g.quantidade === 0 ? '—' : textoDosTotais(g.totais)}</p>
          <p className="crm-fraco">{g.quantidade === 0 ? 'Nenhum ganho registrado' : `${plural(g.quantidade, ' oportunidade', ' oportunidades')} · sem atribuição causal`}</p>
        </li>
      </ul>

      <section className="perdas-cartao" aria-labelledby="perdas-motivos">
        <div className="perdas-titulo-com-acoes">
          <h3 id="perdas-motivos">Motivos das perdas</h3>
          <div role="group" aria-label="Medir por" className="perdas-alternar">
            {(['quantidade', 'valor'] as const).map((m) => (
              <button key={m} type="button" aria-pressed={medida === m} className="botao botao-secundario" onClick={() => definirMedida(m)}>
                {m === 'quantidade' ? 'Quantidade' : 'Valor'}
              </button>
            ))}
          </div>
        </div>
        <table className="perdas-tabela">
          <thead>
            <tr>
              <th scope="col">Motivo principal</th>
              <th scope="col">{medida === 'quantidade' ? 'Casos' : `Valor (${moeda})`}</th>
              <th scope="col">Participação</th>
            </tr>
          </thead>
          <tbody>
            {linhas.map((m) => {
              const parte = medida === 'quantidade' ? m.casos : m.valor;
              const p = participacao(parte, total);
              return (
                <tr key={m.grupo}>
                  <td>
                    <button type="button" className="perdas-link" onClick={() => abrirCasos({ motivo: m.grupo })}>
                      {m.rotulo}
                    </button>
                    {m.revisados > 0 && <span className="crm-fraco"> ({plural(m.revisados, ' revisado', ' revisados')})</span>}
                  </td>
                  <td>{medida === 'quantidade' ? m.casos : textoDoValor(m.valor, moeda)}</td>
                  <td>
                    <span className="perdas-barra" aria-hidden="true">
                      <span style={{ width: total > 0 ? `${(parte / total) * 100}%` : 0 }} />
                    </span>
                    {p}
                  </td>
                </tr>
              );
            })}
            <tr className="perdas-total">
              <th scope="row">Total</th>
              <td>{medida === 'quantidade' ? total : textoDoValor(total, moeda)}</td>
              <td>{total > 0 ? '100%' : '—'}</td>
            </tr>
          </tbody>
        </table>
      </section>

      <div className="perdas-colunas">
        <section className="perdas-cartao">
          <h3>Revisões pendentes</h3>
          <p className="perdas-numero">{r.revisoesPendentes}</p>
          <button type="button" className="botao botao-secundario" onClick={() => abrirCasos({ revisao: 'pendente' })}>
            Revisar oportunidades
          </button>
        </section>
        <section className="perdas-cartao">
          <h3>Encerramentos no período</h3>
          <dl className="perdas-fatos">
            <dt>Taxa de perda</dt>
            <dd>{percentual(r.encerramentos.taxaDePerda)}</dd>
            <dt>Recuperação da coorte</dt>
            <dd>{percentual(r.encerramentos.recuperacaoDaCoorte)}</dd>
          </dl>
        </section>
        <section className="perdas-cartao">
          <h3>Próximo passo</h3>
          <p>Validar os diagnósticos antes de preparar a retomada.</p>
          <button type="button" className="botao botao-primario" onClick={() => abrirCasos({})}>
            Abrir oportunidades perdidas
          </button>
        </section>
      </div>

      <section className="perdas-cartao">
        <h3>Critérios dos indicadores</h3>
        <dl className="perdas-fatos">
          {r.criterios.map((c) => (
            <div key={c.indicador}>
              <dt>{c.indicador}</dt>
              <dd>{c.definicao}</dd>
            </div>
          ))}
        </dl>
      </section>
    </div>
  );
}
