import { memo } from 'react';
import { Link } from 'react-router';
import type { Conversa, Etiqueta } from './api';
import { horaDaLista, previa, quemAtende } from './lista';
import { iniciais } from '../ui/iniciais';

const TEMPERATURA = { hot: 'Quente', warm: 'Morno', cold: 'Frio' } as const;

export function Avatar({ nome, grande = false }: { nome: string; grande?: boolean }) {
  return (
    <span className={`avatar-conversa${grande ? ' avatar-grande' : ''}`} aria-hidden="true">
      {iniciais(nome)}
      <svg className="marca-whatsapp" viewBox="0 0 16 16" width="14" height="14" focusable="false">
        <circle cx="8" cy="8" r="8" fill="#25d366" />
        <path d="M4.3 11.8l.5-1.8a3.9 3.9 0 1 1 1.4 1.3l-1.9.5Z" fill="none" stroke="#fff" strokeWidth="1.1" strokeLinejoin="round" />
      </svg>
    </span>
  );
}

interface Props {
  conversa: Conversa;
  etiquetas: ReadonlyMap<string, Etiqueta>;
  href: string;
  atual: boolean;
  detalhes: boolean;
  selecionando: boolean;
  selecionada: boolean;
  aoAlternar: (id: string) => void;
}

function Conteudo({ conversa: c, etiquetas, detalhes }: Pick<Props, 'conversa' | 'etiquetas' | 'detalhes'>) {
  const tags = c.labelIds.flatMap((id) => etiquetas.get(id) ?? []);
  return (
    <>
      <Avatar nome={c.contact.name} />
      <span className="linha-corpo">
        <span className="linha-topo">
          {c.pinned && (
            <span className="linha-fixada" title="Fixada">
              <svg viewBox="0 0 24 24" width="12" height="12" aria-hidden="true" focusable="false">
                <path d="M9 4h6l-1 6 3 3v2H7v-2l3-3-1-6ZM12 15v6" fill="none" stroke="currentColor" strokeWidth="2" strokeLinejoin="round" />
              </svg>
              <span className="sr-only">Fixada</span>
            </span>
          )}
          <span className="linha-nome">{c.contact.name}</span>
          <span className="linha-hora">{horaDaLista(c.lastMessageAt)}</span>
        </span>
        <span className="linha-tags">
          {tags.slice(0, 3).map((t) => (
            <span key={t.id} className="etiqueta" style={t.color ? { ['--cor-etiqueta' as string]: t.color } : undefined}>
              {t.name}
            </span>
          ))}
          {tags.length > 3 && <span className="etiqueta etiqueta-mais">+{tags.length - 3}</span>}
        </span>
        <span className="linha-meio">
          <span className={`linha-previa${c.unreadCount > 0 ? ' nao-lida' : ''}`}>{previa(c)}</span>
          {c.unreadCount > 0 && (
            <span className="linha-nao-lidas">
              <span aria-hidden="true">{c.unreadCount > 99 ? '99+' : c.unreadCount}</span>
              <span className="sr-only">{c.unreadCount === 1 ? '1 mensagem não lida' : `${c.unreadCount} mensagens não lidas`}</span>
            </span>
          )}
        </span>
        <span className="linha-base">
          <span className={`linha-quem${c.status === 'closed' ? ' concluida' : ''}`}>{quemAtende(c)}</span>
          {detalhes && c.leadTemperature && <span className={`chip-temperatura temp-${c.leadTemperature}`}>{TEMPERATURA[c.leadTemperature]}</span>}
        </span>
      </span>
    </>
  );
}

/** One conversation in the list: a link, or a check in selection mode. */
export const LinhaDaConversa = memo(function LinhaDaConversa(p: Props) {
  const conteudo = <Conteudo conversa={p.conversa} etiquetas={p.etiquetas} detalhes={p.detalhes} />;
  if (p.selecionando) {
    return (
      <button
        type="button"
        className={`linha-conversa${p.selecionada ? ' selecionada' : ''}`}
        role="checkbox"
        aria-checked={p.selecionada}
        onClick={() => p.aoAlternar(p.conversa.id)}
      >
        <span className="linha-check" aria-hidden="true" />
        {conteudo}
      </button>
    );
  }
  return (
    <Link to={p.href} className={`linha-conversa${p.atual ? ' atual' : ''}`} aria-current={p.atual ? 'page' : undefined}>
      {conteudo}
    </Link>
  );
});
