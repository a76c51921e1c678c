import { useId } from 'react';
import type { Conversa } from '../../conversas/api';
import { AcoesDeVendaDoTavix } from './AcoesDeVendaDoTavix';
import { AvaliacaoDoTavix } from './AvaliacaoDoTavix';
import { FundamentosDoTavix } from './FundamentosDoTavix';
import { SinaisDoTavix } from './SinaisDoTavix';
import { useBandaDoTavix } from './useBandaDoTavix';

interface Props {
  conversa: Conversa;
  /** What the composer holds now: inserting over it asks first. */
  textoDoComposer: string;
  /** Puts the suggestion into the composer and remembers it as the inserted suggestion. */
  aoInserir: (texto: string) => void;
}

/** The sales assistant's guidance above the composer of a conversation linked to an agent. */
export function BandaDoTavix({ conversa, textoDoComposer, aoInserir }: Props) {
  const agentId = conversa.agente?.id ?? null;
  if (!agentId) return null;
  return <Banda key={`${agentId}:${conversa.id}`} agentId={agentId} conversa={conversa} textoDoComposer={textoDoComposer} aoInserir={aoInserir} />;
}

function Banda({ agentId, conversa, textoDoComposer, aoInserir }: Props & { agentId: string }) {
  const id = useId();
  const {
    naoDisponivel,
    baixa,
    aberta,
    setAberta,
    confirmarSubstituir,
    setConfirmarSubstituir,
    avaliando,
    setAvaliando,
    vendendo,
    setVendendo,
    aviso,
    processando,
    orientacao,
    o,
    situacao,
    sugestao,
    inserir,
    pedirAlternativa,
    alternativa,
    dispensa,
  } = useBandaDoTavix(agentId, conversa, textoDoComposer, aoInserir);
  if (naoDisponivel) return null;

  const corpoId = `${id}-corpo`;
  const mostrarCorpo = !baixa || aberta;
  return (
    <section className="banda-tavix" aria-labelledby={`${id}-titulo`}>
      <div className="banda-tavix-topo">
        <h3 id={`${id}-titulo`} className="banda-tavix-titulo">
          <span className="banda-tavix-marca" aria-hidden="true">
            ✦
          </span>
          Tavix
        </h3>
        {situacao && (
          <span className={`chip banda-tavix-situacao${processando ? ' banda-tavix-analisando' : ''}`} role="status">
            {situacao}
          </span>
        )}
        {baixa && (
          <button type="button" className="botao-texto banda-tavix-alternar" aria-expanded={aberta} aria-controls={corpoId} onClick={() => setAberta(!aberta)}>
            {aberta ? 'Ocultar orientação do Tavix' : 'Mostrar orientação do Tavix'}
          </button>
        )}
      </div>
      {/* Folded, not unmounted: reasons ticked or a slot chosen below survive a low window. */}
      <div id={corpoId} className="banda-tavix-corpo" hidden={!mostrarCorpo}>
        {orientacao.isPending && !orientacao.isError && <p className="banda-tavix-nota">Carregando a orientação…</p>}
        {o && sugestao && <p className="banda-tavix-sugestao">{sugestao}</p>}
        {o && !sugestao && <p className="banda-tavix-nota">Sugestão dispensada. Peça outra quando quiser.</p>}
        {confirmarSubstituir && (
          <div className="banda-tavix-confirmacao" role="alertdialog" aria-labelledby={`${id}-confirmar`}>
            <p id={`${id}-confirmar`}>O campo de mensagem já tem texto.</p>
            <button type="button" className="botao botao-primario botao-pequeno" onClick={() => inserir(true)}>
              Substituir pelo rascunho
            </button>
            <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => setConfirmarSubstituir(false)}>
              Manter meu texto
            </button>
          </div>
        )}
        {aviso && (
          <p className="banda-tavix-aviso" role="alert">
            {aviso}
          </p>
        )}
        {o && (
          <div className="banda-tavix-acoes">
            {sugestao && (
              <button type="button" className="botao botao-primario botao-pequeno" onClick={() => inserir()}>
                Inserir rascunho
              </button>
            )}
            <button type="button" className="botao botao-secundario botao-pequeno" disabled={alternativa.isPending} onClick={pedirAlternativa}>
              {alternativa.isPending ? 'Pedindo outra…' : 'Solicitar alternativa'}
            </button>
            {sugestao && (
              <button type="button" className="botao-texto" aria-expanded={avaliando} onClick={() => setAvaliando(!avaliando)}>
                Não relevante
              </button>
            )}
            {sugestao && (
              <button type="button" className="botao-texto" disabled={dispensa.isPending} onClick={() => dispensa.mutate(o)}>
                Dispensar
              </button>
            )}
            <button type="button" className="botao-texto" aria-expanded={vendendo} aria-controls={`${id}-vendas`} onClick={() => setVendendo(!vendendo)}>
              Ações de venda
            </button>
          </div>
        )}
        {vendendo && (
          <div id={`${id}-vendas`}>
            <AcoesDeVendaDoTavix agentId={agentId} conversationId={conversa.id} />
          </div>
        )}
        {o && avaliando && (
          <AvaliacaoDoTavix agentId={agentId} conversationId={conversa.id} orientacaoId={o.id} aoConcluir={() => setAvaliando(false)} />
        )}
        {o && <FundamentosDoTavix orientacao={o} />}
        <SinaisDoTavix conversationId={conversa.id} />
      </div>
    </section>
  );
}
