import { useState, type FormEvent } from 'react';
import { textoDoErro } from '../crm/regras';
import { useCasos, usePlanos, type Plano } from './api';
import { PLANO, data, rotulo, textoDoValor } from './regras';
import type { EstadoDaTela } from './url';

const FLUXO: readonly [string, readonly string[]][] = [
  ['Preparação', ['rascunho', 'bloqueado']],
  ['Revisão', ['em_revisao']],
  ['Acompanhamento', ['aprovado', 'agendado', 'contato_realizado', 'resposta_recebida', 'negociacao_reaberta']],
];

export function AreaDePlanos({ estado }: { estado: EstadoDaTela }) {
  const [status, definirStatus] = useState('');
  const planos = usePlanos(status);
  const todos = usePlanos('');
  const [aberto, abrir] = useState<string | null>(null);
  const abrirCaso = (casoId: string, preparar = false) => estado.mudar({ area: 'casos', caso: casoId, preparar: preparar ? '1' : null });
  const plano = aberto ? planos.data?.itens.find((p) => p.id === aberto) : undefined;
  return (
    <div className="perdas-visao">
      <header>
        <h2>Planos de retomada</h2>
        <p className="crm-fraco">Organize a revisão, a preparação e o acompanhamento dos contatos.</p>
      </header>
      <ul className="perdas-tiles">
        {FLUXO.map(([t, estados]) => (
          <li key={t}>
            <h3>{t}</h3>
            <p className="perdas-numero">{(todos.data?.itens ?? []).filter((p) => estados.includes(p.status)).length}</p>
          </li>
        ))}
      </ul>
      <label className="campo perdas-campo-curto">
        <span className="rotulo">Estado</span>
        <select className="entrada" value={status} onChange={(e) => definirStatus(e.target.value)}>
          <option value="">Todos os estados</option>
          {Object.entries(PLANO).map(([k, t]) => (
            <option key={k} value={k}>
              {t}
            </option>
          ))}
        </select>
      </label>
      {planos.isPending ? (
        <div className="perdas-esqueleto" role="status" aria-busy="true" aria-label="Carregando os planos"><span /></div>
      ) : planos.isError ? (
        <p role="alert">{textoDoErro(planos.error)}</p>
      ) : planos.data.itens.length === 0 ? (
        <p className="crm-vazio">Nenhum plano de retomada criado</p>
      ) : (
        <table className="perdas-tabela">
          <thead>
            <tr>
              <th scope="col">Cliente / oportunidade</th>
              <th scope="col">Responsável</th>
              <th scope="col">Estado</th>
              <th scope="col">Próxima ação</th>
              <th scope="col">Prazo</th>
              <th scope="col">Valor de referência</th>
              <th scope="col"><span className="sr-only">Ações</span></th>
            </tr>
          </thead>
          <tbody>
            {planos.data.itens.map((p) => (
              <tr key={p.id}>
                <td>{`${p.oportunidade.cliente.name || 'Cliente sem nome'} · ${p.oportunidade.nome}`}</td>
                <td>{p.responsavel?.nome || 'Sem responsável'}</td>
                <td>{rotulo(PLANO, p.status)}</td>
                <td>{p.acaoPreparatoria || p.condicao}</td>
                <td>{p.prazo ? data(p.prazo) : 'Sem prazo'}</td>
                <td>{p.valorDeReferencia ? textoDoValor(p.valorDeReferencia.valor, p.valorDeReferencia.moeda) : '—'}</td>
                <td>
                  <button type="button" className="botao botao-secundario" onClick={() => abrir(p.id)}>Abrir plano</button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {aberto && <PainelDoPlano p={plano} abrirCaso={abrirCaso} fechar={() => abrir(null)} />}
      <Avaliacao estado={estado} abrirCaso={abrirCaso} />
    </div>
  );
}

function PainelDoPlano({ p, abrirCaso, fechar }: { p: Plano | undefined; abrirCaso: (id: string) => void; fechar: () => void }) {
  return (
    <section className="perdas-cartao" aria-label="Plano de retomada">
      {p ? (
        <>
          <h3>{`${p.oportunidade.cliente.name || 'Cliente sem nome'} · ${p.oportunidade.nome}`}</h3>
          <p>{rotulo(PLANO, p.status)} · {p.condicao}</p>
          <button type="button" className="botao botao-primario" onClick={() => abrirCaso(p.casoId)}>Abrir caso</button>
        </>
      ) : (
        <p>Este plano não está mais disponível para você.</p>
      )}
      <button type="button" className="botao botao-secundario" onClick={fechar}>Fechar</button>
    </section>
  );
}

function Avaliacao({ estado, abrirCaso }: { estado: EstadoDaTela; abrirCaso: (id: string, preparar?: boolean) => void }) {
  const avaliar = useCasos({ ...estado.filtro, retomada: 'avaliar' }, 1);
  const [termo, definirTermo] = useState('');
  const [busca, definirBusca] = useState<string | null>(null);
  const achados = useCasos({ de: estado.filtro.de, ate: estado.filtro.ate, ...(busca ? { termo: busca } : {}) }, 1);
  const procurar = (e: FormEvent) => {
    e.preventDefault();
    definirBusca(termo.trim());
  };
  const itens = (avaliar.data?.itens ?? []).slice(0, 8);
  return (
    <div className="perdas-colunas">
      <section className="perdas-cartao">
        <h3>Oportunidades para avaliação</h3>
        {itens.length === 0 ? (
          <p>Nenhum caso com recomendação de avaliar retomada no período.</p>
        ) : (
          <ul className="perdas-linhas">
            {itens.map((l) => (
              <li key={l.id} className="perdas-linha">
                <span>{`${l.cliente.name || 'Cliente sem nome'} · ${l.oportunidade.nome}`}</span>
                <button type="button" className="botao botao-secundario" onClick={() => abrirCaso(l.id, true)}>Avaliar caso</button>
              </li>
            ))}
          </ul>
        )}
      </section>
      <section className="perdas-cartao">
        <h3>Selecionar oportunidade</h3>
        <p className="crm-fraco">Escolha a perda para avaliar as condições e preparar o plano. Nada é enviado ao cliente.</p>
        <form role="search" className="perdas-busca" onSubmit={procurar}>
          <input className="entrada" type="search" aria-label="Buscar perda" value={termo} onChange={(e) => definirTermo(e.target.value)} />
          <button type="submit" className="botao botao-secundario">Buscar</button>
        </form>
        {busca !== null && (
          <ul className="perdas-linhas">
            {(achados.data?.itens ?? []).slice(0, 20).map((l) => (
              <li key={l.id} className="perdas-linha">
                <button type="button" className="perdas-link" onClick={() => abrirCaso(l.id, true)}>{`${l.cliente.name || 'Cliente sem nome'} · ${l.oportunidade.nome}`}</button>
              </li>
            ))}
          </ul>
        )}
      </section>
    </div>
  );
}
