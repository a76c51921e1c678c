// "Ficha do cliente": the chosen customer beside the list (or in a drawer), with the follow-up context,
import type { ReactNode } from 'react';
// tags, custom data and notes.
import { Link } from 'react-router';
import { Dica } from '../ui/Dica';
import { nomeDoCliente, ultimoContatoDe, useContextoDoCliente, type Cliente } from './api';
import { DadosDoCliente, type GuardaDoRascunho } from './DadosDoCliente';
import { EtiquetasDoCliente } from './EtiquetasDoCliente';
import { FotoDoCliente, TelefoneDoCliente } from './Pecas';
import { useRelogioDaPagina } from './relogio';
import { rotuloDaMidia, rotuloDoCanal, rotuloDoRemetente, textoDoUltimoContato } from './textos';

export function PainelDoCliente({ cliente: c, aoFechar, rascunho }: { cliente: Cliente; aoFechar: () => void; rascunho?: GuardaDoRascunho }) {
  const agora = useRelogioDaPagina();
  const conversa = c.conversations[0];
  const mensagem = conversa?.messages[0];
  const midia = rotuloDaMidia(mensagem?.messageType);
  const nome = nomeDoCliente(c);
  return (
    <div className="painel-do-cliente">
      <div className="painel-topo">
        <FotoDoCliente cliente={c} grande />
        <div>
          <h2 className="painel-nome">{nome}</h2>
          <p className="painel-canais">{c.channels.map(rotuloDoCanal).join(' · ') || 'Sem canal'}</p>
        </div>
        <button type="button" className="botao botao-secundario painel-fechar" onClick={aoFechar}>
          Fechar detalhes
        </button>
      </div>
      <div className="painel-acoes">
        {conversa ? (
          <Link className="botao botao-primario" to={`/onboarding/app/inbox/${encodeURIComponent(conversa.id)}`}>
            Abrir conversa
          </Link>
        ) : (
          <Dica texto="Este contato ainda não tem conversa aberta.">
            <button type="button" className="botao botao-primario" aria-disabled="true">
              Abrir conversa
            </button>
          </Dica>
        )}
        <Link className="botao botao-secundario" to={`/onboarding/app/clientes/${encodeURIComponent(c.id)}`}>
          Ficha completa
        </Link>
      </div>
      {!conversa && (
        <p className="painel-nota">Sem conversa para abrir. Uma conversa nasce quando este contato manda ou recebe a primeira mensagem — nada é criado por aqui.</p>
      )}
      <section className="painel-secao" aria-label="Contato">
        <h3>Contato</h3>
        <dl className="painel-fatos">
          <dt>Telefone</dt>
          <dd>
            <TelefoneDoCliente cliente={c} />
          </dd>
          <dt>{c.channels.length > 1 ? 'Canais' : 'Canal'}</dt>
          <dd>{c.channels.map(rotuloDoCanal).join(', ') || 'Sem canal'}</dd>
          <dt>Último contato</dt>
          <dd>{textoDoUltimoContato(ultimoContatoDe(c), agora)}</dd>
          {c.metadata.email && (
            <>
              <dt>E-mail</dt>
              <dd>{c.metadata.email}</dd>
            </>
          )}
        </dl>
      </section>
      <section className="painel-secao" aria-label="Última mensagem">
        <h3>Última mensagem</h3>
        {mensagem ? (
          <p className="painel-mensagem">
            <strong>
              {rotuloDoRemetente(mensagem.senderType)}
              {midia && ` · ${midia}`}
            </strong>{' '}
            {mensagem.content} <span className="painel-quando">{textoDoUltimoContato(mensagem.createdAt, agora)}</span>
          </p>
        ) : (
          <p className="painel-vazio">Nenhuma mensagem trocada com este contato.</p>
        )}
      </section>
      <Acompanhamento id={c.id} />
      <EtiquetasDoCliente id={c.id} />
      <DadosDoCliente key={c.id} id={c.id} guarda={rascunho} />
      {c.metadata.notes && (
        <section className="painel-secao" aria-label="Observações">
          <h3>Observações</h3>
          <p className="painel-notas">{c.metadata.notes}</p>
        </section>
      )}
    </div>
  );
}

