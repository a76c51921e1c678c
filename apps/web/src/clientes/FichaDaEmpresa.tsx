// "/onboarding/app/crm/clientes/organizacao/:organizationId": a customer company, its buying committee
// and its deals, with the edit, link and archive dialogs.
import { useState } from 'react';
import { Link, useNavigate, useParams } from 'react-router';
import { ApiError } from '../api/erros';
import { useCrm } from '../crm/contexto';
import { DialogoDaOportunidade } from '../crm/DialogoDaOportunidade';
import { formatarDinheiro } from '../crm/dinheiro';
import { pode, textoDoErro } from '../crm/regras';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useArquivarEmpresa, useDesvincularPessoa, useEmpresaCliente, type FichaDaEmpresa as Ficha, type Vinculo } from './api';
import { cnpjValido, formatarCnpj } from './cnpj';
import { DialogoDeVinculo } from './DialogoDeVinculo';
import { FormularioDaEmpresa } from './FormularioDaEmpresa';
import { rascunhoDe } from './regrasDaEmpresa';
import { iniciais } from '../ui/iniciais';
import { PAPEIS_NA_COMPRA } from './textos';
import './clientes.css';
import './empresas.css';

const data = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', year: 'numeric', timeZone: 'UTC' });
const dia = (t: string | null) => {
  const d = t ? new Date(t) : null;
  return d && !Number.isNaN(d.getTime()) ? data.format(d) : null;
};
const reais = (v: number) => formatarDinheiro({ centavos: Math.round(v * 100), moeda: 'BRL' });
const STATUS: Record<string, string> = { open: 'Aberta', on_hold: 'Pausada', won: 'Ganha', lost: 'Perdida', archived: 'Arquivada' };
const LISTA = '/onboarding/app/crm/clientes?modo=organizacoes';
/** Influence out of five as filled and hollow dots; an answer outside 1–5 is drawn at the nearest end. */
const pontos = (n: number) => {
  const cheios = Math.max(0, Math.min(5, Math.round(n)));
  return '●'.repeat(cheios) + '○'.repeat(5 - cheios);
};

type Contato = Ficha['contatos'][number];
/** A decision maker by the flag or by the role itself. */
const decide = (c: Contato) => c.isDecisionMaker || c.buyingRole === 'decision_maker';
const nomeDe = (c: Contato) => c.customer.name ?? 'Sem nome';
const vinculoDe = (c: Contato): Vinculo & { nome: string } => ({
  customerId: c.customerId, nome: nomeDe(c), jobTitle: c.jobTitle, department: c.department, buyingRole: c.buyingRole ?? 'other', influence: c.influence ?? 3, isDecisionMaker: c.isDecisionMaker,
});

type Aberto = { tipo: 'editar' } | { tipo: 'arquivar' } | { tipo: 'oportunidade' } | { tipo: 'vincular'; atual?: Vinculo & { nome: string } } | null;

export default function FichaDaEmpresa() {
  const { organizationId = '' } = useParams();
  const { data: e, isPending, error, refetch } = useEmpresaCliente(organizationId);
  const trilha = (
    <nav aria-label="Trilha" className="ficha-voltar">
      <Link to={LISTA}>Empresas clientes</Link>
    </nav>
  );
  if (isPending)
    return (
      <div className="ficha-simples">
        {trilha}
        <p role="status">Carregando empresa…</p>
      </div>
    );
  if (!e) {
    // Only an answer that says so means the company is not there; an outage is an outage.
    const ausente = error instanceof ApiError && (error.status === 403 || error.status === 404);
    return (
      <div className="ficha-simples">
        {trilha}
        <div role="alert" className="clientes-estado">
          <p>{ausente ? 'Empresa cliente não encontrada.' : textoDoErro(error)}</p>
          {ausente ? (
            <Link className="botao botao-secundario" to={LISTA}>
              Voltar
            </Link>
          ) : (
            <button type="button" className="botao botao-primario" onClick={() => void refetch()}>
              Tentar novamente
            </button>
          )}
        </div>
      </div>
    );
  }
  return <Registro e={e} trilha={trilha} />;
}

