// "/onboarding/app/crm/relacionamentos": one customer's whole history, chosen here or by the URL (`cliente`, `nome`).
import { useDeferredValue, useState } from 'react';
import { Button, ComboBox, Input, Label, ListBox, ListBoxItem, Popover } from 'react-aria-components';
import { Link, useSearchParams } from 'react-router';
import { LinhaDoTempo } from '../../clientes/registro-360/LinhaDoTempo';
import { NotaInterna } from '../../clientes/registro-360/AbasDoCrm';
import { DocumentosDoCliente } from '../../clientes/registro-360/Arquivos';
import { useBuscaDeClientes } from '../api';
import { useCrm } from '../contexto';
import { pode } from '../regras';
import '../../clientes/clientes.css';
import '../../clientes/registro-360/registro-360.css';
import './relacionamentos.css';

export default function Relacionamentos() {
  const ws = useCrm();
  const [busca, definirBusca] = useSearchParams();
  const cliente = busca.get('cliente')?.trim() || null;
  const nome = busca.get('nome')?.trim() ?? '';
  const edita = pode(ws.capacidades, 'customer.edit');
  const escolher = (id: string, rotulo: string) =>
    definirBusca((atual) => {
      const nova = new URLSearchParams(atual);
      nova.set('cliente', id);
      nova.set('nome', rotulo);
      return nova;
    });
  return (
    <div className="relacionamentos">
      <div className="relacionamentos-topo">
        <EscolhaDoCliente key={cliente ?? ''} nome={nome} aoEscolher={escolher} />
        {cliente && (
          <Link className="botao botao-secundario" to={`/onboarding/app/clientes/${encodeURIComponent(cliente)}`}>
            Abrir cliente 360
          </Link>
        )}
      </div>
      {cliente ? (
        <div className="relacionamentos-corpo">
          <LinhaDoTempo key={cliente} id={cliente} />
          <aside className="relacionamentos-lado">
            {edita && <NotaInterna key={cliente} id={cliente} />}
            <DocumentosDoCliente key={cliente} id={cliente} edita={edita} />
          </aside>
        </div>
      ) : (
        <div className="painel-secao relacionamentos-vazio">
          <h2>Escolha um cliente para ver a história completa.</h2>
          <p>Conversas, oportunidades, etapas, atividades, notas, documentos, memórias e automações — em ordem cronológica.</p>
        </div>
      )}
    </div>
  );
}

const rotuloDe = (c: { name?: string | null; phone?: string | null }) => c.name?.trim() || c.phone || 'Sem nome';

/** The customer is found by the platform's search; two characters before it is asked. */
function EscolhaDoCliente({ nome, aoEscolher }: { nome: string; aoEscolher: (id: string, nome: string) => void }) {
  const [termo, definirTermo] = useState(nome);
  const adiado = useDeferredValue(termo);
  const achados = useBuscaDeClientes(adiado === nome ? '' : adiado);
  const itens = (achados.data?.itens ?? []).map((c) => ({ id: c.id, rotulo: rotuloDe(c), extra: c.organization?.tradeName ?? '' }));
  return (
    <ComboBox
      className="registro-combo campo relacionamentos-cliente"
      items={itens}
      inputValue={termo}
      onInputChange={definirTermo}
      // The platform already searched by name and phone.
      defaultFilter={() => true}
      menuTrigger="input"
      // Open while the platform is still answering, so the answer shows in place.
      allowsEmptyCollection
      onSelectionChange={(k) => {
        const c = itens.find((i) => i.id === k);
        if (c) aoEscolher(c.id, c.rotulo);
      }}
    >
      <Label className="rotulo">Cliente</Label>
      <div className="registro-combo-linha">
        <Input className="entrada" placeholder="Nome ou telefone…" />
        <Button className="botao botao-secundario" aria-label="Mostrar clientes">
          ▾
        </Button>
      </div>
      <Popover className="registro-combo-lista">
        <ListBox renderEmptyState={() => <p className="registro-combo-item">{adiado.trim().length >= 2 && achados.data ? `Nenhum cliente com "${adiado.trim()}".` : 'Digite ao menos duas letras.'}</p>}>
          {(c: (typeof itens)[number]) => (
            <ListBoxItem id={c.id} textValue={c.rotulo} className="registro-combo-item">
              {c.rotulo}
              {c.extra && <span className="crm-fraco"> · {c.extra}</span>}
            </ListBoxItem>
          )}
        </ListBox>
      </Popover>
    </ComboBox>
  );
}
