// Step 2's "Opções avançadas" and, beside it, "Resumo da configuração".
import { useId } from 'react';
import { Button, Group, Input, Label, NumberField } from 'react-aria-components';
import type { Formulario } from './formulario';
import { LIMITES_DA_ENTREGA, resumoDaConfiguracao, rotuloDoTamanho, TAMANHOS_DAS_MENSAGENS, temperaturaDoControle, TIPOS_DE_AGENTE, variacao } from './opcoesAvancadas';

const INTEIRO = { maximumFractionDigits: 0, useGrouping: false };

type Campos = Pick<Formulario, 'agentTier' | 'replyWaitSeconds' | 'maxResponses' | 'messageLength' | 'temperature' | 'respondOnTransfer'>;

export function OpcoesAvancadas({ f, mudar }: { f: Campos; mudar: (campos: Partial<Formulario>) => void }) {
  const id = useId();
  const tamanho = Math.max(0, TAMANHOS_DAS_MENSAGENS.findIndex(([t]) => t === f.messageLength));
  const temperatura = f.temperature ?? 0.2;
  return (
    <div className="assistente-avancadas">
      <div className="assistente-avancadas-campos">
        <p>Configure os limites e a entrega das respostas.</p>
        <fieldset className="grupo-de-campos assistente-grupo" disabled aria-describedby={`${id}-tipo`}>
          <legend>Tipo de agente</legend>
          <div className="assistente-cartoes">
            {TIPOS_DE_AGENTE.map((t) => (
              <label key={t.id} className="assistente-cartao">
                <input type="radio" name={`${id}-tipo`} checked={(f.agentTier ?? 'expert') === t.id} readOnly />
                <strong>{t.rotulo}</strong>
                <span className="assistente-nota">{t.descricao}</span>
              </label>
            ))}
          </div>
          <p id={`${id}-tipo`} className="assistente-nota">
            <strong>Indisponível por enquanto: </strong>O tipo escolhido é guardado, e ainda não muda o modelo usado nas respostas.
          </p>
        </fieldset>

        <fieldset className="grupo-de-campos assistente-grupo">
          <legend>Entrega das respostas</legend>
          <div className="assistente-numeros-da-entrega">
            <label>
              Aguardar antes de responder
              <span className="assistente-com-unidade">
                <input type="number" value={f.replyWaitSeconds ?? 90} disabled readOnly aria-describedby={`${id}-espera`} />
                <span aria-hidden="true">seg</span>
              </span>
            </label>
            <NumberField
              className="assistente-numero"
              value={f.maxResponses ?? 50}
              minValue={LIMITES_DA_ENTREGA.respostasMin}
              maxValue={LIMITES_DA_ENTREGA.respostasMax}
              step={1}
              formatOptions={INTEIRO}
              aria-describedby={`${id}-limite`}
              // An emptied field keeps the last limit: a conversation always has one.
              onChange={(n) => !Number.isNaN(n) && mudar({ maxResponses: n })}
            >
              <Label>Limite de respostas</Label>
              <Group className="assistente-numero-grupo">
                <Button slot="decrement">−</Button>
                <Input />
                <Button slot="increment">+</Button>
              </Group>
            </NumberField>
          </div>
          <p id={`${id}-espera`} className="assistente-nota">
            <strong>Aguardar antes de responder está indisponível: </strong>A espera é guardada, e ainda não atrasa o envio.
          </p>
          <p id={`${id}-limite`} className="assistente-nota">
            <strong>Limite de respostas: </strong>Atingido o limite, o agente para de responder e a conversa segue para atendimento humano.
          </p>
        </fieldset>

        <div className="grupo-de-campos assistente-grupo">
          <label htmlFor={`${id}-tamanho`}>Tamanho das mensagens</label>
          <div className="assistente-deslizante">
            <span aria-hidden="true">Curtas</span>
            <input
              id={`${id}-tamanho`}
              type="range"
              min={0}
              max={TAMANHOS_DAS_MENSAGENS.length - 1}
              step={1}
              value={tamanho}
              aria-valuetext={rotuloDoTamanho(f.messageLength)}
              aria-describedby={`${id}-tamanho-nota`}
              onChange={(e) => mudar({ messageLength: TAMANHOS_DAS_MENSAGENS[Number(e.target.value)]![0] })}
            />
            <span aria-hidden="true">Longas</span>
          </div>
          <p id={`${id}-tamanho-nota`} className="assistente-nota">
            Vale: {rotuloDoTamanho(f.messageLength)}. Entra na orientação enviada ao modelo.
          </p>
        </div>

        <div className="grupo-de-campos assistente-grupo">
          <label htmlFor={`${id}-variacao`}>Variação das respostas</label>
          <div className="assistente-deslizante">
            <span aria-hidden="true">Mais objetiva</span>
            <input
              id={`${id}-variacao`}
              type="range"
              min={0}
              max={1}
              step={0.1}
              value={temperatura}
              aria-valuetext={variacao(temperatura)}
              aria-describedby={`${id}-variacao-nota`}
              onChange={(e) => mudar({ temperature: temperaturaDoControle(Number(e.target.value)) })}
            />
            <span aria-hidden="true">Mais variada</span>
          </div>
          <p id={`${id}-variacao-nota`} className="assistente-nota">
            Ajusta o estilo sem substituir a base de conhecimento. É aplicado nas respostas.
          </p>
        </div>

        <fieldset className="grupo-de-campos assistente-grupo">
          <legend>Mensagem de transferência</legend>
          <label className="assistente-opcao">
            <input type="checkbox" checked={f.respondOnTransfer === true} aria-describedby={`${id}-transferencia`} onChange={(e) => mudar({ respondOnTransfer: e.target.checked })} />
            Enviar uma mensagem antes de encaminhar à equipe.
          </label>
          <p id={`${id}-transferencia`} className="assistente-nota">
            Ligado, o agente avisa o cliente antes de passar a conversa para a equipe.
          </p>
        </fieldset>
      </div>

      <aside className="assistente-exemplo assistente-resumo" aria-labelledby={`${id}-resumo`}>
        <h3 id={`${id}-resumo`}>Resumo da configuração</h3>
        <dl>
          {resumoDaConfiguracao(f).map(([rotulo, valor]) => (
            <div key={rotulo}>
              <dt>{rotulo}</dt>
              <dd>{valor}</dd>
            </div>
          ))}
        </dl>
        <p className="assistente-nota">
          A espera e o limite ficam guardados na configuração do agente, e ainda não são aplicados pelo motor de respostas. O que já vale hoje é o tom, o ritmo, os emojis, o tamanho e a variação.
        </p>
      </aside>
    </div>
  );
}
