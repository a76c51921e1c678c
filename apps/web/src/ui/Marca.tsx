/** The Vorlane mark: a leaf-shaped "V" in the accent colour. */
export function Marca({ tamanho = 28 }: { tamanho?: number }) {
  return (
    <svg width={tamanho} height={tamanho} viewBox="0 0 32 32" aria-hidden="true" focusable="false">
      <rect width="32" height="32" rx="9" fill="var(--acento)" />
      <path d="M8 9.5 16 24l8-14.5h-4.2L16 17.2 12.2 9.5Z" fill="var(--sobre-acento)" />
    </svg>
  );
}
