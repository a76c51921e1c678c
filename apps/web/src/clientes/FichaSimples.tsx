// The customer's simple record, shown at "/onboarding/app/clientes/:customerId" while the CRM workspace is off.
import { Link, useParams } from 'react-router';
import { ApiError } from '../api/erros';
import { formatarDinheiro } from '../crm/dinheiro';
import { nomeDoCliente, useCliente, useConversasDoCliente, useLinhaDoTempo, useMemorias, useOportunidadesDoCliente } from './api';
import { DadosDoCliente } from './DadosDoCliente';
import { EtiquetasDoCliente } from './EtiquetasDoCliente';
import { FotoDoCliente, TelefoneDoCliente } from './Pecas';
import { useRelogioDaPagina } from './relogio';
import { rotuloDoCanal } from './textos';
import './clientes.css';

const LEADS = { hot: 'Hot lead', warm: 'Warm lead', cold: 'Cold lead' } as const;
const diaMesAno = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', year: 'numeric' });
const hora = new Intl.DateTimeFormat('pt-BR', { hour: '2-digit', minute: '2-digit' });
const diaMes = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit' });
const mesmoDia = (a: Date, b: Date) => a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();

/** The time of day for today (in the device's calendar), else day/month. */
export function quandoNaFicha(quando: string | null, agora: Date): string {
  const d = quando ? new Date(quando) : null;
  if (!d || Number.isNaN(d.getTime())) return '';
  return mesmoDia(d, agora) ? hora.format(d) : diaMes.format(d);
}

export function resumoDaIa(nome: string, temperatura: string | null, oportunidades: number): string {
  const base =
    temperatura === 'hot'
      ? `${nome} demonstra forte intenção de compra e está pronta(o) para avançar.`
      : temperatura === 'warm'
        ? `${nome} está engajada(o), mas ainda avaliando a decisão.`
        : `${nome} está em estágio inicial, sem sinais fortes de urgência ainda.`;
  return oportunidades ? `${base} Há ${oportunidades} oportunidade${oportunidades > 1 ? 's' : ''} em andamento.` : base;
}

const confianca = (c: number | null): [string, number] => (c !== null && c >= 0.75 ? ['High confidence', 3] : c !== null && c >= 0.5 ? ['Medium confidence', 2] : ['Low confidence', 1]);
const reais = (v: number | null) => (v === null ? '—' : formatarDinheiro({ centavos: Math.round(v * 100), moeda: 'BRL' }));

