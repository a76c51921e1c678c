import { Link } from 'react-router';
import { useDispensarSinal, useSinais } from './api';

/** Commercial signals of the person's other conversations, checked every minute, each dismissible. */
export function SinaisDoTavix({ conversationId }: { conversationId: string }) {
  const sinais = useSinais();
  const dispensa = useDispensarSinal();
  const outros = (sinais.data ?? []).filter((s) => s.conversationId !== conversationId);
  if (!outros.length) return null;
  return (
    <details className="fundamentos-tavix sinais-tavix">
      <summary>Sinais comerciais ({outros.length})</summary>
      <ul>
        {outros.map((s) => (
          <li key={s.id}>
            <Link to={`/onboarding/app/inbox/${encodeURIComponent(s.conversationId)}`}>{s.titulo}</Link>
            <button type="button" className="botao-texto botao-pequeno" disabled={dispensa.isPending} onClick={() => dispensa.mutate(s)}>
              Dispensar
            </button>
          </li>
        ))}
      </ul>
    </details>
  );
}
