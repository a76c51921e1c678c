// "Nova empresa cliente" / "Editar empresa cliente": the form stays open and busy until the platform
// answers, and a failure keeps everything typed.
import { useId, useState, type FormEvent } from 'react';
import { textoDoErro } from '../crm/regras';
import { Campo } from '../ui/Campo';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { cnpjValido, limparCnpj } from './cnpj';
import { useConsultaDoCnpj, useSalvarEmpresa } from './api';
import { corpoDe, erroDoCnpj, ESTADOS, mascararCnpj, mudancas, PORTES, preencher, rascunhoVazio, type Rascunho } from './regrasDaEmpresa';
import './empresas.css';

interface Props {
  /** Absent for a new company. */
  editar?: { id: string; rascunho: Rascunho };
  aoFechar: () => void;
  /** After a create, with the new company's id. */
  aoCriar?: (id: string) => void;
}

export function FormularioDaEmpresa({ editar, aoFechar, aoCriar }: Props) {
  const formId = useId();
  const [v, definir] = useState<Rascunho>(editar?.rascunho ?? rascunhoVazio());
  const [cnpjTocado, tocarCnpj] = useState(false);
  const salvar = useSalvarEmpresa();
  const consulta = useConsultaDoCnpj();
  const mudar = (parte: Partial<Rascunho>) => definir((atual) => ({ ...atual, ...parte }));
  const texto = (k: keyof Rascunho) => ({ value: v[k], onChange: (e: { target: { value: string } }) => mudar({ [k]: e.target.value }) });
  const erroCnpj = cnpjTocado ? erroDoCnpj(v.cnpj) : null;

  const enviar = (e: FormEvent) => {
    e.preventDefault();
    if (!v.legalName.trim() || salvar.isPending) return;
    if (erroDoCnpj(v.cnpj)) return tocarCnpj(true);
    const nome = v.tradeName.trim() || v.legalName.trim();
    const campos = editar ? mudancas(editar.rascunho, v) : corpoDe(v);
    if (editar && !Object.keys(campos).length) return aoFechar();
    salvar.mutate(
      { id: editar?.id ?? null, campos },
      {
        onSuccess: ({ id }) => {
          mostrarToast({ tom: 'sucesso', titulo: editar ? 'Empresa cliente atualizada.' : `Empresa cliente “${nome}” criada.` });
          aoFechar();
          if (!editar) aoCriar?.(id);
        },
        onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, editar ? 'Não foi possível atualizar a empresa cliente.' : 'Não foi possível criar a empresa cliente.') }),
      },
    );
  };

  const consultar = () =>
    consulta.mutate(limparCnpj(v.cnpj), {
      onSuccess: (achada) => definir((atual) => preencher(atual, achada)),
    });

  const ocupado = salvar.isPending;
  return (
    <Dialogo
      titulo={editar ? 'Editar empresa cliente' : 'Nova empresa cliente'}
      aoCancelar={ocupado ? undefined : aoFechar}
      rodape={
        <RodapeDeConfirmacao
          rotulo={editar ? 'Salvar' : 'Criar'}
          rotuloOcupado={editar ? 'Salvando…' : 'Criando…'}
          formulario={formId}
          ocupado={ocupado}
          desabilitado={!v.legalName.trim()}
          aoCancelar={aoFechar}
        />
      }
    >
      <form id={formId} className="formulario-de-contato" onSubmit={enviar} noValidate aria-busy={ocupado || undefined}>
        <fieldset disabled={ocupado}>
          <legend>Empresa</legend>
          <Campo id={`${formId}-razao`} rotulo="Razão social" required placeholder="Empresa Exemplo Ltda." {...texto('legalName')} />
          <Campo id={`${formId}-fantasia`} rotulo="Nome fantasia" placeholder="Empresa Exemplo" {...texto('tradeName')} />
          <div className="empresa-cnpj">
            <Campo
              id={`${formId}-cnpj`}
              rotulo="CNPJ"
              placeholder="00.000.000/0000-00"
              autoCapitalize="characters"
              spellCheck={false}
              value={v.cnpj}
              onChange={(e) => mudar({ cnpj: mascararCnpj(e.target.value) })}
              onBlur={() => tocarCnpj(true)}
              erro={erroCnpj}
            />
            <button type="button" className="botao botao-secundario botao-pequeno" disabled={!cnpjValido(v.cnpj) || consulta.isPending} aria-busy={consulta.isPending || undefined} onClick={consultar}>
              {consulta.isPending ? 'Consultando…' : 'Preencher pelo CNPJ'}
            </button>
            {consulta.isError && (
              <p className="erro-do-campo" role="alert">
                Não foi possível consultar o CNPJ agora.
              </p>
            )}
          </div>
          <Campo id={`${formId}-dominio`} rotulo="Domínio" placeholder="empresa.com.br" {...texto('domain')} />
          <Campo id={`${formId}-site`} rotulo="Site" type="url" placeholder="https://" {...texto('website')} />
          <Campo id={`${formId}-setor`} rotulo="Setor" placeholder="Construção civil" {...texto('sector')} />
          <div className="campo">
            <label htmlFor={`${formId}-porte`}>Porte</label>
            <select id={`${formId}-porte`} className="entrada" {...texto('size')}>
              <option value="">—</option>
              {PORTES.map((p) => (
                <option key={p}>{p}</option>
              ))}
            </select>
          </div>
          <Campo id={`${formId}-cidade`} rotulo="Cidade" placeholder="São Paulo" {...texto('city')} />
          <div className="campo">
            <label htmlFor={`${formId}-estado`}>Estado</label>
            <select id={`${formId}-estado`} className="entrada" {...texto('state')}>
              <option value="">Não informado</option>
              {ESTADOS.map(([uf, nome]) => (
                <option key={uf} value={uf}>
                  {nome}
                </option>
              ))}
            </select>
          </div>
        </fieldset>
        <fieldset disabled={ocupado}>
          <legend>Contrato</legend>
          <Campo id={`${formId}-inicio`} rotulo="Início do contrato" type="date" {...texto('contractStart')} />
          <Campo id={`${formId}-fim`} rotulo="Fim do contrato" type="date" {...texto('contractEnd')} />
          <Campo id={`${formId}-renovacao`} rotulo="Renovação" type="date" {...texto('renewalDate')} />
          <div className="campo empresa-observacoes">
            <label htmlFor={`${formId}-observacoes`}>Observações</label>
            <textarea id={`${formId}-observacoes`} className="entrada" rows={3} {...texto('notes')} />
          </div>
        </fieldset>
      </form>
    </Dialogo>
  );
}
