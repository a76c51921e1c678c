// The rows of the attendance list, virtualised: each a row named by the customer's display name.
import { useVirtualizer } from '@tanstack/react-virtual';
import { useRef, useState } from 'react';
import { Button, Menu, MenuItem, MenuTrigger, Popover } from 'react-aria-components';
import { useNavigate } from 'react-router';
import { nomeDoCliente, ultimoContatoDe, type Cliente } from './api';
import { ChipDeEtiqueta, FotoDoCliente } from './Pecas';
import { useRelogioDaPagina } from './relogio';
import { dataEHora, rotuloDaTemperatura, rotuloDoCanal, textoDoUltimoContato } from './textos';

const ALTURA = { normal: 64, compacta: 84 };

interface Props {
  clientes: readonly Cliente[];
  selecionado: string | null;
  compacta: boolean;
  /** In selection mode, the ticked ids; null outside it. */
  marcados: ReadonlySet<string> | null;
  aoMarcar: (id: string) => void;
  aoEscolher: (id: string) => void;
  aoEditar: (c: Cliente) => void;
  aoBloquear: (c: Cliente) => void;
  aoExcluir: (c: Cliente) => void;
}

export function LinhasDeClientes({ clientes, selecionado, compacta, marcados, ...acoes }: Props) {
  const rolagem = useRef<HTMLDivElement>(null);
  const agora = useRelogioDaPagina();
  const altura = compacta ? ALTURA.compacta : ALTURA.normal;
  // eslint-disable-next-line react-hooks/incompatible-library -- the virtualiser re-renders the rows itself
  const virtual = useVirtualizer({
    count: clientes.length,
    getScrollElement: () => rolagem.current,
    estimateSize: () => altura,
    getItemKey: (i) => clientes[i]!.id,
    overscan: 8,
    initialRect: { width: 800, height: 720 },
  });
  return (
    <div ref={rolagem} className="clientes-rolagem">
      <div role="table" aria-label="Clientes" aria-rowcount={clientes.length + 1} className={`clientes-tabela${compacta ? ' compacta' : ''}`}>
        {!compacta && (
          <div role="row" className="clientes-cabecalho" aria-rowindex={1}>
            {['Cliente', 'Canal', 'Temperatura', 'Último contato', 'Ações'].map((t) => (
              <span role="columnheader" key={t}>
                {t}
              </span>
            ))}
          </div>
        )}
        <div role="rowgroup" style={{ height: virtual.getTotalSize(), position: 'relative' }}>
          {virtual.getVirtualItems().map((v) => {
            const c = clientes[v.index]!;
            return (
              <Linha key={v.key} cliente={c} atual={c.id === selecionado} marcado={marcados ? marcados.has(c.id) : null} agora={agora} indice={v.index + 2} topo={v.start} altura={altura} {...acoes} />
            );
          })}
        </div>
      </div>
    </div>
  );
}

interface PropsDaLinha extends Omit<Props, 'clientes' | 'selecionado' | 'compacta' | 'marcados'> {
  cliente: Cliente;
  atual: boolean;
  marcado: boolean | null;
  agora: Date;
  indice: number;
  topo: number;
  altura: number;
}

function Linha({ cliente: c, atual, marcado, agora, indice, topo, altura, aoEscolher, aoMarcar, ...acoes }: PropsDaLinha) {
  const nome = nomeDoCliente(c);
  const [primeiro, ...outros] = c.channels;
  const ultimo = ultimoContatoDe(c);
  const data = ultimo ? new Date(ultimo) : null;
  return (
    <div
      role="row"
      aria-label={nome}
      aria-rowindex={indice}
      aria-selected={atual}
      tabIndex={0}
      className={`cliente-linha${atual ? ' atual' : ''}`}
      style={{ transform: `translateY(${topo}px)`, height: altura }}
      onClick={(e) => {
        // The row menu's button and its popover (a portal, outside the row) choose nothing.
        const alvo = e.target as HTMLElement;
        if (e.currentTarget.contains(alvo) && !alvo.closest('button, input')) aoEscolher(c.id);
      }}
      onKeyDown={(e) => {
        if ((e.key === 'Enter' || e.key === ' ') && e.target === e.currentTarget) {
          e.preventDefault();
          aoEscolher(c.id);
        }
      }}
    >
      <span role="cell" className="celula-cliente">
        {marcado !== null && <input type="checkbox" aria-label={`Selecionar ${nome}`} checked={marcado} onChange={() => aoMarcar(c.id)} />}
        <FotoDoCliente cliente={c} />
        <span className="cliente-nome-e-tags">
          <span className="cliente-nome">{nome}</span>
          <span className="cliente-marcas">
            {c.etiquetas.slice(0, 3).map((e) => (
              <ChipDeEtiqueta key={e.id} etiqueta={e} />
            ))}
            {c.etiquetas.length > 3 && <span className="chip-mais">+{c.etiquetas.length - 3}</span>}
            {c.isVip && <span className="marca-vip">VIP</span>}
            {c.metadata.blocked && <span className="marca-bloqueado">BLOQUEADO</span>}
          </span>
        </span>
      </span>
      <span role="cell" title={c.channels.map(rotuloDoCanal).join(', ') || undefined}>
        {primeiro ? `${rotuloDoCanal(primeiro)}${outros.length ? ` +${outros.length}` : ''}` : 'Sem canal'}
      </span>
      <span role="cell">{rotuloDaTemperatura(c.leadTemperature)}</span>
      <span role="cell" title={data && !Number.isNaN(data.getTime()) ? dataEHora.format(data) : undefined}>
        {textoDoUltimoContato(ultimo, agora)}
      </span>
      <span role="cell">
        <MenuDaLinha cliente={c} nome={nome} {...acoes} />
      </span>
    </div>
  );
}

function MenuDaLinha({ cliente: c, nome, aoEditar, aoBloquear, aoExcluir }: { cliente: Cliente; nome: string } & Pick<Props, 'aoEditar' | 'aoBloquear' | 'aoExcluir'>) {
  const navegar = useNavigate();
  const [confirmando, definirConfirmando] = useState(false);
  const conversa = c.conversations[0];
  return (
    <MenuTrigger onOpenChange={(aberto) => !aberto && definirConfirmando(false)}>
      <Button className="clientes-botao-icone" aria-label={`Ações de ${nome}`}>
        ⋯
      </Button>
      <Popover className="clientes-menu" placement="bottom end">
        <Menu className="clientes-menu-lista">
          <MenuItem className="clientes-menu-item" isDisabled={!conversa} onAction={() => conversa && navegar(`/onboarding/app/inbox/${encodeURIComponent(conversa.id)}`)}>
            Abrir conversa
          </MenuItem>
          <MenuItem className="clientes-menu-item" onAction={() => aoEditar(c)}>
            Editar contato
          </MenuItem>
          <MenuItem className="clientes-menu-item" onAction={() => aoBloquear(c)}>
            {c.metadata.blocked ? 'Desbloquear contato' : 'Bloquear contato'}
          </MenuItem>
          <MenuItem
            className="clientes-menu-item perigo"
            shouldCloseOnSelect={confirmando}
            onAction={() => (confirmando ? aoExcluir(c) : definirConfirmando(true))}
          >
            {confirmando ? 'Confirmar exclusão' : 'Excluir contato'}
          </MenuItem>
        </Menu>
      </Popover>
    </MenuTrigger>
  );
}
