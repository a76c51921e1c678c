// "Testes guardados": keep this conversation's customer lines, and check the saved flow against them.
import { useState } from 'react';
import type { Agent } from '../api';
import { dataDaExecucao } from '../regras';
import { useMensagensDoTeste } from './api';
import { LIMITE_DE_TESTES, apagarTeste, fraseDaComparacao, guardarTeste, repetirTeste, useTestesGuardados, type Comparacao, type ResultadoDeGuardar, type TesteGuardado } from './testesGuardados';

const AVISOS: Record<ResultadoDeGuardar, string> = {
  guardado: 'Teste guardado neste dispositivo.',
  cheio: `Já há ${LIMITE_DE_TESTES} testes guardados. Apague um para guardar outro.`,
  vazio: 'Envie ao menos uma mensagem antes de guardar o teste.',
  falhou: 'Não foi possível guardar o teste neste dispositivo.',
};

function rotulo(t: TesteGuardado) {
  const primeira = Array.from(t.mensagens[0] ?? '');
  const inicio = primeira.length > 40 ? `${primeira.slice(0, 40).join('')}…` : primeira.join('');
  const outras = t.mensagens.length - 1;
  return `“${inicio}”${outras > 0 ? ` e mais ${outras} ${outras === 1 ? 'mensagem' : 'mensagens'}` : ''}`;
}

export function TestesGuardados({ agente, conversationId }: { agente: Agent; conversationId: string | null }) {
  const testes = useTestesGuardados(agente.id);
  const mensagens = useMensagensDoTeste(agente.id, conversationId).data ?? [];
  const [aviso, setAviso] = useState<string | null>(null);
  const [resultados, setResultados] = useState<ReadonlyMap<string, Comparacao>>(new Map());
  const doCliente = conversationId ? mensagens.filter((m) => m.senderType !== 'agent' && m.senderType !== 'system').map((m) => m.content) : [];
  const garantido = agente.modoDoFluxo === 'garantido';

  const comoEsta = { fluxo: agente.flow, foraDoRoteiro: agente.foraDoRoteiro === 'pessoa' ? ('pessoa' as const) : ('tavix' as const) };

  const guardar = () => setAviso(AVISOS[guardarTeste(agente.id, { criadoEm: new Date().toISOString(), mensagens: doCliente, ...comoEsta })]);

  const repetir = () => {
    const agora = new Date();
    const feitos = new Map(testes.map((t) => [t.id, repetirTeste(t, comoEsta, agora)]));
    setResultados(feitos);
    const diferentes = [...feitos.values()].filter((r) => !r.igual).length;
    setAviso(
      `${feitos.size} ${feitos.size === 1 ? 'teste repetido' : 'testes repetidos'}: ${
        diferentes === 0 ? 'nenhum caminho mudou.' : `${diferentes} com o caminho diferente.`
      }`,
    );
  };

  return (
    <section className="playground-painel" aria-labelledby="pg-guardados">
      <h2 id="pg-guardados">Testes guardados{testes.length > 0 ? ` (${testes.length})` : ''}</h2>
      <p>Guarde as mensagens desta conversa para repeti-las depois de mudar o fluxo. Ficam só neste dispositivo, até {LIMITE_DE_TESTES} por agente.</p>
      <div className="playground-testes">
        <button type="button" className="botao botao-secundario botao-pequeno" disabled={doCliente.length === 0} onClick={guardar}>
          Guardar este teste
        </button>
        {garantido && (
          <button type="button" className="botao botao-secundario botao-pequeno" disabled={testes.length === 0} onClick={repetir}>
            Repetir testes guardados
          </button>
        )}
      </div>
      <p role="status">{aviso}</p>
      {!garantido && testes.length > 0 && <p className="playground-nota">A repetição compara os caminhos do modo garantido; este agente usa o fluxo como roteiro.</p>}
      {testes.length === 0 ? (
        <p>Nenhum teste guardado para este agente.</p>
      ) : (
        <ul className="playground-guardados">
          {testes.map((t) => {
            const r = resultados.get(t.id);
            return (
              <li key={t.id}>
                <div>
                  <strong>{rotulo(t)}</strong> <span className="playground-nota">{dataDaExecucao(t.criadoEm)}</span>
                  {r && <p className={r.igual ? undefined : 'playground-diferenca'}>{fraseDaComparacao(r)}</p>}
                </div>
                <button
                  type="button"
                  className="botao botao-texto botao-pequeno"
                  aria-label={`Apagar o teste ${rotulo(t)}`}
                  onClick={() => {
                    apagarTeste(agente.id, t.id);
                    setAviso(null);
                  }}
                >
                  Apagar
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
