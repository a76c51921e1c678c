// Numbered steps, as the prompt and the payment help show them.
export function ListaDePassos({ passos }: { passos: readonly (readonly [titulo: string, texto: string])[] }) {
  return (
    <ol className="wa-passos">
      {passos.map(([titulo, texto], i) => (
        <li key={titulo}>
          <span className="wa-passo-numero" aria-hidden="true">
            {i + 1}
          </span>
          <span>
            <strong>{titulo}</strong>
            <span className="wa-passo-texto">{texto}</span>
          </span>
        </li>
      ))}
    </ol>
  );
}
