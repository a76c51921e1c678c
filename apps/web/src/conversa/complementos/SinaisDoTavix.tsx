import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { Link } from 'react-router';
import { chavesDeComplementos, type Sinal } from './api';
import { useRequisicoes } from './useComplementos';

/** Commercial signals of the person's other conversations, checked every minute, each dismissible. */
export function SinaisDoTavix({ conversationId }: { conversationId: string }) {
  const requisicoes = useRequisicoes();
  const consultas = useQueryClient();
  const sinais = useQuery({ queryKey: chavesDeComplementos.sinais, queryFn: requisicoes.sinais, refetchInterval: 60_000 });
  const dispensa = useMutation({
    mutationFn: (s: Sinal) => requisicoes.dispensarSinal(s.id),
    onSuccess: (_r, s) => consultas.setQueryData<Sinal[]>(chavesDeComplementos.sinais, (lista) => lista?.filter((x) => x.id !== s.id)),
  });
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
