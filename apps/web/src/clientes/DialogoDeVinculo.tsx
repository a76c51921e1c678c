// "Vincular pessoa" / "Papel na compra": a person's place in a company's buying committee.
import { useId, useState, type FormEvent } from 'react';
import { textoDoErro } from '../crm/regras';
import { Campo } from '../ui/Campo';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { PAPEIS_NA_COMPRA } from './textos';
import { useVincularPessoa, type Vinculo } from './api';
import { EscolhaDoCliente } from './EscolhaDoCliente';
import './empresas.css';

interface Props {
  organizationId: string;
  /** The link being edited, with the person's name; absent to link someone new. */
  atual?: Vinculo & { nome: string };
  aoFechar: () => void;
}

export function DialogoDeVinculo({ organizationId, atual, aoFechar }: Props) {
  const formId = useId();
  const vincular = useVincularPessoa();
  const [v, definir] = useState<Vinculo>(() => {
    if (!atual) return { customerId: '', jobTitle: null, department: null, buyingRole: 'other', influence: 3, isDecisionMaker: false };
    const { nome: _nome, ...vinculo } = atual;
    return vinculo;
  });
  const mudar = (parte: Partial<Vinculo>) => definir((a) => ({ ...a, ...parte }));
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    if (!v.customerId || vincular.isPending) return;
    const vinculo = { ...v, jobTitle: v.jobTitle?.trim() || null, department: v.department?.trim() || null };
    vincular.mutate(
      { id: organizationId, vinculo },
      {
        onSuccess: () => {
          mostrarToast({ tom: 'sucesso', titulo: 'Pessoa vinculada.' });
          aoFechar();
        },
        onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível vincular a pessoa.') }),
      },
    );
  };
  const ocupado = vincular.isPending;
  return (
    <Dialogo
      titulo={atual ? 'Papel na compra' : 'Vincular pessoa'}
      aoCancelar={ocupado ? undefined : aoFechar}
      rodape={<RodapeDeConfirmacao rotulo="Salvar" rotuloOcupado="Salvando…" formulario={formId} ocupado={ocupado} desabilitado={!v.customerId} aoCancelar={aoFechar} />}
    >
      <form id={formId} className="empresa-formulario" onSubmit={enviar}>
        <fieldset disabled={ocupado} className="empresa-formulario empresa-sem-borda">
          {atual ? <Campo id={`${formId}-pessoa`} rotulo="Pessoa" readOnly value={atual.nome} /> : <EscolhaDoCliente rotulo="Pessoa" aoEscolher={(c) => mudar({ customerId: c?.id ?? '' })} />}
          <Campo id={`${formId}-cargo`} rotulo="Cargo" value={v.jobTitle ?? ''} onChange={(e) => mudar({ jobTitle: e.target.value })} />
          <Campo id={`${formId}-departamento`} rotulo="Departamento" value={v.department ?? ''} onChange={(e) => mudar({ department: e.target.value })} />
          <div className="campo">
            <label htmlFor={`${formId}-papel`}>Papel na compra</label>
            <select id={`${formId}-papel`} className="entrada" value={v.buyingRole} onChange={(e) => mudar({ buyingRole: e.target.value })}>
              {Object.entries(PAPEIS_NA_COMPRA).map(([k, r]) => (
                <option key={k} value={k}>
                  {r}
                </option>
              ))}
            </select>
          </div>
          <div className="campo">
            <label htmlFor={`${formId}-influencia`}>Influência (1–5)</label>
            <select id={`${formId}-influencia`} className="entrada" value={v.influence} onChange={(e) => mudar({ influence: Number(e.target.value) })}>
              {[1, 2, 3, 4, 5].map((n) => (
                <option key={n} value={n}>
                  {n}
                </option>
              ))}
            </select>
          </div>
          <label className="empresa-caixa">
            <input type="checkbox" checked={v.isDecisionMaker} onChange={(e) => mudar({ isDecisionMaker: e.target.checked })} /> Toma a decisão final
          </label>
        </fieldset>
      </form>
    </Dialogo>
  );
}
