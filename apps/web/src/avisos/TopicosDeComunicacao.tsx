import { Link } from 'react-router';
import { useTituloDaTela } from '../rotas/anuncio';
import { useSalvarTopicos, useTopicos, type Topicos } from './api';
import './avisos.css';

const TOPICOS: [keyof Topicos, string][] = [
  ['features', 'Novidades'],
  ['updates', 'Atualizações'],
  ['fixes', 'Correções'],
  ['announcements', 'Comunicados'],
];

/** "/settings/notifications": which of the platform's communications reach this person. */
export default function TopicosDeComunicacao() {
  useTituloDaTela('Notificações');
  const topicos = useTopicos();
  const salvar = useSalvarTopicos();
  const atuais = topicos.data;
  return (
    <main className="pagina-estreita">
      <Link to="/onboarding/app/painel" className="botao botao-texto">
        ← Voltar ao app
      </Link>
      <section className="preferencias-secao cartao" aria-labelledby="titulo-topicos">
        <h1 id="titulo-topicos">Notificações</h1>
        {topicos.isPending && <p role="status">Carregando…</p>}
        {topicos.isError && !atuais && (
          <div role="alert">
            <p>Não foi possível carregar</p>
            <button type="button" className="botao botao-secundario" onClick={() => void topicos.refetch()}>
              Tentar novamente
            </button>
          </div>
        )}
        {atuais && (
          <fieldset className="preferencia">
            <legend className="rotulo">Comunicações da plataforma</legend>
            {TOPICOS.map(([campo, rotulo]) => (
              <label key={campo} className="preferencia-interruptor">
                <input
                  type="checkbox"
                  role="switch"
                  checked={atuais[campo]}
                  disabled={salvar.isPending}
                  onChange={(e) => salvar.mutate({ ...atuais, [campo]: e.target.checked })}
                />
                {rotulo}
              </label>
            ))}
            <label className="preferencia-interruptor">
              <input type="checkbox" role="switch" checked disabled aria-describedby="nota-criticos" />
              Alertas críticos do sistema
            </label>
            <p className="preferencia-nota" id="nota-criticos">
              Incidentes e avisos críticos são sempre entregues para sua segurança e não podem ser desativados.
            </p>
          </fieldset>
        )}
        {salvar.isError && (
          <div className="mensagem mensagem-perigo" role="alert">
            <strong>Não foi possível salvar</strong> Tente novamente em instantes.
          </div>
        )}
      </section>
    </main>
  );
}
