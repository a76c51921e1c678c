import { useState } from 'react';
import { dentroDoShell } from '../desktop/adaptador';
import { chavesDePreferencia } from '../lib/preferencias';
import { usePreferencia } from '../lib/usePreferencia';
import { preferenciaDeNotificacao, type Permissao, type PreferenciaDeNotificacao } from './regras';
import { permissaoAtual, testarNotificacao } from './sistema';
import { idDoSom, ouvirSom, somLigado, SONS, type IdDoSom } from '../ui/sons';
import './avisos.css';

const OPCOES: [PreferenciaDeNotificacao, string][] = [
  ['background', 'Somente em segundo plano'],
  ['always', 'Sempre'],
  ['never', 'Nunca'],
];

const PERMISSOES: Record<Permissao, string> = {
  granted: 'Permitidas',
  denied: 'Bloqueadas',
  default: 'Ainda não decidido',
  indisponivel: 'Indisponíveis neste navegador',
};

function Permissao({ permissao }: { permissao: Permissao }) {
  const onde = dentroDoShell() ? 'do sistema' : 'do navegador';
  return (
    <p className="preferencia-nota">
      Notificações {onde}: <strong>{PERMISSOES[permissao]}</strong>
    </p>
  );
}

/** "Notificações" of the preferences screen: when to notify, the test, and the reminder sound. */
export function SecaoDeNotificacoes() {
  const [valor, setValor] = usePreferencia(chavesDePreferencia.notificacoes);
  const [som, setSom] = usePreferencia(chavesDePreferencia.som);
  const [escolhido, setEscolhido] = usePreferencia(chavesDePreferencia.somDeNotificacao);
  const [permissao, setPermissao] = useState(permissaoAtual);
  const [resultado, setResultado] = useState<string | null>(null);
  const [testando, setTestando] = useState(false);
  const [somFalhou, setSomFalhou] = useState(false);
  const preferencia = preferenciaDeNotificacao(valor);
  const ligado = somLigado(som);

  const testar = async () => {
    setTestando(true);
    setResultado(await testarNotificacao());
    setPermissao(permissaoAtual());
    setTestando(false);
  };
  const ouvir = async (id: IdDoSom) => setSomFalhou(!(await ouvirSom(id)));

  return (
    <section className="preferencias-secao cartao" aria-labelledby="secao-notificacoes">
      <h2 id="secao-notificacoes">Notificações</h2>
      <fieldset className="preferencia">
        <legend className="rotulo">Exibir notificações</legend>
        <p className="preferencia-nota" id="nota-exibir">
          Defina quando os lembretes da agenda avisam pelo sistema.
        </p>
        <div className="preferencia-opcoes">
          {OPCOES.map(([id, rotulo]) => (
            <label key={id} className="preferencia-opcao">
              <input type="radio" name="exibir-notificacoes" value={id} checked={preferencia === id} onChange={() => setValor(id)} aria-describedby="nota-exibir" />
              {rotulo}
            </label>
          ))}
        </div>
      </fieldset>

      <div className="preferencia">
        <Permissao permissao={permissao} />
        <button type="button" className="botao botao-secundario" disabled={testando} onClick={() => void testar()}>
          {testando && <span className="girando" aria-hidden="true" />}
          Testar notificação
        </button>
        <p className="preferencia-nota" role="status">
          {resultado}
        </p>
      </div>

      <div className="preferencia">
        <label className="preferencia-interruptor">
          <input type="checkbox" role="switch" checked={ligado} onChange={(e) => setSom(e.target.checked ? null : 'off')} aria-describedby="nota-som" />
          Som dos lembretes
        </label>
        <p className="preferencia-nota" id="nota-som">
          É o único som da plataforma hoje: mensagens enviadas e recebidas não tocam nada.
          {!dentroDoShell() && ' No navegador, o som começa depois do seu primeiro clique ou tecla na página.'}
        </p>
      </div>

      <fieldset className="preferencia" disabled={!ligado}>
        <legend className="rotulo">Som</legend>
        <div className="preferencia-opcoes">
          {(Object.keys(SONS) as IdDoSom[]).map((id) => (
            <div key={id} className="preferencia-som">
              <label className="preferencia-opcao">
                <input type="radio" name="som-de-notificacao" value={id} checked={idDoSom(escolhido) === id} onChange={() => setEscolhido(id)} />
                {SONS[id].rotulo}
              </label>
              <button type="button" className="botao botao-texto" aria-label={`Ouvir ${SONS[id].rotulo}`} onClick={() => void ouvir(id)}>
                Ouvir
              </button>
            </div>
          ))}
        </div>
        {somFalhou && (
          <p className="mensagem mensagem-aviso" role="alert">
            Este navegador não reproduziu o som. Verifique o volume e as permissões de áudio do site.
          </p>
        )}
      </fieldset>
    </section>
  );
}
