import { memo, useEffect, useRef } from 'react';
import { useButton, useDrag } from 'react-aria';
import { Button, Header, Menu, MenuItem, MenuSection, MenuTrigger, Popover } from 'react-aria-components';
import { arrasto } from './atualizacoes';
import { formatarDinheiro } from './dinheiro';
import type { Etapa, ResumoDaOportunidade } from './esquemas';
import { textoDoPrazo } from './prazos';
import { acimaDaMedia, plural, primeiroNome } from './regras';
import type { CartaoNoTeclado } from './teclado';

/** The drag's payload: the deal's id under the board's own type. */
export const TIPO_DO_CARTAO = 'application/x-vorlane-oportunidade';

interface Props {
  o: ResumoDaOportunidade;
  etapa: Etapa;
  mediaDias: number | null;
  /** Open stages the card may go to by its menu; empty when it may not move. */
  destinos: readonly Etapa[];
  movel: boolean;
  agora: number;
  aoAbrir: (id: string) => void;
  aoMover: (id: string, etapa: Etapa) => void;
  /** Lifted by the keyboard and waiting for its column. */
  levantado: boolean;
  /** A key on the card's button; true when the board took it. */
  aoTecla: (tecla: string, cartao: CartaoNoTeclado) => boolean;
  /** Focus left the card's button: a keyboard lift ends there. */
  aoSair: (id: string) => void;
}

const cliente = (o: ResumoDaOportunidade) => o.organization?.tradeName || o.organization?.legalName || o.customer?.name || 'Cliente';

export const Cartao = memo(function Cartao({ o, etapa, mediaDias, destinos, movel, agora, aoAbrir, aoMover, levantado, aoTecla, aoSair }: Props) {
  const { dragProps, dragButtonProps, isDragging } = useDrag({
    getItems: () => [{ [TIPO_DO_CARTAO]: o.id, 'text/plain': o.name }],
    getAllowedDropOperations: () => ['move'],
    hasDragButton: true,
    isDisabled: !movel,
  });
  // The card leaves its column on drop, so an unmount ends the drag as well as the drag's end does.
  useEffect(() => {
    if (!isDragging) return;
    arrasto.comecou();
    return arrasto.terminou;
  }, [isDragging]);
  const alca = useRef<HTMLButtonElement>(null);
  const { buttonProps } = useButton({ ...dragButtonProps, 'aria-label': `Arrastar ${o.name}`, isDisabled: !movel }, alca);
  // A button clicks on Space's release: a Space the board took must not open the drawer as well.
  const espacoTomado = useRef(false);

  const aberta = etapa.kind === 'open';
  const dono = primeiroNome(o.owner?.name);
  const passou = acimaDaMedia(o.diasNaEtapa, mediaDias);
  const emRisco = aberta && o.diasSemInteracao !== null && o.diasSemInteracao >= 14;
  const selos = (
    [
      [o.atrasada, 'Atrasada', 'chip-perigo'],
      [o.atividadeVencida, 'Vencida', 'chip-aviso'],
      [aberta && o.semAtividade, 'Sem atividade', ''],
      [o.source === 'zumra', 'Zumra', ''],
      [emRisco, 'Risco', 'chip-perigo'],
    ] as const
  ).flatMap(([ligado, texto, tom]) => (ligado ? [[texto, tom] as const] : []));
  return (
    <article {...dragProps} className="crm-cartao" data-arrastando={isDragging || levantado || undefined} data-id={o.id}>
      <div className="crm-cartao-topo">
        <span className="crm-cartao-cliente">{cliente(o)}</span>
        {movel && (
          <button {...buttonProps} ref={alca} className="crm-alca" type="button">
            <span aria-hidden="true">⠿</span>
          </button>
        )}
        <MenuTrigger>
          <Button className="crm-cartao-menu" aria-label={`Ações de ${o.name}`}>
            <span aria-hidden="true">⋯</span>
          </Button>
          <Popover className="menu-flutuante" placement="bottom end">
            <Menu
              className="menu-lista"
              onAction={(chave) => {
                const destino = destinos.find((d) => d.id === chave);
                if (destino) aoMover(o.id, destino);
                else aoAbrir(o.id);
              }}
            >
              {destinos.length > 0 && (
                <MenuSection>
                  <Header className="menu-titulo">Mover para</Header>
                  {destinos.map((d) => (
                    <MenuItem key={d.id} id={d.id} className="menu-item">
                      {d.name}
                    </MenuItem>
                  ))}
                </MenuSection>
              )}
              {movel ? (
                <MenuItem id="__fechar" className="menu-item">
                  Ganhar ou perder…
                </MenuItem>
              ) : (
                <MenuItem id="__abrir" className="menu-item">
                  Abrir
                </MenuItem>
              )}
            </Menu>
          </Popover>
        </MenuTrigger>
      </div>
      <button
        type="button"
        className="crm-cartao-nome"
        aria-keyshortcuts={movel ? 'Space' : undefined}
        onClick={() => aoAbrir(o.id)}
        onKeyDown={(e) => {
          if (!aoTecla(e.key, { id: o.id, nome: o.name, etapa, movel })) return;
          e.preventDefault();
          if (e.key === ' ') espacoTomado.current = true;
        }}
        onKeyUp={(e) => {
          if (e.key !== ' ' || !espacoTomado.current) return;
          espacoTomado.current = false;
          e.preventDefault();
        }}
        onBlur={() => aoSair(o.id)}
      >
        {o.name}
      </button>
      <div className="crm-cartao-linha">
        <strong>{o.valor ? formatarDinheiro(o.valor) : '—'}</strong>
        {dono && <span>{dono}</span>}
      </div>
      <div className="crm-cartao-linha crm-cartao-fraco">
        <span className={passou ? 'crm-aviso' : undefined} title={mediaDias ? `Média da empresa nesta etapa: ${Math.round(mediaDias)}` : undefined}>
          {plural(o.diasNaEtapa, 'dia', 'dias')} na etapa{passou && ` (média ${Math.round(mediaDias ?? 0)})`}
        </span>
        <span>{etapa.kind === 'won' ? 'Fechado' : o.proximaAtividade ? textoDoPrazo(o.proximaAtividade.dueAt, agora) : ''}</span>
      </div>
      {selos.length > 0 && (
        <ul className="crm-selos" aria-label="Sinais">
          {selos.map(([texto, tom]) => (
            <li key={texto} className={`chip ${tom}`}>
              {texto}
            </li>
          ))}
        </ul>
      )}
    </article>
  );
});
