// The 360 record's dialogs: "Editar cliente no CRM" and transfer or assume.
import { useId, useState, type FormEvent } from 'react';
import { Button, ComboBox, Input, Label, ListBox, ListBoxItem, Popover } from 'react-aria-components';
import { usePessoas } from '../../crm/api';
import { useCrm } from '../../crm/contexto';
import { pode, textoDoErro } from '../../crm/regras';
import { Dialogo, RodapeDeConfirmacao } from '../../ui/Dialogo';
import { mostrarToast } from '../../ui/toasts';
import { useEmpresasClientes } from '../api';
import { SITUACOES_NO_CRM } from '../textos';
import { useAtualizarNoCrm, type ResumoDoCrm } from './api';
import { mudancaDaEdicao, type CamposNoCrm } from './edicao';

const NENHUMA = '';
const nomeDaEmpresa = (o: { tradeName: string | null; legalName: string | null }) => o.tradeName || o.legalName || 'Sem nome';

interface Props {
  id: string;
  nome: string;
  vip: boolean;
  resumo: ResumoDoCrm;
  aoFechar: () => void;
}

/** The company is chosen by search; the one linked now is always offered, so saving never unlinks it by accident. */
function EscolhaDaEmpresa({ atual, valor, aoMudar }: { atual: ResumoDoCrm['cliente']['organization']; valor: string | null; aoMudar: (id: string | null, nome: string) => void }) {
  const [termo, definirTermo] = useState(atual ? nomeDaEmpresa(atual) : 'Nenhuma');
  const [digitando, definirDigitando] = useState(false);
  const busca = useEmpresasClientes(digitando ? termo.trim() : '');
  const achadas = (busca.data?.itens ?? []).map((o) => ({ id: o.id, nome: nomeDaEmpresa(o) }));
  const opcoes = [
    { id: NENHUMA, nome: 'Nenhuma' },
    ...(atual ? [{ id: atual.id, nome: nomeDaEmpresa(atual) }] : []),
    ...achadas.filter((o) => o.id !== atual?.id),
  ];
  return (
    <ComboBox
      className="combo campo"
      items={opcoes}
      selectedKey={valor ?? NENHUMA}
      inputValue={termo}
      // The platform searched already; "Nenhuma" and the linked company stay offered whatever is typed.
      defaultFilter={() => true}
      onInputChange={(t) => {
        definirTermo(t);
        definirDigitando(true);
      }}
      onSelectionChange={(k) => {
        if (k === null) return;
        const escolhida = opcoes.find((o) => o.id === k);
        definirTermo(escolhida?.nome ?? 'Nenhuma');
        definirDigitando(false);
        aoMudar(k === NENHUMA ? null : String(k), escolhida?.nome ?? '');
      }}
    >
      <Label className="rotulo">Empresa cliente</Label>
      <div className="combo-linha">
        <Input className="entrada" />
        <Button className="botao botao-secundario" aria-label="Mostrar empresas">
          ▾
        </Button>
      </div>
      <Popover className="combo-lista">
        <ListBox>{(o: { id: string; nome: string }) => <ListBoxItem id={o.id} textValue={o.nome} className="combo-item">{o.nome}</ListBoxItem>}</ListBox>
      </Popover>
    </ComboBox>
  );
}

