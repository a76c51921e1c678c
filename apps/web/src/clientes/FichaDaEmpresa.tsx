// "/onboarding/app/crm/clientes/organizacao/:organizationId": a customer company and its buying committee.
import { Link, useParams } from 'react-router';
import { ApiError } from '../api/erros';
import { formatarDinheiro } from '../crm/dinheiro';
import { textoDoErro } from '../crm/regras';
import { useEmpresaCliente, type FichaDaEmpresa as Ficha } from './api';
import { cnpjValido, formatarCnpj } from './cnpj';
import { iniciais, PAPEIS_NA_COMPRA } from './textos';
import './clientes.css';

const renovacao = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', year: 'numeric', timeZone: 'UTC' });
const reais = (v: number | null) => (v === null ? '—' : formatarDinheiro({ centavos: Math.round(v * 100), moeda: 'BRL' }));

/** A decision maker by the flag or by the role itself. */
const decide = (c: Ficha['contatos'][number]) => c.isDecisionMaker || c.buyingRole === 'decision_maker';

export default function FichaDaEmpresa() {
  const { organizationId = '' } = useParams();
  const { data: e, isPending, error, refetch } = useEmpresaCliente(organizationId);
  const voltar = (
    <Link to="/onboarding/app/crm/clientes?modo=organizacoes" className="ficha-voltar">
      ← Voltar para Empresas clientes
    </Link>
  );
  if (isPending)
    return (
      <div className="ficha-simples">
        {voltar}
        <p role="status">Carregando empresa…</p>
      </div>
    );
  if (!e) {
    // Only an answer that says so means the company is not there; an outage is an outage.
    const ausente = error instanceof ApiError && (error.status === 403 || error.status === 404);
    return (
      <div className="ficha-simples">
        {voltar}
        {ausente ? (
          <p role="alert">Empresa cliente não encontrada.</p>
        ) : (
          <div role="alert" className="clientes-estado">
            <p>{textoDoErro(error)}</p>
            <button type="button" className="botao botao-primario" onClick={() => void refetch()}>
              Tentar novamente
            </button>
          </div>
        )}
      </div>
    );
  }
  const nome = e.tradeName ?? e.legalName;
  const renova = e.renewalDate ? new Date(e.renewalDate) : null;
  const fatos: [string, string][] = [
    ['Razão social', e.legalName],
    ['CNPJ', e.cnpj ? (cnpjValido(e.cnpj) ? formatarCnpj(e.cnpj) : e.cnpj) : '—'],
    ['Domínio', e.domain ?? '—'],
    ['Setor', e.sector ?? 'Sem setor informado'],
    ['Porte', e.size ?? '—'],
    ['Cidade', [e.city, e.state].filter(Boolean).join(' · ') || '—'],
    ['Responsável', e.owner?.name ?? 'Sem responsável'],
    ['Renovação', renova && !Number.isNaN(renova.getTime()) ? renovacao.format(renova) : '—'],
  ];
  return (
    <div className="ficha-simples">
      {voltar}
      <header className="ficha-topo">
        <span className="foto-do-cliente foto-grande" aria-hidden="true">
          {iniciais(nome)}
        </span>
        <h2 className="pessoas-titulo">{nome}</h2>
      </header>
      <div className="ficha-colunas">
        <section className="painel-secao" aria-label="Dados da empresa">
          <h3>Dados da empresa</h3>
          <dl className="painel-fatos">
            {fatos.map(([rotulo, valor]) => (
              <div key={rotulo} className="fato">
                <dt>{rotulo}</dt>
                <dd>{valor}</dd>
              </div>
            ))}
          </dl>
        </section>
        <section className="painel-secao" aria-label="Comitê de compra">
          <h3>Comitê de compra</h3>
          {e.contatos.length ? (
            <ul className="contexto-lista">
              {e.contatos.map((c) => (
                <li key={c.customerId} className="ficha-cartao">
                  <Link to={`/onboarding/app/clientes/${encodeURIComponent(c.customerId)}`}>{c.customer.name ?? 'Sem nome'}</Link>
                  <span className="painel-quando">{[c.jobTitle, c.department].filter(Boolean).join(' · ') || 'Sem cargo informado'}</span>
                  <span className="cliente-marcas">
                    {decide(c) && <span className="marca-vip">Decisor(a)</span>}
                    {c.buyingRole && c.buyingRole !== 'decision_maker' && <span>{PAPEIS_NA_COMPRA[c.buyingRole] ?? 'Outro'}</span>}
                    {c.influence !== null && <span className="painel-quando">Influência {c.influence}/5</span>}
                  </span>
                </li>
              ))}
            </ul>
          ) : (
            <p className="painel-vazio">Nenhuma pessoa vinculada a esta empresa.</p>
          )}
        </section>
        <section className="painel-secao" aria-label="Oportunidades">
          <h3>Oportunidades</h3>
          {e.opportunities.length ? (
            <ul className="contexto-lista">
              {e.opportunities.map((o) => (
                <li key={o.id}>
                  <Link to={`/onboarding/app/crm/oportunidades?abrir=${encodeURIComponent(o.id)}`}>{o.name}</Link>
                  {o.pipelineStage?.name && ` · ${o.pipelineStage.name}`} · {reais(o.estimatedValue ?? null)}
                </li>
              ))}
            </ul>
          ) : (
            <p className="painel-vazio">Nenhuma oportunidade aberta.</p>
          )}
        </section>
      </div>
    </div>
  );
}
