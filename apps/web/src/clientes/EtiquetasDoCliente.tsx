// "Etiquetas": the customer's tags as removable chips and a chooser of the company's customer tags.
import { useState } from 'react';
import { Button, Dialog, DialogTrigger, Popover, SearchField, Input, Label } from 'react-aria-components';
import { fraseDoServidor } from '../api/erros';
import { mostrarToast } from '../ui/toasts';
import { useEtiquetasDisponiveis, useEtiquetasDoCliente, useMudarEtiqueta } from './api';
import { ChipDeEtiqueta } from './Pecas';

const semAcento = (t: string) => t.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();

export function EtiquetasDoCliente({ id }: { id: string }) {
  const { data: doCliente = [] } = useEtiquetasDoCliente(id);
  const { data: disponiveis = [] } = useEtiquetasDisponiveis();
  const mudar = useMudarEtiqueta(id);
  const [aberto, definirAberto] = useState(false);
  const [busca, definirBusca] = useState('');
  const tem = new Set(doCliente.map((e) => e.id));
  const t = semAcento(busca.trim());
  const opcoes = disponiveis.filter((e) => !tem.has(e.id) && (!t || semAcento(e.nome).includes(t) || semAcento(e.descricao ?? '').includes(t)));
  const alterar = (etiquetaId: string, aplicar: boolean) =>
    mudar.mutate(
      { etiquetaId, aplicar },
      { onError: (erro) => mostrarToast({ tom: 'erro', titulo: 'Não foi possível alterar a etiqueta.', texto: fraseDoServidor(erro, '') || undefined }) },
    );
  return (
    <section className="painel-secao" aria-label="Etiquetas">
      <h3>Etiquetas</h3>
      <div className="etiquetas-do-cliente">
        {doCliente.length ? (
          doCliente.map((e) => (
            <ChipDeEtiqueta key={e.id} etiqueta={e}>
              <button type="button" className="chip-remover" aria-label={`Remover etiqueta ${e.nome}`} onClick={() => alterar(e.id, false)}>
                ×
              </button>
            </ChipDeEtiqueta>
          ))
        ) : (
          <p className="painel-vazio">Nenhuma tag adicionada</p>
        )}
      </div>
      <DialogTrigger isOpen={aberto} onOpenChange={(a) => (definirAberto(a), definirBusca(''))}>
        <Button className="botao botao-secundario botao-pequeno">Adicionar etiqueta ao cliente</Button>
        <Popover className="clientes-menu" placement="bottom start">
          <Dialog className="escolha-de-etiqueta" aria-label="Escolher etiqueta">
            <SearchField value={busca} onChange={definirBusca} aria-label="Buscar etiqueta">
              <Label className="sr-only">Buscar etiqueta</Label>
              <Input className="entrada" placeholder="Buscar etiqueta" />
            </SearchField>
            {!disponiveis.length ? (
              <p className="painel-vazio">Nenhuma etiqueta de cliente ativa. A gestão cria em Central Corporativa › Etiquetas.</p>
            ) : !opcoes.length ? (
              <p className="painel-vazio">Nada para adicionar.</p>
            ) : (
              <ul className="contexto-lista">
                {opcoes.map((e) => (
                  <li key={e.id}>
                    <button
                      type="button"
                      className="clientes-menu-item"
                      onClick={() => {
                        alterar(e.id, true);
                        definirAberto(false);
                      }}
                    >
                      <ChipDeEtiqueta etiqueta={{ ...e, arquivada: false }} />
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </Dialog>
        </Popover>
      </DialogTrigger>
    </section>
  );
}