export function DialogoDeEdicaoNoCrm({ id, vip, resumo, aoFechar }: Props) {
  const form = useId();
  const atualizar = useAtualizarNoCrm(id);
  const arquivado = resumo.cliente.crmStatus === 'archived';
  const antes: CamposNoCrm = { organizationId: resumo.cliente.organizationId, email: resumo.cliente.email ?? '', crmStatus: resumo.cliente.crmStatus, isVip: vip };
  const [campos, definir] = useState<CamposNoCrm>(antes);
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    atualizar.mutate(mudancaDaEdicao(antes, campos), {
      onSuccess: () => {
        mostrarToast({ tom: 'sucesso', titulo: 'Cliente atualizado.' });
        aoFechar();
      },
      onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível atualizar o cliente.') }),
    });
  };
  return (
    <Dialogo
      titulo="Editar cliente no CRM"
      aoCancelar={atualizar.isPending ? undefined : aoFechar}
      rodape={<RodapeDeConfirmacao rotulo="Salvar" rotuloOcupado="Salvando..." formulario={form} ocupado={atualizar.isPending} aoCancelar={aoFechar} />}
    >
      <form id={form} className="registro-formulario" onSubmit={enviar}>
        <EscolhaDaEmpresa atual={resumo.cliente.organization} valor={campos.organizationId} aoMudar={(organizationId) => definir((c) => ({ ...c, organizationId }))} />
        <label className="campo">
          <span className="rotulo">E-mail</span>
          <input className="entrada" type="email" value={campos.email} onChange={(e) => definir((c) => ({ ...c, email: e.target.value }))} />
        </label>
        <label className="campo">
          <span className="rotulo">Status</span>
          <select className="entrada" value={campos.crmStatus ?? 'lead'} disabled={arquivado} onChange={(e) => definir((c) => ({ ...c, crmStatus: e.target.value }))}>
            {SITUACOES_NO_CRM.filter(([k]) => k !== 'archived' || arquivado).map(([k, r]) => (
              <option key={k} value={k}>
                {r}
              </option>
            ))}
          </select>
        </label>
        <label className="registro-caixa">
          <input type="checkbox" checked={campos.isVip} onChange={(e) => definir((c) => ({ ...c, isVip: e.target.checked }))} /> Cliente VIP
        </label>
        <p className="dialogo-nota">Nome, telefone e campos adicionais são editados na ficha (aba Resumo).</p>
      </form>
    </Dialogo>
  );
}

/** With `portfolio.transfer` any person; without it the signed-in person takes an unowned customer. */
export function DialogoDeResponsavel({ id, nome, resumo, aoFechar }: Props) {
  const ws = useCrm();
  const transfere = pode(ws.capacidades, 'portfolio.transfer');
  const pessoas = usePessoas(transfere);
  const atual = resumo.cliente.ownerUserId;
  const [escolhido, escolher] = useState(transfere ? (atual ?? '') : ws.eu.id);
  const atualizar = useAtualizarNoCrm(id);
  const assumir = !atual;
  const confirmar = () =>
    atualizar.mutate(
      { ownerUserId: escolhido },
      {
        onSuccess: () => {
          mostrarToast({ tom: 'sucesso', titulo: assumir ? 'Cliente assumido.' : 'Cliente transferido.' });
          aoFechar();
        },
        onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível mudar o responsável.') }),
      },
    );
  return (
    <Dialogo
      titulo={`${assumir ? 'Assumir' : 'Transferir'} ${nome}`}
      aoCancelar={atualizar.isPending ? undefined : aoFechar}
      rodape={
        <RodapeDeConfirmacao rotulo="Confirmar" rotuloOcupado="Confirmando..." ocupado={atualizar.isPending} desabilitado={!escolhido || escolhido === atual} aoConfirmar={confirmar} aoCancelar={aoFechar} />
      }
    >
      {transfere ? (
        <label className="campo">
          <span className="rotulo">Novo responsável</span>
          <select className="entrada" value={escolhido} onChange={(e) => escolher(e.target.value)}>
            <option value="">Escolha uma pessoa</option>
            {(pessoas.data ?? []).map((p) => (
              <option key={p.id} value={p.id}>
                {p.name}
              </option>
            ))}
          </select>
        </label>
      ) : (
        <p>Este cliente não tem responsável. Ao assumir, ele entra na sua carteira e a mudança fica registrada.</p>
      )}
      <p className="dialogo-nota">Para levar oportunidades, atividades e agenda junto, use CRM › Carteira › Transferir carteira.</p>
    </Dialogo>
  );
}
