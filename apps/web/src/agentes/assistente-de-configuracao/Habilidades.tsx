// Step 4, "Habilidades": the required automations, the custom ones and the selected one's details.
import { useId, useState } from 'react';
import { Link } from 'react-router';
import { ACOES_OFERECIDAS, gatilhoDaAutomacao, novaAutomacao, quantidadeDeRegras, rotuloDaAcao } from './automacoes';
import type { Automacao, Formulario } from './formulario';
import { LIMITES } from './validacao';

interface Props {
  regras: Automacao[];
  maxResponses: number;
  /** Whether the company shows its queue module, where the routing rules live. */
  filasVisiveis: boolean;
  mudar: (campos: Partial<Formulario>) => void;
}

function EscolhaDaAcao({ regra, rotulo, aoMudar }: { regra: Automacao; rotulo: string; aoMudar: (acao: string) => void }) {
  const oferecida = ACOES_OFERECIDAS.some(([a]) => a === regra.action);
  return (
    <select aria-label={rotulo} value={regra.action} onChange={(e) => aoMudar(e.target.value)}>
      {/* A stored action that is no longer offered is shown as it is until another is chosen. */}
      {!oferecida && <option value={regra.action}>{rotuloDaAcao(regra.action)}</option>}
      {ACOES_OFERECIDAS.map(([a, r]) => (
        <option key={a} value={a}>
          {r}
        </option>
      ))}
    </select>
  );
}

function DetalhesDaAcao({ regra, filasVisiveis }: { regra: Automacao | undefined; filasVisiveis: boolean }) {
  const id = useId();
  return (
    <aside className="assistente-exemplo assistente-detalhes" aria-labelledby={id}>
      <h3 id={id}>Detalhes da ação</h3>
      {regra && (
        <>
          <p>
            <strong>{rotuloDaAcao(regra.action)}</strong>
          </p>
          {regra.action === 'transfer_human' && (
            <>
              <p>O agente solicita a transferência para a equipe conforme as regras de atendimento.</p>
              <dl>
                <dt>Destino</dt>
                <dd>Definido pelo roteamento</dd>
              </dl>
              {filasVisiveis && <Link to="/onboarding/app/roteamento">Consultar roteamento →</Link>}
              <p className="assistente-nota">Quem recebe depende das regras de roteamento e da disponibilidade da equipe. Sem ninguém elegível, a conversa fica na fila.</p>
            </>
          )}
          {regra.action === 'end_chat' && <p>O agente encerra a conversa depois de confirmar que a solicitação foi resolvida.</p>}
        </>
      )}
      <p className="assistente-nota">As regras entram na orientação enviada ao agente. Ele as segue na conversa; não há um contador que interrompa o atendimento automaticamente.</p>
    </aside>
  );
}

export function Habilidades({ regras, maxResponses, filasVisiveis, mudar }: Props) {
  const id = useId();
  const [selecionadaId, setSelecionadaId] = useState<string | null>(null);
  const selecionada = regras.find((r) => r.id === selecionadaId) ?? regras[0];
  const obrigatorias = regras.filter((r) => r.required);
  const personalizadas = regras.filter((r) => !r.required);
  const trocar = (alvo: string, campos: Partial<Automacao>) => mudar({ rules: regras.map((r) => (r.id === alvo ? { ...r, ...campos } : r)) });
  const trocarAcao = (alvo: string, acao: string) => trocar(alvo, { action: acao, targetLabel: rotuloDaAcao(acao) });
  // Working in a row (its fields take the focus, by pointer or keyboard) shows that row's details.
  const selecionar = (r: Automacao) => ({ onFocus: () => setSelecionadaId(r.id), className: r.id === selecionada?.id ? 'selecionada' : undefined });

  return (
    <div className="assistente-habilidades">
      <div className="assistente-habilidades-listas">
        <section aria-labelledby={`${id}-obrigatorias`}>
          <h3 id={`${id}-obrigatorias`}>
            Automações obrigatórias <span className="chip">{quantidadeDeRegras(obrigatorias.length)}</span>
          </h3>
          <table className="assistente-tabela">
            <thead>
              <tr>
                <th scope="col">Quando acontecer</th>
                <th scope="col">Ação</th>
                <th scope="col">Tipo</th>
              </tr>
            </thead>
            <tbody>
              {obrigatorias.map((r) => {
                const g = gatilhoDaAutomacao(r, maxResponses);
                return (
                  <tr key={r.id} {...selecionar(r)}>
                    <td>
                      <div className="assistente-gatilho">
                        <strong>{g.nome}</strong>
                        {g.descricao && <span className="assistente-nota">{g.descricao}</span>}
                      </div>
                    </td>
                    <td>
                      <EscolhaDaAcao regra={r} rotulo={`Ação de ${g.nome}`} aoMudar={(a) => trocarAcao(r.id, a)} />
                    </td>
                    <td>
                      <span className="chip">Obrigatória</span>
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </section>

        <section aria-labelledby={`${id}-personalizadas`}>
          <h3 id={`${id}-personalizadas`}>Automações personalizadas</h3>
          {personalizadas.length === 0 ? (
            <div className="assistente-vazio">
              <p>
                <strong>Nenhuma automação adicional</strong>
              </p>
              <p className="assistente-nota">Você pode adicionar até {LIMITES.automacoes} automações personalizadas.</p>
            </div>
          ) : (
            <ul className="assistente-automacoes">
              {personalizadas.map((r) => (
                <li key={r.id} {...selecionar(r)}>
                  <div className="assistente-automacao-linha">
                    <input aria-label="Título da automação" placeholder="Título da automação…" value={r.title} onChange={(e) => trocar(r.id, { title: e.target.value })} />
                    <EscolhaDaAcao regra={r} rotulo={`Ação de ${r.title || 'Nova automação'}`} aoMudar={(a) => trocarAcao(r.id, a)} />
                    <button type="button" className="botao botao-texto botao-pequeno" aria-label={`Remover ${r.title || 'automação'}`} onClick={() => mudar({ rules: regras.filter((x) => x.id !== r.id) })}>
                      Remover
                    </button>
                  </div>
                  <label>
                    <span>
                      Quando esta regra vale <span className="chip">vai para o agente</span>
                    </span>
                    <textarea
                      rows={2}
                      value={r.objective ?? ''}
                      placeholder="Ex.: o cliente disser que achou caro ou pedir desconto"
                      aria-describedby={`${id}-${r.id}`}
                      onChange={(e) => trocar(r.id, { objective: e.target.value })}
                    />
                  </label>
                  <p id={`${id}-${r.id}`} className="assistente-nota">
                    Descreva a situação como você explicaria a um atendente novo. É esta frase que o agente lê para reconhecer o momento — o título acima serve só para você se achar nesta lista.
                  </p>
                </li>
              ))}
            </ul>
          )}
          <button
            type="button"
            className="botao botao-secundario"
            disabled={personalizadas.length >= LIMITES.automacoes}
            onClick={() => {
              const nova = novaAutomacao(Date.now());
              mudar({ rules: [...regras, nova] });
              setSelecionadaId(nova.id);
            }}
          >
            Adicionar automação
          </button>
        </section>
      </div>
      <DetalhesDaAcao regra={selecionada} filasVisiveis={filasVisiveis} />
    </div>
  );
}