const dataDaAgenda = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', hour: '2-digit', minute: '2-digit' });

function Bloco({ titulo, fonte, children }: { titulo: string; fonte: string | null; children: ReactNode }) {
  return (
    <div className="contexto-bloco">
      <h4>
        {titulo} {fonte && <span className="contexto-fonte">{fonte}</span>}
      </h4>
      {children}
    </div>
  );
}

function Acompanhamento({ id }: { id: string }) {
  const { data, isPending, isError } = useContextoDoCliente(id);
  const agora = useRelogioDaPagina();
  return (
    <section className="painel-secao" aria-label="Acompanhamento">
      <h3>Acompanhamento</h3>
      {isPending ? (
        <p className="painel-vazio">Carregando…</p>
      ) : isError ? (
        <p className="painel-erro">Não foi possível carregar o acompanhamento deste cliente.</p>
      ) : (
        <>
          <Bloco titulo="Próxima atividade" fonte={null}>
            {data.proximaAtividade ? (
              <Link to={`/onboarding/app/agenda?evento=${encodeURIComponent(data.proximaAtividade.id)}`}>
                {data.proximaAtividade.titulo}
                {data.proximaAtividade.dueAt && ` · ${dataDaAgenda.format(new Date(data.proximaAtividade.dueAt))}`}
              </Link>
            ) : (
              <p className="painel-vazio">Sem próxima atividade na sua Agenda.</p>
            )}
            {data.atividadesVencidas > 0 && (
              <p className="painel-aviso">
                {data.atividadesVencidas} {data.atividadesVencidas === 1 ? 'atividade vencida' : 'atividades vencidas'}
              </p>
            )}
          </Bloco>
          <Bloco titulo="Oportunidades abertas" fonte={data.oportunidades.fonte ?? 'CRM'}>
            {data.oportunidades.itens.length ? (
              <ul className="contexto-lista">
                {data.oportunidades.itens.map((o) => (
                  <li key={o.id}>
                    <Link to={`/onboarding/app/crm/oportunidades?abrir=${encodeURIComponent(o.id)}`}>
                      {o.nome}
                      {o.etapa && ` · ${o.etapa}`}
                      {o.valor && ` · ${o.valor}`}
                    </Link>
                  </li>
                ))}
              </ul>
            ) : (
              <p className="painel-vazio">Nenhuma oportunidade aberta.</p>
            )}
          </Bloco>
          {data.carteiras.itens.length > 0 && (
            <Bloco titulo="Carteiras" fonte={data.carteiras.fonte ?? 'carteiras que você alcança'}>
              <ul className="contexto-lista">
                {data.carteiras.itens.map((k) => (
                  <li key={k.id}>
                    <Link to={`/onboarding/app/carteiras/${encodeURIComponent(k.id)}`}>{k.nome}</Link>
                  </li>
                ))}
              </ul>
            </Bloco>
          )}
          <Bloco titulo="Conversas" fonte={data.conversas.fonte}>
            {data.conversas.itens.length ? (
              <ul className="contexto-lista">
                {data.conversas.itens.slice(0, 3).map((k) => (
                  <li key={k.id}>
                    <Link to={`/onboarding/app/inbox/${encodeURIComponent(k.id)}`}>
                      {k.channel === 'whatsapp' || !k.channel ? 'WhatsApp' : rotuloDoCanal(k.channel)} · {textoDoUltimoContato(k.updatedAt, agora)}
                    </Link>
                  </li>
                ))}
              </ul>
            ) : (
              <p className="painel-vazio">Nenhuma conversa deste cliente está disponível para você.</p>
            )}
          </Bloco>
        </>
      )}
    </section>
  );
}
