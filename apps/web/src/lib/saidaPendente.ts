// Screens holding unsaved changes answer here whether the person may leave: signing out is no
// navigation the router could hold, so it asks them before the session is ended.
type Pergunta = () => Promise<boolean>;

const perguntas = new Set<Pergunta>();

/** While registered, `podeSair` asks `pergunta`; the answer is whether to leave without saving. */
export function registrarSaidaPendente(pergunta: Pergunta): () => void {
  perguntas.add(pergunta);
  return () => {
    perguntas.delete(pergunta);
  };
}

/** True when nothing is pending, or each screen with pending changes was told to drop them. */
export async function podeSair(): Promise<boolean> {
  for (const pergunta of [...perguntas]) if (!(await pergunta())) return false;
  return true;
}
