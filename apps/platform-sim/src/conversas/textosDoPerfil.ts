// The texts a person keeps on their profile for the composer: a signature and a closing message;
// without a closing message of their own, the company's default one.
import type { Pessoa } from './modelo.js';
import { AURORA, IPE } from './semente.js';

interface Textos {
  assinatura: string | null;
  mensagemDeEncerramento: string | null;
}

const DAS_PESSOAS: Record<string, Partial<Textos>> = {
  'usr-ana-souza': { assinatura: 'Ana Souza · Gerente comercial', mensagemDeEncerramento: 'Foi um prazer atender você! Qualquer dúvida, é só chamar por aqui. Abraço, Ana.' },
  'usr-bruno-carvalho': { assinatura: 'Bruno Carvalho · Aurora Móveis Planejados' },
  'usr-carla-mendes': { assinatura: 'Carla Mendes · Consultora de projetos · Aurora Móveis', mensagemDeEncerramento: 'Obrigada pela conversa! Vou deixar seu atendimento concluído; se precisar, é só mandar mensagem.' },
  'usr-julia-ferreira': { assinatura: 'Júlia Ferreira · Comercial Ipê Distribuidora' },
};

const DAS_EMPRESAS: Record<string, string> = {
  [AURORA]: 'Agradecemos o contato com a Aurora Móveis Planejados. Este atendimento foi concluído; se precisar, é só chamar.',
  [IPE]: 'Obrigado por falar com a Ipê Distribuidora. Seu atendimento foi concluído.',
};

export function textosDoPerfil(pessoa: Pessoa, companyId: string): Textos {
  const proprios = DAS_PESSOAS[pessoa.id] ?? {};
  return {
    assinatura: proprios.assinatura ?? null,
    mensagemDeEncerramento: proprios.mensagemDeEncerramento ?? DAS_EMPRESAS[companyId] ?? null,
  };
}
