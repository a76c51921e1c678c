import { describe, expect, it } from 'vitest';
import { agrupar, resultadosLocais } from './busca';
import { entradasDoCatalogo } from '../testes/catalogo';
import { NavigationCatalog, type EntradasDoCatalogo } from './catalogo';

const areas = (role: EntradasDoCatalogo['role']) => NavigationCatalog(entradasDoCatalogo({ role }));

describe('local search results', () => {
  it('match titles ignoring case and accents, actions first, only for screens the person can open', () => {
    const casos: [EntradasDoCatalogo['role'], q: string, titulos: string[]][] = [
      ['manager', 'CONV', ['Acesso às Conversas', 'Conversas']],
      ['manager', 'distribuicao', ['Nova rota de distribuição', 'Simular cenário de distribuição', 'Distribuição']],
      ['collaborator', 'distribuicao', []],
      ['manager', 'vendas', ['Vendas registradas · Visão geral', 'Vendas registradas · Por especialista']],
    ];
    for (const [role, q, titulos] of casos) expect(resultadosLocais(areas(role), q).map((r) => r.titulo), q).toEqual(titulos);
  });

  it('cap actions at five and screens at six', () => {
    const r = resultadosLocais(areas('owner'), 'a');
    expect(r.filter((x) => x.tipo === 'acao')).toHaveLength(5);
    expect(r.filter((x) => x.tipo === 'tela')).toHaveLength(6);
  });

  it('group all results in the fixed order', () => {
    const grupos = agrupar([
      { tipo: 'conversa', id: '1', titulo: 'a', href: '/x' },
      { tipo: 'tela', id: '2', titulo: 'b', href: '/y' },
      { tipo: 'cliente', id: '3', titulo: 'c', href: '/z' },
    ]);
    expect(grupos.map((g) => g.titulo)).toEqual(['Telas e configurações', 'Clientes', 'Conversas']);
  });
});
