// "Conversas" of the preferences screen: what Enter does in the composer and the history's spacing.
import { chavesDePreferencia } from '../lib/preferencias';
import { usePreferencia } from '../lib/usePreferencia';
import { acaoDoEnter, dicaDoEnter, sistemaApple, type AcaoDoEnter } from './teclado';

const ESPACAMENTOS = [
  ['spaced', 'Espaçadas'],
  ['compact', 'Compactas'],
] as const;

export function SecaoDeConversas() {
  const [enter, setEnter] = usePreferencia(chavesDePreferencia.acaoDoEnter);
  const [espacamento, setEspacamento] = usePreferencia(chavesDePreferencia.espacamento);
  const acao = acaoDoEnter(enter);
  const apple = sistemaApple();
  const opcoesDoEnter: [AcaoDoEnter, string][] = [
    ['send', 'Enter envia a mensagem'],
    ['newline', `Enter quebra a linha; ${apple ? '⌘' : 'Ctrl'} + Enter envia`],
  ];
  return (
    <section className="preferencias-secao cartao" aria-labelledby="secao-conversas">
      <h2 id="secao-conversas">Conversas</h2>
      <fieldset className="preferencia">
        <legend className="rotulo">Tecla Enter no campo de mensagem</legend>
        <div className="preferencia-opcoes">
          {opcoesDoEnter.map(([id, rotulo]) => (
            <label key={id} className="preferencia-opcao">
              <input type="radio" name="acao-do-enter" value={id} checked={acao === id} onChange={() => setEnter(id)} aria-describedby="nota-enter" />
              {rotulo}
            </label>
          ))}
        </div>
        <p className="preferencia-nota" id="nota-enter">
          {dicaDoEnter(acao, apple)}
        </p>
      </fieldset>
      <fieldset className="preferencia">
        <legend className="rotulo">Espaço entre as mensagens</legend>
        <div className="preferencia-opcoes">
          {ESPACAMENTOS.map(([id, rotulo]) => (
            <label key={id} className="preferencia-opcao">
              <input type="radio" name="espacamento-das-mensagens" value={id} checked={(espacamento === 'compact' ? 'compact' : 'spaced') === id} onChange={() => setEspacamento(id)} />
              {rotulo}
            </label>
          ))}
        </div>
      </fieldset>
    </section>
  );
}
