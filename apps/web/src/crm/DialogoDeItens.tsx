import { useId, useRef, useState } from 'react';
import { Campo } from '../ui/Campo';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { useProdutos, useSalvarItens } from './api';
import { formatarDinheiro } from './dinheiro';
import { BILLING, type Oportunidade } from './esquemas';
import { linhaDoItem, linhaNova, paraSalvar, totalDasLinhas, type Cobranca, type ErrosDaLinha, type Linha } from './itens';

const decimal = (n: number) => n.toLocaleString('pt-BR', { minimumFractionDigits: 2, maximumFractionDigits: 2, useGrouping: false });

/** "Itens da oportunidade": rows of product or free text, quantity, price, discount and billing. */
export function DialogoDeItens({ o, aoFechar }: { o: Oportunidade; aoFechar: () => void }) {
  const id = useId();
  const produtos = useProdutos();
  const salvar = useSalvarItens();
  const proxima = useRef(0);
  const [linhas, definirLinhas] = useState<Linha[]>(() => o.itensDetalhados.map(linhaDoItem));
  const [erros, definirErros] = useState<Record<string, ErrosDaLinha>>({});
  const [recalcular, definirRecalcular] = useState(true);
  const moeda = o.currency || 'BRL';

  const mudar = (chave: string, parte: Partial<Linha>) =>
    definirLinhas((ls) => ls.map((l) => (l.chave === chave ? { ...l, ...parte, tocada: true } : l)));
  const escolherProduto = (chave: string, productId: string) => {
    const p = produtos.data?.find((x) => x.id === productId);
    if (!p) return mudar(chave, { productId: null });
    mudar(chave, {
      productId: p.id,
      descricao: p.name,
      ...(typeof p.price === 'number' ? { unitario: decimal(p.price) } : {}),
      ...(p.billingType && p.billingType in BILLING ? { cobranca: p.billingType as Cobranca } : {}),
    });
  };
  const confirmar = () => {
    const r = paraSalvar(linhas);
    if ('erros' in r) return definirErros(r.erros);
    definirErros({});
    salvar.mutate({ id: o.id, itens: r.itens, recalcularValor: recalcular }, { onSuccess: aoFechar });
  };

  return (
    <Dialogo
      titulo="Itens da oportunidade"
      aoCancelar={aoFechar}
      rodape={<RodapeDeConfirmacao rotulo="Salvar itens" ocupado={salvar.isPending} aoCancelar={aoFechar} aoConfirmar={confirmar} />}
    >
      <div className="crm-itens">
        {linhas.map((l, n) => {
          const e = erros[l.chave] ?? {};
          const campo = (nome: keyof ErrosDaLinha) => `${id}-${n}-${nome}`;
          return (
            <fieldset key={l.chave} className="crm-item">
              <legend className="sr-only">Item {n + 1}</legend>
              <label className="campo">
                <span className="rotulo">Produto</span>
                <select className="entrada" value={l.productId ?? ''} onChange={(ev) => escolherProduto(l.chave, ev.target.value)}>
                  <option value="">Texto livre</option>
                  {(produtos.data ?? []).map((p) => (
                    <option key={p.id} value={p.id}>
                      {p.name}
                    </option>
                  ))}
                </select>
              </label>
              <Campo id={campo('descricao')} rotulo="Descrição" value={l.descricao} erro={e.descricao} onChange={(ev) => mudar(l.chave, { descricao: ev.target.value })} />
              <Campo id={campo('quantidade')} rotulo="Qtd" value={l.quantidade} erro={e.quantidade} inputMode="decimal" onChange={(ev) => mudar(l.chave, { quantidade: ev.target.value })} />
              <Campo id={campo('unitario')} rotulo="Unitário" value={l.unitario} erro={e.unitario} inputMode="decimal" onChange={(ev) => mudar(l.chave, { unitario: ev.target.value })} />
              <Campo id={campo('desconto')} rotulo="Desc. %" value={l.desconto} erro={e.desconto} inputMode="decimal" onChange={(ev) => mudar(l.chave, { desconto: ev.target.value })} />
              <label className="campo">
                <span className="rotulo">Cobrança</span>
                <select className="entrada" value={l.cobranca} onChange={(ev) => mudar(l.chave, { cobranca: ev.target.value as Cobranca })}>
                  {Object.entries(BILLING).map(([k, rotulo]) => (
                    <option key={k} value={k}>
                      {rotulo}
                    </option>
                  ))}
                </select>
              </label>
              <button type="button" className="botao botao-texto botao-pequeno" aria-label={`Remover o item ${n + 1}`} onClick={() => definirLinhas((ls) => ls.filter((x) => x.chave !== l.chave))}>
                Remover
              </button>
            </fieldset>
          );
        })}
        <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => definirLinhas((ls) => [...ls, linhaNova(`nova-${proxima.current++}`)])}>
          + Item
        </button>
        <p className="crm-total">Total: {formatarDinheiro({ centavos: totalDasLinhas(linhas), moeda })}</p>
        <label className="crm-interruptor">
          <input type="checkbox" role="switch" checked={recalcular} onChange={(ev) => definirRecalcular(ev.target.checked)} />
          Atualizar o valor da oportunidade com o total dos itens
        </label>
      </div>
    </Dialogo>
  );
}
