// "Inteligência": the account summary on request, Zumra's pending signals about this customer and the
// memories kept about them. All of it is outside text, drawn as text.
import { Link } from 'react-router';
import { useMemoriasDoCliente, useResumoDaConta, useSinaisDoCliente } from './api';
import { Leitura } from './Leitura';

const quando = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', year: 'numeric' });
const data = (iso: string | null) => {
  const d = iso ? new Date(iso) : null;
  return d && !Number.isNaN(d.getTime()) ? quando.format(d) : null;
};

function ResumoDaConta({ id, nome }: { id: string; nome: string }) {
  const gerar = useResumoDaConta(id);
  const r = gerar.data;
  return (
    <section className="painel-secao" aria-label="Resumo da conta (Tavix)">
      <div className="registro-cabeca">
        <h2>Resumo da conta (Tavix)</h2>
        <button type="button" className="botao botao-primario" disabled={gerar.isPending} onClick={() => gerar.mutate()}>
          {gerar.isPending ? 'Gerando...' : 'Gerar'}
        </button>
      </div>
      {r ? (
        <div className="registro-conta">
          <p>{r.resumo}</p>
          {r.situacao.length > 0 && (
            <ul className="registro-situacao">
              {r.situacao.map((s, i) => (
                <li key={i}>• {s}</li>
              ))}
            </ul>
          )}
          <p>
            <strong>Objeção:</strong> {r.ultimaObjecao || 'sem registro'} · <strong>Próximo passo:</strong> {r.proximoPasso || 'sem registro'}
          </p>
        </div>
      ) : (
        <p className="registro-nota">{`Uma chamada ao modelo, sobre o que está registrado de ${nome}. Registrada na observabilidade.`}</p>
      )}
    </section>
  );
}

function Sinais({ id }: { id: string }) {
  const sinais = useSinaisDoCliente(id);
  return (
    <section className="painel-secao" aria-label="Zumra">
      <h2>Zumra</h2>
      <Leitura leitura={sinais} carregando="Carregando sinais..." falha="Não foi possível carregar os sinais comerciais." vazio="Nenhum sinal comercial pendente.">
        {(itens) => (
          <ul className="registro-entradas">
            {itens.map((s) => (
              <li key={s.movementId} className="registro-entrada ponto-aviso">
                <strong>{s.titulo}</strong>
                {s.resumo && <span>{s.resumo}</span>}
                <Link to="/onboarding/app/crm/inteligencia?aba=zumra">Decidir na Inteligência</Link>
              </li>
            ))}
          </ul>
        )}
      </Leitura>
    </section>
  );
}

function Memorias({ id }: { id: string }) {
  const memorias = useMemoriasDoCliente(id);
  return (
    <section className="painel-secao" aria-label="Memórias (DudadAzuvev)">
      <h2>Memórias (DudadAzuvev)</h2>
      <Leitura leitura={memorias} carregando="Carregando memórias..." falha="Não foi possível carregar as memórias." vazio="Nenhuma memória sobre este cliente.">
        {(itens) => (
          <ul className="registro-entradas">
            {itens.map((m, i) => (
              <li key={m.id || i} className="registro-entrada">
                <span>{m.content}</span>
                <span className="registro-nota">{[m.source, data(m.createdAt)].filter(Boolean).join(' · ')}</span>
              </li>
            ))}
          </ul>
        )}
      </Leitura>
    </section>
  );
}

export function InteligenciaDoCliente({ id, nome }: { id: string; nome: string }) {
  return (
    <div className="ficha-colunas registro-aba">
      <div className="ficha-coluna">
        <ResumoDaConta id={id} nome={nome} />
        <Sinais id={id} />
      </div>
      <div className="ficha-coluna">
        <Memorias id={id} />
      </div>
    </div>
  );
}
