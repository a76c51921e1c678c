// A stand-in for the public company registry the client asks from "Preencher pelo CNPJ": a few seeded
// companies, answered in the registry's own field names, so tests never call the real one.

interface Registrada {
  cnpj: string;
  razao_social: string;
  nome_fantasia: string | null;
  municipio: string;
  uf: string;
}

const REGISTRADAS: readonly Registrada[] = [
  { cnpj: '33445566000186', razao_social: 'Serra Verde Engenharia e Projetos Ltda.', nome_fantasia: 'Serra Verde Engenharia', municipio: 'Belo Horizonte', uf: 'MG' },
  { cnpj: '77889900000166', razao_social: 'Maré Alta Comércio de Móveis S.A.', nome_fantasia: null, municipio: 'Recife', uf: 'PE' },
  { cnpj: 'AB1CD2EF000170', razao_social: 'Quadra Nova Arquitetura Ltda.', nome_fantasia: 'Quadra Nova', municipio: 'Curitiba', uf: 'PR' },
  { cnpj: '11222333000181', razao_social: 'Horizonte Construções e Incorporações Ltda.', nome_fantasia: 'Construtora Horizonte', municipio: 'São Paulo', uf: 'SP' },
];

/** The registry's answer for 14 characters, or null when it knows no such company. */
export const consultarRegistro = (cnpj: string): Registrada | null => REGISTRADAS.find((r) => r.cnpj === cnpj.toUpperCase()) ?? null;
