import { useState } from 'react';
import { textoDoErro } from '../crm/regras';
import { useMelhoria, type Melhoria } from './api';
import { plural } from './regras';
import type { EstadoDaTela } from './url';

type Recomendacao = Melhoria['recomendacoes'][number];
const estadoDa = (r: Recomendacao) => (r.revisado ? 'Caso revisado' : r.evidencias > 0 ? 'Aguarda revisão' : 'Validar contexto');

export function AreaDeMelhoria({ estado }: { estado: EstadoDaTela }) {
  const melhoria = useMelhoria(estado.filtro.de, estado.filtro.ate);
  const [termo, definirTermo] = useState('');
  const [filtro, definirFiltro] = useState('');
  const [escolhida, escolher] = useState<string | null>(null);
  if (melhoria.isPending) return <div className="perdas-esqueleto" role="status" aria-busy="true" aria-label="Carregando a melhoria comercial"><span /></div>;
  if (melhoria.isError) {
    return (
      <div className="crm-estado" role="alert">
        <p>{textoDoErro(melhoria.error)}</p>
        <button type="button" className="botao botao-primario" onClick={() => void melhoria.refetch()}>Tentar novamente</button>
      </div>
    );
  }
  const m = melhoria.data;
  const t = termo.trim().toLocaleLowerCase('pt-BR');
  const itens = m.recomendacoes.filter(
    (r) =>
      (!t || [r.criterio, r.acao, r.cliente ?? '', r.oportunidade].some((x) => x.toLocaleLowerCase('pt-BR').includes(t))) &&
      (!filtro || estadoDa(r) === filtro),
  );
  const selecionada = m.recomendacoes.find((r) => r.casoId === escolhida);
  return (
    <div className="perdas-visao">
      <header>
        <h2>Desenvolvimento comercial</h2>
        <p className="crm-fraco">Revise recomendações e transforme evidências em ações de melhoria.</p>
      </header>
      <section className="perdas-cartao">
        {m.suficiente ? (
          <>
            <h3>Padrões em análises revisadas</h3>
            <p className="crm-fraco">{`${plural(m.amostra, ' análise revisada', ' análises revisadas')} · mínimo operacional ${m.minimo}.`}</p>
            <ul>
              {m.padroes.map((p) => <li key={p.criterio}>{`${p.criterio}: ${p.casos} de ${m.amostra}`}</li>)}
            </ul>
          </>
        ) : (
          <>
            <h3>Tendência coletiva indisponível</h3>
            <p className="crm-fraco">{`${plural(m.amostra, ' análise revisada', ' análises revisadas')} · mínimo operacional de ${m.minimo} para agregar padrões.`}</p>
          </>
        )}
      </section>
      <div className="perdas-casos">
        <section className="perdas-cartao" aria-labelledby="perdas-recomendacoes">
          <h3 id="perdas-recomendacoes">Recomendações por caso</h3>
          <div className="perdas-controles">
            <input className="entrada" type="search" aria-label="Buscar recomendação" placeholder="Buscar critério, ação, cliente ou oportunidade" value={termo} onChange={(e) => definirTermo(e.target.value)} />
            <select className="entrada" aria-label="Estado da recomendação" value={filtro} onChange={(e) => definirFiltro(e.target.value)}>
              <option value="">Todos os estados</option>
              <option value="Aguarda revisão">Aguarda revisão</option>
              <option value="Caso revisado">Caso revisado</option>
            </select>
          </div>
          <table className="perdas-tabela">
            <thead>
              <tr>
                <th scope="col">Recomendação</th>
                <th scope="col">Evidências</th>
                <th scope="col">Estado</th>
                <th scope="col">Ação</th>
              </tr>
            </thead>
            <tbody>
              {itens.map((r) => (
                <tr key={r.casoId} aria-selected={r.casoId === escolhida}>
                  <td>
                    <button type="button" className="perdas-link" onClick={() => escolher(r.casoId)}>{r.criterio}</button>
                    <span className="crm-fraco">{` ${r.cliente ?? 'Cliente sem nome'} · ${r.oportunidade}`}</span>
                  </td>
                  <td>{r.evidencias}</td>
                  <td>{estadoDa(r)}</td>
                  <td>
                    <button type="button" className="botao botao-secundario" onClick={() => estado.mudar({ area: 'casos', caso: r.casoId })}>Abrir caso</button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </section>
        <aside className="perdas-cartao">
          {selecionada ? (
            <>
              <h3>{selecionada.criterio}</h3>
              <p>{selecionada.acao}</p>
              <p className="crm-fraco">{estadoDa(selecionada)}</p>
            </>
          ) : (
            <>
              <h3>Como revisar</h3>
              <ol>
                <li>Consultar o caso e as evidências.</li>
                <li>Confirmar ou ajustar a recomendação.</li>
                <li>Definir uma ação de desenvolvimento.</li>
              </ol>
            </>
          )}
        </aside>
      </div>
      <p className="crm-fraco">Os padrões descrevem condutas observáveis, sem classificação pessoal de vendedores.</p>
    </div>
  );
}
