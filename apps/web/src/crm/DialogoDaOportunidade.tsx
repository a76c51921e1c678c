import { useDeferredValue, useId, useState, type FormEvent } from 'react';
import { Campo } from '../ui/Campo';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { useBuscaDeClientes, useCriarOportunidade, useEditarOportunidade, usePessoas, type ClienteAchado } from './api';
import { useCrm } from './contexto';
import { lerCentavos, textoDosCentavos } from './dinheiro';
import { ORIGENS, type Oportunidade, type ResumoDaOportunidade } from './esquemas';
import { escopoTotal } from './regras';

interface Props {
  /** Absent for a new one. */
  o?: Oportunidade;
  aoFechar: () => void;
  aoCriar?: (o: ResumoDaOportunidade) => void;
  /** A new one for this customer, chosen beforehand (the customer's record). */
  clienteInicial?: ClienteAchado;
}

interface Erros {
  cliente?: string;
  nome?: string;
  valor?: string;
  probabilidade?: string;
}

/** "Nova oportunidade" / "Editar oportunidade". */
export function DialogoDaOportunidade({ o, aoFechar, aoCriar, clienteInicial }: Props) {
  const ws = useCrm();
  const id = useId();
  const criar = useCriarOportunidade();
  const editar = useEditarOportunidade();
  const tudo = escopoTotal(ws.capacidades);
  const pessoas = usePessoas(tudo);
  const padrao = ws.pipelines.find((p) => p.id === ws.configuracoes?.defaultPipelineId) ?? ws.pipelines[0];
  const [cliente, definirCliente] = useState<ClienteAchado | null>(clienteInicial ?? null);
  const [nome, definirNome] = useState(o?.name ?? '');
  const [pipelineId, definirPipeline] = useState(padrao?.id ?? '');
  const [etapa, definirEtapa] = useState('');
  const [valor, definirValor] = useState(o?.valor ? textoDosCentavos(o.valor.centavos) : '');
  const [probabilidade, definirProbabilidade] = useState(o?.probability === null || o?.probability === undefined ? '' : String(Math.round(o.probability * 100)));
  const [fechamento, definirFechamento] = useState(o?.expectedCloseDate?.slice(0, 10) ?? '');
  const [origem, definirOrigem] = useState(o?.source ?? 'manual');
  const [dono, definirDono] = useState(o ? (o.owner?.id ?? '') : ws.eu.id);
  const [descricao, definirDescricao] = useState(o?.description ?? '');
  const [erros, definirErros] = useState<Erros>({});
  const pipeline = ws.pipelines.find((p) => p.id === pipelineId);
  const organizacao = o?.organization ?? (cliente?.organization ? { id: cliente.organization.id, tradeName: cliente.organization.tradeName, legalName: null } : null);
  const ocupado = criar.isPending || editar.isPending;

  const enviar = (e: FormEvent) => {
    e.preventDefault();
    const centavos = lerCentavos(valor);
    const pct = probabilidade.trim() === '' ? null : Number(probabilidade.replace(',', '.'));
    const novos: Erros = {};
    if (!o && !cliente) novos.cliente = 'Escolha o cliente.';
    if (!nome.trim()) novos.nome = 'Dê um nome à oportunidade.';
    if (centavos === undefined) novos.valor = 'Valor inválido';
    if (pct !== null && !(pct >= 0 && pct <= 100)) novos.probabilidade = 'De 0 a 100.';
    definirErros(novos);
    if (Object.keys(novos).length > 0) return;
    const campos = {
      name: nome.trim(),
      estimatedValue: centavos === null || centavos === undefined ? null : centavos / 100,
      probability: pct === null ? null : pct / 100,
      expectedCloseDate: fechamento || null,
      description: descricao.trim() || null,
      source: origem || null,
      ownerUserId: dono || null,
      organizationId: organizacao?.id ?? null,
    };
    if (o) editar.mutate({ id: o.id, ...campos }, { onSuccess: aoFechar });
    else
      criar.mutate(
        { ...campos, customerId: cliente!.id, pipelineId, stageId: etapa || null },
        {
          onSuccess: (nova) => {
            aoFechar();
            aoCriar?.(nova);
          },
        },
      );
  };

  return (
    <Dialogo
      titulo={o ? 'Editar oportunidade' : 'Nova oportunidade'}
      aoCancelar={aoFechar}
      rodape={<RodapeDeConfirmacao rotulo={o ? 'Salvar' : 'Criar oportunidade'} formulario={`${id}-form`} ocupado={ocupado} aoCancelar={aoFechar} />}
    >
      <form id={`${id}-form`} className="crm-formulario" onSubmit={enviar} noValidate>
        {o ? (
          <p className="crm-fraco">Cliente: {o.customer?.name || 'Cliente'}</p>
        ) : (
          <EscolhaDoCliente cliente={cliente} aoEscolher={definirCliente} erro={erros.cliente} />
        )}
        <Campo id={`${id}-nome`} rotulo="Nome da oportunidade" value={nome} erro={erros.nome} onChange={(e) => definirNome(e.target.value)} />
        {!o && (
          <div className="crm-linha-de-campos">
            <label className="campo">
              <span className="rotulo">Pipeline</span>
              <select className="entrada" value={pipelineId} onChange={(e) => (definirPipeline(e.target.value), definirEtapa(''))}>
                {ws.pipelines.map((p) => (
                  <option key={p.id} value={p.id}>
                    {p.name}
                  </option>
                ))}
              </select>
            </label>
            <label className="campo">
              <span className="rotulo">Etapa inicial</span>
              <select className="entrada" value={etapa} onChange={(e) => definirEtapa(e.target.value)}>
                <option value="">Primeira etapa</option>
                {(pipeline?.stages ?? [])
                  .filter((s) => s.kind === 'open')
                  .map((s) => (
                    <option key={s.id} value={s.id}>
                      {s.name}
                    </option>
                  ))}
              </select>
            </label>
          </div>
        )}
        <div className="crm-linha-de-campos">
          <Campo id={`${id}-valor`} rotulo="Valor (R$)" inputMode="decimal" placeholder="0,00" value={valor} erro={erros.valor} onChange={(e) => definirValor(e.target.value)} />
          <Campo
            id={`${id}-prob`}
            rotulo="Probabilidade (%)"
            inputMode="numeric"
            value={probabilidade}
            erro={erros.probabilidade}
            dica="Vazio: a da etapa"
            onChange={(e) => definirProbabilidade(e.target.value)}
          />
        </div>
        <div className="crm-linha-de-campos">
          <Campo id={`${id}-fechamento`} rotulo="Fechamento previsto" type="date" value={fechamento} onChange={(e) => definirFechamento(e.target.value)} />
          <label className="campo">
            <span className="rotulo">Origem</span>
            <select className="entrada" value={origem} onChange={(e) => definirOrigem(e.target.value)}>
              {!ORIGENS[origem] && origem && <option value={origem}>{origem}</option>}
              {Object.entries(ORIGENS).map(([k, rotulo]) => (
                <option key={k} value={k}>
                  {rotulo}
                </option>
              ))}
            </select>
          </label>
        </div>
        <p className="crm-fraco">Empresa cliente: {organizacao?.tradeName || organizacao?.legalName || 'Nenhuma'}</p>
        <label className="campo">
          <span className="rotulo">Responsável</span>
          <select className="entrada" value={dono} disabled={!tudo} onChange={(e) => definirDono(e.target.value)}>
            {tudo ? (
              <>
                <option value="">Sem responsável</option>
                {(pessoas.data ?? []).map((p) => (
                  <option key={p.id} value={p.id}>
                    {p.name}
                  </option>
                ))}
              </>
            ) : (
              <option value={dono}>{dono === ws.eu.id ? (ws.eu.nome ?? 'Você') : (o?.owner?.name ?? 'Sem responsável')}</option>
            )}
          </select>
        </label>
        <label className="campo">
          <span className="rotulo">Descrição</span>
          <textarea className="entrada" value={descricao} onChange={(e) => definirDescricao(e.target.value)} />
        </label>
      </form>
    </Dialogo>
  );
}

