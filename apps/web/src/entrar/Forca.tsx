import { forcaDaSenha, regrasDaSenha, ROTULOS_DA_FORCA } from './senha';

/** Four bars with the strength label, and the rule checklist. */
export function ForcaDaSenha({ senha }: { senha: string }) {
  const forca = forcaDaSenha(senha);
  return (
    <div className="forca">
      <div className="forca-barras" aria-hidden="true">
        {[1, 2, 3, 4].map((n) => (
          <span key={n} className={n <= forca ? `cheia forca-${forca}` : ''} />
        ))}
      </div>
      <p className="forca-rotulo">Força da senha: {ROTULOS_DA_FORCA[forca]}</p>
      <ul className="regras">
        {regrasDaSenha(senha).map((r) => (
          <li key={r.texto} className={r.ok ? 'ok' : ''}>
            <span aria-hidden="true">{r.ok ? '✓' : '•'}</span> {r.texto}
            <span className="sr-only">{r.ok ? ' (atendido)' : ' (pendente)'}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}
