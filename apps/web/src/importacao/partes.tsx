// Pieces the customer imports share: counts as pt-BR writes them, the other encoding to read a file in.
import { NOME_DA_CODIFICACAO, type Codificacao } from './leitor';

export const numero = (n: number) => n.toLocaleString('pt-BR');
export const contagem = (n: number, um: string, varios: string) => `${numero(n)} ${n === 1 ? um : varios}`;

/** The encoding the file was read in, and the other one when its accents look wrong. */
export function OutraCodificacao({ atual, reler }: { atual: Exclude<Codificacao, 'utf-16le'>; reler: (c: Codificacao) => void }) {
  const outra = atual === 'utf-8' ? 'windows-1252' : 'utf-8';
  return (
    <p className="importacao-nota importacao-codificacao">
      Lido como {NOME_DA_CODIFICACAO[atual]}.
      <button type="button" className="botao botao-texto botao-pequeno" onClick={() => reler(outra)}>
        Ler como {NOME_DA_CODIFICACAO[outra]}
      </button>
    </p>
  );
}
