// One message of the history: every outside text rendered as text; links only for http(s), through the adapter's rule.
import type { ComponentProps } from 'react';
import { Button, Menu, MenuItem, MenuSection, MenuTrigger, Popover, Header } from 'react-aria-components';
import type { Mensagem } from '../conversas/api';
import { REACOES, type Local } from './locais';
import { detalhesDa, propria, reenviavel } from './mensagem';
import { MidiaDaMensagem } from './MidiaDaMensagem';
import { partesDoTexto } from './texto';

const hora = new Intl.DateTimeFormat('pt-BR', { hour: '2-digit', minute: '2-digit' });

/** What the virtualised history puts on each row: its index, its measuring ref, its place in the list. */
export type AtributosDaLinha = Pick<ComponentProps<'li'>, 'ref' | 'aria-posinset' | 'aria-setsize'> & { 'data-index': number };

function TextoComLinks({ texto }: { texto: string }) {
  return (
    <>
      {partesDoTexto(texto).map((p, i) =>
        p.tipo === 'link' ? (
          <a key={i} href={p.href} target="_blank" rel="noopener noreferrer">
            {p.valor}
          </a>
        ) : (
          p.valor
        ),
      )}
    </>
  );
}

const ENTREGA = { sending: 'Enviando', sent: 'Enviada', delivered: 'Entregue', read: 'Lida', failed: 'Não enviada' } as const;

function Entrega({ m }: { m: Mensagem }) {
  const marca = m.deliveryStatus === 'sending' ? '🕓' : m.deliveryStatus === 'sent' ? '✓' : m.deliveryStatus === 'failed' ? '⚠' : '✓✓';
  return (
    <span className={`bolha-entrega entrega-${m.deliveryStatus}`} title={ENTREGA[m.deliveryStatus]}>
      <span aria-hidden="true">{marca}</span>
      <span className="sr-only">{ENTREGA[m.deliveryStatus]}</span>
    </span>
  );
}

interface Props {
  linha?: AtributosDaLinha;
  m: Mensagem;
  local: Local | undefined;
  nomeDaEmpresa: string;
  pessoaId: string;
  destacada: boolean;
  podeResponder: boolean;
  aoReenviar: (m: Mensagem) => void;
  aoAgir: (m: Mensagem, acao: string) => void;
}

export function Bolha({ linha, m, local, nomeDaEmpresa, pessoaId, destacada, podeResponder, aoReenviar, aoAgir }: Props) {
  const d = detalhesDa(m);
  if (m.sender === 'system')
    return (
      <li className="historico-sistema" data-mensagem={m.id} {...linha}>
        <span className="chip">{m.content}</span>
      </li>
    );
  const saida = m.sender !== 'customer';
  const apagada = local?.apagada === 'todos';
  const classes = ['bolha', saida ? 'bolha-saida' : 'bolha-entrada', d.notaInterna && 'bolha-nota', destacada && 'bolha-destacada'].filter(Boolean).join(' ');
  const quem = d.notaInterna ? null : m.sender === 'ai' ? 'IA · Vendedor Virtual' : saida ? (d.autor?.nome ?? nomeDaEmpresa) : null;
  const instante = Date.parse(m.timestamp);
  const podeReenviar = podeResponder && !local?.reenviada && reenviavel(m);
  const minha = propria(m, pessoaId);
  return (
    <li className={classes} data-mensagem={m.id} {...linha}>
      {d.notaInterna && (
        <span className="bolha-rotulo">
          Nota interna · {d.notaInterna.autorNome}
        </span>
      )}
      {quem && <span className="bolha-autor">{quem}</span>}
      {local?.citacao && (
        <blockquote className="bolha-citacao">
          <span className="bolha-autor">{local.citacao.autor}</span>
          {local.citacao.conteudo}
        </blockquote>
      )}
      {apagada ? (
        <p className="bolha-apagada">Esta mensagem foi apagada</p>
      ) : (
        <>
          {d.media && <MidiaDaMensagem messageId={m.id} midia={d.media} />}
          {d.formulario && <span className="bolha-rotulo">Formulário · {d.formulario.titulo}</span>}
          {m.content && (
            <p className="bolha-texto">
              <TextoComLinks texto={m.content} />
            </p>
          )}
        </>
      )}
      <span className="bolha-rodape">
        {local?.reacao && (
          <span className="bolha-reacao" title="Somente neste dispositivo">
            {local.reacao}
          </span>
        )}
        {(apagada || local?.citacao || local?.reacao) && <span className="bolha-local">Somente neste dispositivo</span>}
        {Number.isFinite(instante) && <time dateTime={m.timestamp}>{hora.format(instante)}</time>}
        {saida && !d.notaInterna && !podeReenviar && <Entrega m={m} />}
      </span>
      {podeReenviar && (
        <button type="button" className="bolha-falha" onClick={() => aoReenviar(m)}>
          Não enviada. Tentar de novo
        </button>
      )}
      {!apagada && !m.pendente && (
        <MenuTrigger>
          <Button className="bolha-acoes" aria-label="Ações da mensagem">
            <span aria-hidden="true">⋯</span>
          </Button>
          <Popover className="menu-popover" placement="bottom end">
            <Menu className="menu-lista" onAction={(acao) => aoAgir(m, String(acao))}>
              <MenuSection>
                <Header className="menu-secao">Somente neste dispositivo</Header>
                {REACOES.map((r) => (
                  <MenuItem key={r} id={`reacao:${r}`} className="menu-item" textValue={`Reagir com ${r}`}>
                    {r} {local?.reacao === r ? 'Remover reação' : 'Reagir'}
                  </MenuItem>
                ))}
                {podeResponder && (
                  <MenuItem id="responder" className="menu-item">
                    Responder citando
                  </MenuItem>
                )}
                {minha && (
                  <MenuItem id="apagar-mim" className="menu-item">
                    Apagar para mim
                  </MenuItem>
                )}
                {minha && m.deliveryStatus !== 'read' && (
                  <MenuItem id="apagar-todos" className="menu-item">
                    Apagar para todos neste dispositivo (o cliente continua vendo)
                  </MenuItem>
                )}
              </MenuSection>
            </Menu>
          </Popover>
        </MenuTrigger>
      )}
    </li>
  );
}
