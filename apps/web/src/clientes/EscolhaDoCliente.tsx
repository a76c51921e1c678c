// The customer picker: a search over the platform's customers, by name or phone.
import { useDeferredValue, useState } from 'react';
import { Button, ComboBox, Input, Label, ListBox, ListBoxItem, Popover } from 'react-aria-components';
import { useBuscaDeClientes } from '../crm/api';
import './clientes.css';

export interface ClienteEscolhido {
  id: string;
  nome: string;
}

interface Props {
  rotulo: string;
  /** The name shown before anything is typed (the customer chosen already); it is not searched. */
  inicial?: string;
  /** Called with the customer picked, and with null as soon as the text no longer names one. */
  aoEscolher: (cliente: ClienteEscolhido | null) => void;
  className?: string;
}

const nomeDe = (c: { name?: string | null; phone?: string | null }) => c.name?.trim() || c.phone || 'Sem nome';

export function EscolhaDoCliente({ rotulo, inicial = '', aoEscolher, className }: Props) {
  const [termo, definirTermo] = useState(inicial);
  const adiado = useDeferredValue(termo);
  const busca = useBuscaDeClientes(adiado === inicial ? '' : adiado);
  const itens = (busca.data?.itens ?? []).map((c) => ({ id: c.id, nome: nomeDe(c), empresa: c.organization?.tradeName ?? '' }));
  const procurado = adiado.trim();
  const vazio = procurado.length < 2 || adiado === inicial ? 'Digite ao menos duas letras.' : busca.isPending ? 'Buscando…' : `Nenhum cliente com "${procurado}".`;
  return (
    <ComboBox
      className={className ? `combo campo ${className}` : 'combo campo'}
      items={itens}
      inputValue={termo}
      // The platform searched already, by name and phone.
      defaultFilter={() => true}
      onInputChange={(t) => {
        definirTermo(t);
        aoEscolher(null);
      }}
      onSelectionChange={(k) => {
        const escolhido = itens.find((c) => c.id === k);
        if (!escolhido) return;
        // Set first, so the box showing the chosen name is not taken for more typing.
        definirTermo(escolhido.nome);
        aoEscolher({ id: escolhido.id, nome: escolhido.nome });
      }}
      menuTrigger="input"
      // Open from the first keystroke: the answers arrive after typing stops, and the list must show them.
      allowsEmptyCollection
    >
      <Label className="rotulo">{rotulo}</Label>
      <div className="combo-linha">
        <Input className="entrada" placeholder="Buscar por nome ou telefone" />
        <Button className="botao botao-secundario" aria-label="Mostrar clientes">
          ▾
        </Button>
      </div>
      <Popover className="combo-lista">
        <ListBox renderEmptyState={() => <p className="combo-item">{vazio}</p>}>
          {(c: (typeof itens)[number]) => (
            <ListBoxItem id={c.id} textValue={c.nome} className="combo-item">
              {c.nome}
              {c.empresa && <span className="combo-extra"> · {c.empresa}</span>}
            </ListBoxItem>
          )}
        </ListBox>
      </Popover>
    </ComboBox>
  );
}