function Registro({ e, trilha }: { e: Ficha; trilha: React.ReactNode }) {
  const { capacidades } = useCrm();
  const navegar = useNavigate();
  const [aberto, abrir] = useState<Aberto>(null);
  const arquivar = useArquivarEmpresa();
  const desvincular = useDesvincularPessoa();
  const arquivada = e.archivedAt !== null;
  const nome = e.tradeName ?? e.legalName;
  const cnpj = e.cnpj ? (cnpjValido(e.cnpj) ? formatarCnpj(e.cnpj) : e.cnpj) : null;
  const linha = [e.legalName !== nome ? e.legalName : null, cnpj, e.domain, e.sector, e.size, [e.city, e.state].filter(Boolean).join('/') || null].filter(Boolean).join(' · ');
  const renova = dia(e.renewalDate);
  const emPipeline = e.opportunities.filter((o) => o.status === 'open' || o.status === 'on_hold').reduce((s, o) => s + (o.estimatedValue ?? 0), 0);
  const edita = pode(capacidades, 'customer.edit');
  const primeiro = e.contatos[0];

  const confirmarArquivo = () =>
    arquivar.mutate(e.id, {
      onSuccess: () => {
        mostrarToast({ tom: 'sucesso', titulo: 'Empresa cliente arquivada.' });
        void navegar(LISTA);
      },
      onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível arquivar a empresa cliente.') }),
    });
  const tirar = (c: Contato) =>
    desvincular.mutate(
      { id: e.id, customerId: c.customerId },
      {
        onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Pessoa desvinculada.' }),
        onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível desvincular a pessoa.') }),
      },
    );

  return (
    <div className="ficha-simples">
      {trilha}
      <header className="ficha-topo">
        <span className="foto-do-cliente foto-grande" aria-hidden="true">
          {iniciais(nome)}
        </span>
        <section aria-label="Dados da empresa">
          <h2 className="pessoas-titulo">{nome}</h2>
          {linha && <p className="empresa-linha">{linha}</p>}
          <p className="empresa-linha">
            Responsável: {e.owner?.name ?? '—'}
            {renova && ` · Renovação em ${renova}`}
            {arquivada && ' · Arquivada'}
          </p>
        </section>
      </header>
      <div className="empresa-acoes">
        {pode(capacidades, 'opportunity.create') && primeiro && (
          <button type="button" className="botao botao-secundario" onClick={() => abrir({ tipo: 'oportunidade' })}>
            Oportunidade
          </button>
        )}
        {edita && (
          <button type="button" className="botao botao-secundario" onClick={() => abrir({ tipo: 'editar' })}>
            Editar
          </button>
        )}
        {pode(capacidades, 'customer.delete') && !arquivada && (
          <button type="button" className="botao botao-secundario" onClick={() => abrir({ tipo: 'arquivar' })}>
            Arquivar
          </button>
        )}
      </div>
      <div className="ficha-colunas">
        <section className="painel-secao" aria-label="Comitê de compra">
          <div className="empresa-pessoa">
            <h3>Comitê de compra ({e.contatos.length})</h3>
            {edita && !arquivada && (
              <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => abrir({ tipo: 'vincular' })}>
                + Vincular pessoa
              </button>
            )}
          </div>
          {e.contatos.length ? (
            <ul className="contexto-lista">
              {e.contatos.map((c) => (
                <li key={c.customerId} className="ficha-cartao empresa-pessoa">
                  <span className="cliente-nome-e-tags">
                    <Link to={`/onboarding/app/clientes/${encodeURIComponent(c.customerId)}`}>{nomeDe(c)}</Link>
                    {(c.jobTitle || c.department) && <span className="painel-quando">{[c.jobTitle, c.department].filter(Boolean).join(' · ')}</span>}
                    <span className="cliente-marcas">
                      {decide(c) ? <span className="marca-decisor">Decisor(a)</span> : <span className="empresa-papel">{PAPEIS_NA_COMPRA[c.buyingRole ?? 'other'] ?? 'Outro'}</span>}
                      {c.influence !== null && (
                        <span className="empresa-influencia">
                          <span className="sr-only">Influência {c.influence}/5</span>
                          <span aria-hidden="true">{pontos(c.influence)}</span>
                        </span>
                      )}
                    </span>
                  </span>
                  {edita && (
                    <span className="empresa-pessoa-acoes">
                      <button type="button" className="botao botao-secundario botao-pequeno" aria-label={`Editar papel de ${nomeDe(c)}`} onClick={() => abrir({ tipo: 'vincular', atual: vinculoDe(c) })}>
                        Editar
                      </button>
                      <button type="button" className="botao botao-secundario botao-pequeno" aria-label={`Desvincular ${nomeDe(c)}`} disabled={desvincular.isPending} onClick={() => tirar(c)}>
                        Desvincular
                      </button>
                    </span>
                  )}
                </li>
              ))}
            </ul>
          ) : (
            <p className="painel-vazio">Nenhuma pessoa vinculada. Em vendas B2B, saber quem decide, quem influencia e quem usa muda a conversa.</p>
          )}
        </section>
        <section className="painel-secao" aria-label="Oportunidades">
          <h3>
            Oportunidades ({e.opportunities.length}) · {reais(emPipeline)} em pipeline
          </h3>
          {e.opportunities.length ? (
            <ul className="contexto-lista">
              {e.opportunities.map((o) => (
                <li key={o.id} className="ficha-cartao">
                  <Link to={`/onboarding/app/crm/oportunidades?abrir=${encodeURIComponent(o.id)}`}>{o.name ?? 'Sem nome'}</Link>
                  <span className="painel-quando">
                    {[o.pipelineStage?.name ?? STATUS[o.status ?? ''] ?? o.status, o.estimatedValue != null ? reais(o.estimatedValue) : null, dia(o.updatedAt)].filter(Boolean).join(' · ')}
                  </span>
                </li>
              ))}
            </ul>
          ) : (
            <p className="painel-vazio">Nenhuma oportunidade nesta empresa cliente.</p>
          )}
          {e.notes && (
            <>
              <h3>Observações</h3>
              <p className="empresa-observacoes-texto">{e.notes}</p>
            </>
          )}
        </section>
      </div>
      {aberto?.tipo === 'editar' && <FormularioDaEmpresa editar={{ id: e.id, rascunho: rascunhoDe(e) }} aoFechar={() => abrir(null)} />}
      {aberto?.tipo === 'vincular' && <DialogoDeVinculo organizationId={e.id} atual={aberto.atual} aoFechar={() => abrir(null)} />}
      {aberto?.tipo === 'oportunidade' && primeiro && (
        <DialogoDaOportunidade
          clienteInicial={{ id: primeiro.customerId, name: primeiro.customer.name, phone: null, organization: { id: e.id, tradeName: nome } }}
          aoFechar={() => abrir(null)}
          aoCriar={(o) => void navegar(`/onboarding/app/crm/oportunidades?abrir=${encodeURIComponent(o.id)}`)}
        />
      )}
      {aberto?.tipo === 'arquivar' && (
        <Dialogo
          titulo="Arquivar empresa cliente"
          aoCancelar={arquivar.isPending ? undefined : () => abrir(null)}
          rodape={<RodapeDeConfirmacao rotulo="Arquivar" rotuloOcupado="Arquivando…" perigo ocupado={arquivar.isPending} aoCancelar={() => abrir(null)} aoConfirmar={confirmarArquivo} />}
        >
          <p>Arquivar esta empresa cliente? As pessoas e as oportunidades continuam.</p>
        </Dialogo>
      )}
    </div>
  );
}