export function FichaSimples() {
  const { customerId = '' } = useParams();
  const { data: c, isPending, error } = useCliente(customerId);
  const memorias = useMemorias(customerId);
  const oportunidades = useOportunidadesDoCliente(customerId);
  const conversas = useConversasDoCliente(customerId);
  const linha = useLinhaDoTempo(customerId);
  const agora = useRelogioDaPagina();
  const voltar = (
    <Link to="/onboarding/app/clientes" className="ficha-voltar">
      ← Voltar para Clientes
    </Link>
  );
  if (isPending)
    return (
      <div className="ficha-simples">
        {voltar}
        <p role="status">Carregando cliente...</p>
      </div>
    );
  if (!c) {
    const ausente = error instanceof ApiError && (error.status === 403 || error.status === 404);
    return (
      <div className="ficha-simples">
        {voltar}
        <p role="alert">{ausente ? 'Cliente não encontrado.' : 'Não foi possível carregar o cliente.'}</p>
      </div>
    );
  }
  const nome = nomeDoCliente(c);
  const criado = c.createdAt ? new Date(c.createdAt) : null;
  return (
    <div className="ficha-simples">
      {voltar}
      <header className="ficha-topo">
        <FotoDoCliente cliente={c} grande />
        <div>
          <h1>
            {nome} <span className="marca-ia">AI-tracked</span>
          </h1>
          <p className="painel-canais">
            {c.channels.map(rotuloDoCanal).join(' · ')}
            {criado && !Number.isNaN(criado.getTime()) && ` · Cliente desde ${diaMesAno.format(criado)}`}
            {c.leadTemperature && ` · ${LEADS[c.leadTemperature]}`}
          </p>
          <p>
            <TelefoneDoCliente cliente={c} />
          </p>
        </div>
      </header>
      <div className="ficha-colunas">
        <div className="ficha-coluna">
          <section className="painel-secao" aria-label="Resumo da IA">
            <h2>Resumo da IA</h2>
            <p>{resumoDaIa(nome, c.leadTemperature, oportunidades.data?.length ?? 0)}</p>
          </section>
          <section className="painel-secao" aria-label="Memórias">
            <h2>Memórias</h2>
            {memorias.isPending ? (
              <p className="painel-vazio">Carregando memórias...</p>
            ) : memorias.isError ? (
              <p className="painel-erro">Não foi possível carregar as memórias.</p>
            ) : memorias.data.length ? (
              memorias.data.map((m) => (
                <article key={m.id} className="ficha-cartao">
                  <h3>MEMORY</h3>
                  <p className="painel-notas">{m.content}</p>
                  <span className="painel-quando">{quandoNaFicha(m.createdAt, agora)}</span>
                </article>
              ))
            ) : (
              <p className="painel-vazio">Este cliente ainda não possui memórias registradas.</p>
            )}
          </section>
          <section className="painel-secao" aria-label="Oportunidades">
            <h2>Oportunidades</h2>
            {oportunidades.data?.length ? (
              oportunidades.data.map((o) => {
                const [rotulo, ticks] = confianca(o.confidence);
                return (
                  <article key={o.id} className="ficha-cartao">
                    <h3>OPPORTUNITY</h3>
                    <p>
                      <strong>{o.name}</strong> · {reais(o.estimatedValue)} · {o.stage}
                    </p>
                    {o.aiRead && <p className="painel-notas">{o.aiRead}</p>}
                    <span className="confianca" aria-label={rotulo}>
                      {[1, 2, 3].map((i) => (
                        <span key={i} className={i <= ticks ? 'tick cheio' : 'tick'} aria-hidden="true" />
                      ))}{' '}
                      {rotulo}
                    </span>
                  </article>
                );
              })
            ) : (
              <p className="painel-vazio">Nenhuma oportunidade aberta.</p>
            )}
          </section>
        </div>
        <div className="ficha-coluna">
          <section className="painel-secao" aria-label="Histórico de conversas">
            <h2>Histórico de conversas</h2>
            {conversas.data?.length ? (
              <ul className="contexto-lista">
                {conversas.data.map((k) => (
                  <li key={k.id}>
                    <Link to={`/onboarding/app/inbox/${encodeURIComponent(k.id)}`}>
                      {k.channel === 'whatsapp' && 'WhatsApp · '}Conversa {k.status === 'closed' ? 'encerrada' : 'em andamento'} · {quandoNaFicha(k.updatedAt, agora)}
                    </Link>
                  </li>
                ))}
              </ul>
            ) : (
              <p className="painel-vazio">Nenhuma conversa registrada ainda.</p>
            )}
          </section>
          <section className="painel-secao" aria-label="Linha do tempo">
            <h2>Linha do tempo</h2>
            {linha.isPending ? (
              <p className="painel-vazio">Carregando atividades...</p>
            ) : linha.isError ? (
              <p className="painel-erro">Não foi possível carregar a linha do tempo.</p>
            ) : linha.data.length ? (
              <ul className="contexto-lista">
                {linha.data.map((m) => (
                  <li key={m.id}>
                    {quandoNaFicha(m.occurredAt, agora)} · {m.title}
                    {m.type === 'opportunity' && m.value !== null && ` (${reais(m.value)})`}
                  </li>
                ))}
              </ul>
            ) : (
              <p className="painel-vazio">Nenhuma atividade registrada.</p>
            )}
          </section>
          <EtiquetasDoCliente id={c.id} />
          <DadosDoCliente key={c.id} id={c.id} />
        </div>
      </div>
    </div>
  );
}
