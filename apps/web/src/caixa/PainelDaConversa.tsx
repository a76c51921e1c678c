import { Link } from 'react-router';
import type { Conversa } from '../conversas/api';
import { quemAtende, telefoneLegivel } from '../conversas/lista';
import { TelaDaConversa } from '../conversa/TelaDaConversa';
import { FaixaDoAgente } from '../conversa/complementos';
import { BlocoDaConversa } from '../perdas/Blocos';
import { EtiquetasDaConversa } from './EtiquetasDaConversa';

const STATUS = { waiting: 'Aguardando atendimento', in_progress: 'Em atendimento', closed: 'Concluída' } as const;
const TEMPERATURA = { hot: 'Quente', warm: 'Morno', cold: 'Frio' } as const;
const dataLonga = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: 'long', year: 'numeric' });

interface Props {
  conversa: Conversa | undefined;
  carregando: boolean;
  voltar: boolean;
  /** The customer's pane beside it: open or collapsed, from the header. */
  contexto?: { aberto: boolean; alternar: () => void };
}

/** The open conversation's pane: its chat screen, or why there is none. */
export function PainelDaConversa({ conversa: c, carregando, voltar, contexto }: Props) {
  if (!c) {
    return (
      <section className="painel-conversa painel-centro" aria-live="polite">
        {carregando ? (
          <p className="painel-carregando" role="status">
            <span className="girando" aria-hidden="true" />
            Carregando conversa…
          </p>
        ) : (
          <div className="painel-vazio">
            <h2 className="painel-vazio-titulo">Conversa não encontrada</h2>
            <p>Ela pode ter sido excluída ou você não tem mais acesso.</p>
            <Link to="/onboarding/app/inbox" className="botao botao-secundario">
              Voltar para as conversas
            </Link>
          </div>
        )}
      </section>
    );
  }
  return (
    <TelaDaConversa
      key={c.id}
      conversa={c}
      voltar={voltar}
      contexto={contexto}
      faixas={c.agente ? <FaixaDoAgente conversa={c} /> : undefined}
    />
  );
}

/** The customer's context beside the conversation. */
export function ContextoDoCliente({ conversa: c }: { conversa: Conversa }) {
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
      <EtiquetasDaConversa conversa={c} />
      <BlocoDaConversa conversationId={c.id} />
    </div>
  );
}
