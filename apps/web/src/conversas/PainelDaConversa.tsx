import { Link } from 'react-router';
import type { Conversa, Etiqueta } from './api';
import { Avatar } from './LinhaDaConversa';
import { horaDaLista, quemAtende, telefoneLegivel } from './lista';
import { useMensagens } from './useConversas';

const STATUS = { waiting: 'Aguardando atendimento', in_progress: 'Em atendimento', closed: 'Concluída' } as const;
const TEMPERATURA = { hot: 'Quente', warm: 'Morno', cold: 'Frio' } as const;
const dataLonga = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: 'long', year: 'numeric' });

function Telefone({ c }: { c: Conversa }) {
  if (c.contact.phoneVisibility === 'absent' || !c.contact.phone) return <span className="conversa-telefone">Sem telefone</span>;
  return (
    <span className="conversa-telefone" title={c.contact.phoneVisibility === 'masked' ? 'Número parcialmente oculto pela política da empresa' : undefined}>
      {telefoneLegivel(c.contact.phone)}
    </span>
  );
}

interface Props {
  conversa: Conversa | undefined;
  carregando: boolean;
  voltar: boolean;
  aoAbrirContexto?: () => void;
}

/** The open conversation: who it is, its state and its latest message. The full chat arrives with its own screen. */
export function PainelDaConversa({ conversa: c, carregando, voltar, aoAbrirContexto }: Props) {
  useMensagens(c?.id ?? null);
  if (!c) {
    return (
      <section className="painel-conversa painel-centro" aria-live="polite">
        {carregando ? (
          <span className="girando" role="status" aria-label="Carregando conversa" />
        ) : (
          <div className="painel-vazio">
            <h2 className="painel-vazio-titulo">Conversa não encontrada</h2>
            <p>Ela pode ter sido excluída ou não estar mais ao seu alcance.</p>
            <Link to="/onboarding/app/inbox" className="botao botao-secundario">
              Voltar para as conversas
            </Link>
          </div>
        )}
      </section>
    );
  }
  return (
    <section className="painel-conversa" aria-labelledby="conversa-nome">
      <header className="conversa-cabecalho">
        {voltar && (
          <Link to="/onboarding/app/inbox" className="botao-icone" aria-label="Voltar para a lista">
            <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
              <path d="M15 6l-6 6 6 6" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round" />
            </svg>
          </Link>
        )}
        <Avatar nome={c.contact.name} grande />
        <div className="conversa-identidade">
          <h2 id="conversa-nome" className="conversa-nome">
            {c.contact.name}
          </h2>
          <Telefone c={c} />
        </div>
        <span className={`chip chip-status status-${c.status}`}>{STATUS[c.status]}</span>
        {aoAbrirContexto && (
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={aoAbrirContexto}>
            Dados do cliente
          </button>
        )}
      </header>
      <div className="conversa-corpo">
        <p className="conversa-quem">{quemAtende(c)}</p>
        <div className="conversa-ultima cartao">
          <span className="sobrancelha">Última mensagem{c.lastMessageAt ? ` · ${horaDaLista(c.lastMessageAt)}` : ''}</span>
          <p>{c.lastMessagePreview || 'Sem mensagens ainda'}</p>
        </div>
        <p className="conversa-nota">O histórico completo e a resposta ao cliente ficam nesta área.</p>
      </div>
    </section>
  );
}

/** The customer's context beside the conversation. */
export function ContextoDoCliente({ conversa: c, etiquetas }: { conversa: Conversa; etiquetas: ReadonlyMap<string, Etiqueta> }) {
  const tags = c.labelIds.flatMap((id) => etiquetas.get(id) ?? []);
  const itens: [string, string][] = [
    ['Telefone', c.contact.phoneVisibility === 'absent' || !c.contact.phone ? 'Sem telefone' : telefoneLegivel(c.contact.phone)],
    ['Situação', STATUS[c.status]],
    ['Responsável', quemAtende(c)],
    ['Setor', c.setorNome ?? '—'],
    ['Temperatura', c.leadTemperature ? TEMPERATURA[c.leadTemperature] : '—'],
    ['Início', c.createdAt && !Number.isNaN(Date.parse(c.createdAt)) ? dataLonga.format(new Date(c.createdAt)) : '—'],
  ];
  return (
    <div className="contexto-cliente">
      <dl className="contexto-dados">
        {itens.map(([rotulo, valor]) => (
          <div key={rotulo}>
            <dt>{rotulo}</dt>
            <dd>{valor}</dd>
          </div>
        ))}
      </dl>
      <h3 className="contexto-subtitulo">Etiquetas</h3>
      {tags.length ? (
        <p className="contexto-tags">
          {tags.map((t) => (
            <span key={t.id} className="etiqueta" style={t.color ? { ['--cor-etiqueta' as string]: t.color } : undefined}>
              {t.name}
            </span>
          ))}
        </p>
      ) : (
        <p className="contexto-vazio">Nenhuma etiqueta aplicada.</p>
      )}
    </div>
  );
}
