// The texts a person keeps on their profile for the composer: a signature and a closing message;
// without a closing message of their own, the company's default one.
import type { Pessoa, TextosDoPerfil } from './modelo.js';
import { ENCERRAMENTO_DAS_EMPRESAS, TEXTOS_DAS_PESSOAS } from './semente.js';

export function textosDoPerfil(pessoa: Pessoa, companyId: string): TextosDoPerfil {
  const proprios = TEXTOS_DAS_PESSOAS[pessoa.id] ?? {};
  return {
    assinatura: proprios.assinatura ?? null,
    mensagemDeEncerramento: proprios.mensagemDeEncerramento ?? ENCERRAMENTO_DAS_EMPRESAS[companyId] ?? null,
  };
}