function EscolhaDoCliente({ cliente, aoEscolher, erro }: { cliente: ClienteAchado | null; aoEscolher: (c: ClienteAchado | null) => void; erro?: string }) {
  const id = useId();
  const [termo, definirTermo] = useState('');
  const adiado = useDeferredValue(termo);
  const busca = useBuscaDeClientes(adiado);
  if (cliente) {
    return (
      <div className="crm-cliente-escolhido">
        <span>
          Cliente: <strong>{cliente.name || 'Sem nome'}</strong>
        </span>
        <button type="button" className="botao botao-texto botao-pequeno" onClick={() => aoEscolher(null)}>
          Trocar
        </button>
      </div>
    );
  }
  const achados = busca.data?.itens ?? [];
  return (
    <div className="crm-busca-de-cliente">
      <Campo id={`${id}-cliente`} rotulo="Cliente" placeholder="Nome ou telefone…" value={termo} erro={erro} autoComplete="off" onChange={(e) => definirTermo(e.target.value)} />
      {adiado.trim().length >= 2 && busca.data && (
        <ul className="crm-lista" aria-label="Clientes encontrados">
          {achados.length === 0 && <li className="crm-fraco">Nenhum cliente com "{adiado.trim()}".</li>}
          {achados.map((c) => (
            <li key={c.id}>
              <button type="button" className="crm-achado" onClick={() => aoEscolher(c)}>
                <strong>{c.name || 'Sem nome'}</strong> <span className="crm-fraco">{c.organization?.tradeName || c.phone}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
