// The "Respostas rápidas" panel: the conversation's suggested replies, searchable and by scope.
import { useId, useState } from 'react';
import { useSugestoes, type RespostaRapida } from './api';

export type Escopo = 'todas' | 'empresa' | 'pessoal';
const ESCOPOS: [Escopo, string][] = [
  ['todas', 'Todas disponíveis'],
  ['empresa', 'Da empresa'],
  ['pessoal', 'Pessoais'],
];

const semAcento = (t: string) => t.normalize('NFD').replace(/\p{M}/gu, '').toLocaleLowerCase('pt-BR');

/** "/pra" looks at shortcuts only; anything else at shortcut, title and text, accents ignored. */
export function filtrarRespostas(respostas: RespostaRapida[], busca: string, escopo: Escopo): RespostaRapida[] {
  const termo = semAcento(busca.trim());
  return respostas.filter((r) => {
    if (escopo !== 'todas' && r.escopo !== escopo) return false;
    if (!termo) return true;
    if (termo.startsWith('/')) return semAcento(r.atalho).startsWith(termo.slice(1));
    return [r.atalho, r.titulo, r.texto].some((campo) => semAcento(campo).includes(termo));
  });
}

const duracao = (s: number) => `${Math.floor(s / 60)}:${String(Math.round(s % 60)).padStart(2, '0')}`;

interface Props {
  conversationId: string;
  aoEscolher: (r: RespostaRapida) => void;
  aoFechar: () => void;
}

export function PainelDeRespostas({ conversationId, aoEscolher, aoFechar }: Props) {
  const id = useId();
  const [busca, setBusca] = useState('');
  const [escopo, setEscopo] = useState<Escopo>('todas');
  const sugestoes = useSugestoes(conversationId);
  const lista = filtrarRespostas(sugestoes.data ?? [], busca, escopo);

  return (
    <section className="painel-respostas" aria-labelledby={`${id}-titulo`}>
      <div className="painel-respostas-topo">
        <h3 id={`${id}-titulo`} className="painel-respostas-titulo">
          Respostas rápidas
        </h3>
        <button type="button" className="botao-texto botao-pequeno" onClick={aoFechar}>
          Fechar
        </button>
      </div>
      <input
        className="campo"
        type="search"
        aria-label="Buscar respostas rápidas"
        placeholder="Buscar ou digitar /atalho…"
        value={busca}
        onChange={(e) => setBusca(e.target.value)}
        onKeyDown={(e) => e.key === 'Escape' && aoFechar()}
        // eslint-disable-next-line jsx-a11y/no-autofocus -- the panel opens to be searched
        autoFocus
      />
      <div className="painel-respostas-escopos" role="radiogroup" aria-label="Escopo">
        {ESCOPOS.map(([valor, rotulo]) => (
          <label key={valor} className={`chip painel-respostas-escopo${escopo === valor ? ' ativo' : ''}`}>
            <input type="radio" name={`${id}-escopo`} value={valor} checked={escopo === valor} onChange={() => setEscopo(valor)} />
            {rotulo}
          </label>
        ))}
      </div>
      {sugestoes.isPending && (
        <p className="painel-respostas-nota" role="status">
          Carregando respostas…
        </p>
      )}
      {sugestoes.isError && (
        <p className="painel-respostas-nota" role="alert">
          Não foi possível carregar as respostas agora. Tente novamente em instantes.
        </p>
      )}
      {sugestoes.isSuccess && lista.length === 0 && <p className="painel-respostas-nota">Nenhuma resposta encontrada.</p>}
      {lista.length > 0 && (
        <ul className="painel-respostas-lista" aria-label="Respostas disponíveis">
          {lista.map((r) => (
            <li key={r.id}>
              <button type="button" className="painel-respostas-item" onClick={() => aoEscolher(r)}>
                <span className="painel-respostas-linha">
                  <span className="picker-atalho">/{r.atalho}</span>
                  <strong>{r.titulo}</strong>
                  {r.escopo === 'pessoal' && <span className="chip">Pessoal</span>}
                </span>
                {r.audio ? (
                  <span className="painel-respostas-previa">🎤 Áudio{r.audio.duracaoSeg ? ` · ${duracao(r.audio.duracaoSeg)}` : ''}</span>
                ) : (
                  <span className="painel-respostas-previa">{r.texto}</span>
                )}
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
