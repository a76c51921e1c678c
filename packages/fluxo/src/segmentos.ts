// The company's segment (to suggest templates) and matching a template's sector by name.
import { dobrar } from './texto.js';

export interface Segmento {
  id: string;
  nome: string;
  radicais: readonly string[];
}

export const segmentos: readonly Segmento[] = [
  { id: 'academias', nome: 'Academias', radicais: ['academia', 'esporte', 'fitness', 'condicionamento', 'crossfit', 'pilates', 'musculacao'] },
  { id: 'advocacia', nome: 'Advocacia', radicais: ['advoca', 'advogad', 'juridic', 'direito'] },
  { id: 'clinicas', nome: 'Clínicas e consultórios médicos', radicais: ['clinica', 'medic', 'consultorio', 'saude', 'estetica', 'veterinari'] },
  { id: 'construcao', nome: 'Construção de edifícios', radicais: ['construtora', 'construcao de edificios', 'incorpora', 'engenharia', 'obra'] },
  { id: 'contabilidade', nome: 'Contabilidade', radicais: ['contab', 'contador', 'fiscal', 'tributar'] },
  { id: 'imobiliarias', nome: 'Imobiliárias', radicais: ['imobiliari', 'imove', 'corretor', 'condominio', 'aluguel'] },
  { id: 'metalurgia', nome: 'Metalurgia', radicais: ['metal', 'siderurg', 'fundicao', 'aco', 'usinagem'] },
  { id: 'odontologia', nome: 'Odontologia', radicais: ['odonto', 'dentist', 'dental'] },
  {
    id: 'restaurantes',
    nome: 'Restaurantes e alimentação',
    radicais: ['restaurante', 'alimentacao', 'lanchonete', 'pizzaria', 'bar ', 'hamburgueria', 'delivery', 'padaria'],
  },
  { id: 'transporte', nome: 'Transporte rodoviário de cargas', radicais: ['transporte', 'logistic', 'frete', 'carga', 'transportadora'] },
  {
    id: 'varejo',
    nome: 'Varejo e comércio',
    radicais: [
      'varejo', 'loja', 'comercio', 'roupa', 'calcado', 'supermercado', 'cosmetic', 'eletronic', 'moveis', 'otica',
      'farmacia', 'materiais de construcao', 'e-commerce', 'ecommerce',
    ],
  },
  { id: 'educacao', nome: 'Educação', radicais: ['educa', 'escola', 'curso', 'faculdade', 'autoescola', 'ensino', 'idioma'] },
];

// Odontologia first: "clínica odontológica" is a dental practice, not a medical one.
const ORDEM_DE_BUSCA = [segmentos.find((s) => s.id === 'odontologia')!, ...segmentos.filter((s) => s.id !== 'odontologia')];

/** The segment of the agent's sector, else of the company's segment text; null when none fits. */
export function detectarSegmento(...textos: readonly (string | null | undefined)[]): Segmento | null {
  for (const texto of textos) {
    if (!texto) continue;
    const alvo = ` ${dobrar(texto)} `;
    const achado = ORDEM_DE_BUSCA.find((segmento) => segmento.radicais.some((radical) => alvo.includes(radical)));
    if (achado) return achado;
  }
  return null;
}

export interface Registro {
  id: string;
  nome: string;
}

/** A sector given by id or by name (accents, case and blanks folded), or undefined. */
export function acharSetor(setores: readonly Registro[], valor: string): Registro | undefined {
  return setores.find((setor) => setor.id === valor) ?? setores.find((setor) => dobrar(setor.nome) === dobrar(valor));
}
