// A phone number as its country and its digits: the country chooser and the drawn box.
import { PAISES } from './paises';
import { desenharDigitacao, digitar, paisPorSigla, type NumeroAberto } from './telefone';

interface Props {
  id: string;
  rotulo: string;
  placeholder: string;
  valor: NumeroAberto;
  aoMudar: (v: NumeroAberto) => void;
  obrigatorio?: boolean;
  protegido: string | null;
}

export function EntradaDeTelefone({ id, rotulo, placeholder, valor, aoMudar, obrigatorio = false, protegido }: Props) {
  if (protegido !== null)
    return (
      <div className="campo">
        <span className="dados-rotulo">{rotulo}</span>
        <span className="telefone-protegido">
          🔒 {protegido} <span className="dica-do-campo">protegido para o seu perfil</span>
        </span>
      </div>
    );
  const brasil = valor.pais.sigla === 'BR';
  return (
    <div className="campo">
      <label htmlFor={id}>
        {rotulo}
        {obrigatorio && <span aria-hidden="true"> *</span>}
      </label>
      <div className="entrada-de-telefone">
        <select
          className="entrada"
          aria-label={`País do telefone — ${rotulo}`}
          value={valor.pais.sigla}
          // The digits stay; the new country draws them its way.
          onChange={(e) => aoMudar({ pais: paisPorSigla(e.target.value), digitos: valor.digitos })}
        >
          {PAISES.map((p) => (
            <option key={p.sigla} value={p.sigla}>
              {p.bandeira} {p.nome} +{p.codigo}
            </option>
          ))}
        </select>
        <input
          id={id}
          className="entrada"
          inputMode="tel"
          aria-required={obrigatorio || undefined}
          placeholder={brasil ? placeholder : 'Somente números, sem o código do país'}
          value={desenharDigitacao(valor.pais, valor.digitos)}
          onChange={(e) => aoMudar({ pais: valor.pais, digitos: digitar(valor.pais, e.target.value) })}
        />
      </div>
    </div>
  );
}
