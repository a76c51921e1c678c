// The chat in which the person plays the customer; the full playground and the wizard's last step show it.
import { useEffect, useRef, useState } from 'react';
import { acaoDoEnter, dicaDoEnter, enviaComATecla, sistemaApple } from '../../conversa/teclado';
import { chavesDePreferencia } from '../../lib/preferencias';
import { usePreferencia } from '../../lib/usePreferencia';
import { useMensagensDoTeste, type MensagemDoTeste } from './api';
import { marcaDaEtapa } from './estadoDoFluxo';
import type { Playground } from './usePlayground';
import './playground.css';

function Linha({ m, marca }: { m: MensagemDoTeste; marca: string | null }) {
  if (m.senderType === 'system') {
    return <li className="playground-sistema">{m.messageType === 'nota_interna' ? `Anotação para a equipe: ${m.content}` : m.content}</li>;
  }
  const doAgente = m.senderType === 'agent';
  return (
    <li className={doAgente ? 'playground-agente' : 'playground-cliente'}>
      <span className="sr-only">{doAgente ? 'Agente: ' : 'Você: '}</span>
      <p className="playground-balao">{m.content}</p>
      {doAgente && marca && <p className="playground-marca">{marca}</p>}
    </li>
  );
}

export function ChatDoTeste({ agenteId, p }: { agenteId: string; p: Playground }) {
  const mensagens = useMensagensDoTeste(agenteId, p.conversationId);
  const [texto, setTexto] = useState('');
  const [preferencia] = usePreferencia(chavesDePreferencia.acaoDoEnter);
  const acao = acaoDoEnter(preferencia);
  const apple = sistemaApple();
  const fim = useRef<HTMLDivElement>(null);
  const itens = p.conversationId ? (mensagens.data ?? []) : [];

  useEffect(() => {
    fim.current?.scrollIntoView?.({ block: 'end' });
  }, [itens.length, p.esperando]);

  const enviar = () => {
    if (p.enviar(texto)) setTexto('');
  };

  return (
    <section className="playground-chat" aria-label="Conversa de teste">
      <div className="playground-chat-topo">
        <p className="playground-nota">Converse com o agente como se fosse um cliente.</p>
        <button type="button" className="botao botao-secundario botao-pequeno" onClick={p.novaConversa}>
          Nova conversa
        </button>
      </div>
      <div className="playground-mensagens" role="log" aria-live="polite" aria-label="Mensagens do teste">
        <ol>
        {itens.length === 0 && <li className="playground-vazio">Envie a primeira mensagem para começar.</li>}
        {itens.map((m) => (
          <Linha key={m.id} m={m} marca={marcaDaEtapa(p.etapas.get(m.id))} />
        ))}
        {p.esperando && <li className="playground-digitando">Digitando...</li>}
        </ol>
        <div ref={fim} aria-hidden="true" />
      </div>
      {p.falha && (
        <p className="playground-falha" role="alert">
          {p.falha}
        </p>
      )}
      <form
        className="playground-caixa"
        onSubmit={(e) => {
          e.preventDefault();
          enviar();
        }}
      >
        <textarea
          aria-label="Mensagem"
          aria-describedby="playground-dica"
          placeholder="Digite uma mensagem..."
          rows={2}
          value={texto}
          onChange={(e) => setTexto(e.target.value)}
          onKeyDown={(e) => {
            if (!enviaComATecla({ key: e.key, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey, metaKey: e.metaKey, isComposing: e.nativeEvent.isComposing }, acao, apple)) return;
            e.preventDefault();
            enviar();
          }}
        />
        <button type="submit" className="botao botao-primario" disabled={!texto.trim() || !p.conversationId || p.esperando}>
          Enviar
        </button>
        <p id="playground-dica" className="playground-dica">
          {dicaDoEnter(acao, apple)}
        </p>
      </form>
    </section>
  );
}
