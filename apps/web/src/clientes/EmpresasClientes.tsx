// The CRM's customer companies: search, the list with its people and deals, the footer's sum.
import { useEffect, useState } from 'react';
import { Link, useNavigate } from 'react-router';
import { useCrm } from '../crm/contexto';
import { formatarDinheiro } from '../crm/dinheiro';
import { pode, textoDoErro } from '../crm/regras';
import { useEmpresasClientes, type EmpresaCliente } from './api';
import { cnpjValido, formatarCnpj } from './cnpj';
import { FormularioDaEmpresa } from './FormularioDaEmpresa';
import { iniciais } from '../ui/iniciais';

const renovacao = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', timeZone: 'UTC' });
const reais = (v: number | null) => (v === null ? '—' : formatarDinheiro({ centavos: Math.round(v * 100), moeda: 'BRL' }));
const caminhoDa = (id: string) => `/onboarding/app/crm/clientes/organizacao/${encodeURIComponent(id)}`;

export function EmpresasClientes() {
  const [digitado, definirDigitado] = useState('');
  const [termo, definirTermo] = useState('');
  useEffect(() => {
    const t = setTimeout(() => definirTermo(digitado.trim()), 300);
    return () => clearTimeout(t);
  }, [digitado]);
  const { data, isPending, isError, error, refetch } = useEmpresasClientes(termo);
  const navegar = useNavigate();
  const cria = pode(useCrm().capacidades, 'customer.create');
  const [criando, criar] = useState(false);
  const nova = cria && (
    <button type="button" className="botao botao-primario" onClick={() => criar(true)}>
      Nova empresa cliente
    </button>
  );
  return (
    <div className="pessoas-do-crm">
      <div className="clientes-filtros">
        <input className="entrada clientes-busca" aria-label="Buscar empresas clientes" placeholder="Buscar por razão social, CNPJ ou domínio" value={digitado} onChange={(e) => definirDigitado(e.target.value)} />
        {nova}
      </div>
      {criando && <FormularioDaEmpresa aoFechar={() => criar(false)} aoCriar={(id) => void navegar(caminhoDa(id))} />}
      {isPending ? (
        <p className="clientes-estado" role="status">
          Carregando empresas…
        </p>
      ) : isError && !data ? (
        <div className="clientes-estado" role="alert">
          <p>{textoDoErro(error)}</p>
          <button type="button" className="botao botao-primario" onClick={() => void refetch()}>
            Tentar novamente
          </button>
        </div>
      ) : !data.itens.length ? (
        <div className="clientes-estado">
          {termo ? (
            <p>Nada com “{termo}”.</p>
          ) : (
            <>
              <h3>Nenhuma empresa cliente ainda.</h3>
              <p>Cadastre a empresa e vincule as pessoas com o papel de cada uma na compra.</p>
              {nova}
            </>
          )}
        </div>
      ) : (
        <div className="clientes-lista pessoas-tabela-rolagem">
          <table className="pessoas-tabela">
            <thead>
              <tr>
                {['Empresa cliente', 'CNPJ / domínio', 'Setor / porte', 'Responsável', 'Pessoas', 'Oport.', 'Em negociação', 'Renovação'].map((t) => (
                  <th key={t} scope="col">
                    {t}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {data.itens.map((e) => (
                <Linha key={e.id} empresa={e} aoAbrir={() => navegar(caminhoDa(e.id))} />
              ))}
            </tbody>
          </table>
          <div className="clientes-rodape">
            <span>
              Mostrando {data.itens.length} de {data.total} {data.total === 1 ? 'empresa' : 'empresas'}
            </span>
            <span>Em negociação {reais(data.itens.reduce((s, e) => s + (e.valorEmPipeline ?? 0), 0))}</span>
          </div>
        </div>
      )}
    </div>
  );
}

function Linha({ empresa: e, aoAbrir }: { empresa: EmpresaCliente; aoAbrir: () => void }) {
  const nome = e.tradeName ?? e.legalName;
  const setorEPorte = [e.sector, e.size].filter(Boolean).join(' · ');
  const renova = e.renewalDate ? new Date(e.renewalDate) : null;
  return (
    <tr className="pessoa-linha" onClick={(ev) => !(ev.target as HTMLElement).closest('a') && aoAbrir()}>
      <td>
        <span className="celula-cliente">
          <span className="foto-do-cliente" aria-hidden="true">
            {iniciais(nome)}
          </span>
          <span className="cliente-nome-e-tags">
            <Link className="cliente-nome" to={caminhoDa(e.id)}>
              {nome}
            </Link>
            <span className="painel-quando">{e.tradeName ? e.legalName : setorEPorte || 'Sem setor informado'}</span>
          </span>
        </span>
      </td>
      {/* A stored number that fails its check digits is shown as stored, never dressed as valid. */}
      <td className="celula-cnpj">{e.cnpj ? (cnpjValido(e.cnpj) ? formatarCnpj(e.cnpj) : e.cnpj) : (e.domain ?? '—')}</td>
      <td>{setorEPorte || '—'}</td>
      <td>{e.owner?.name ?? 'Sem responsável'}</td>
      <td>{e.contatos}</td>
      <td>{e.oportunidadesAbertas}</td>
      <td>{reais(e.valorEmPipeline)}</td>
      <td>{renova && !Number.isNaN(renova.getTime()) ? renovacao.format(renova) : '—'}</td>
    </tr>
  );
}
