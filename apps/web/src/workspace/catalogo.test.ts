import { describe, expect, it } from 'vitest';
import type { Papel } from '../lib/papeis';
import { entradasDoCatalogo } from '../testes/catalogo';
import { textoDoBadge } from '../ui/Badge';
import { areaAtual, hrefDaArea, NavigationCatalog, type EntradasDoCatalogo, type Folha } from './catalogo';

const catalogo = (extra: Partial<EntradasDoCatalogo> = {}) => NavigationCatalog(entradasDoCatalogo(extra));
const area = (areas: ReturnType<typeof catalogo>, id: string) => areas.find((a) => a.id === id);
const folhas = (areas: ReturnType<typeof catalogo>, id: string) =>
  (area(areas, id)?.entries.filter((e) => e.kind === 'leaf') ?? []) as Folha[];

describe('the navigation catalogue', () => {
  it('locks management entries for people outside management', () => {
    const casos: [Papel, travadas: string[]][] = [
      ['collaborator', ['Empresa', 'Filas e Escalonamento', 'Transferências', 'Distribuição', 'Regras de Roteamento', 'Medalhas e Conquistas', 'Cargos', 'Atividade', 'Empresas']],
      ['specialist', ['Empresa', 'Filas e Escalonamento', 'Transferências', 'Distribuição', 'Regras de Roteamento', 'Medalhas e Conquistas', 'Cargos', 'Atividade', 'Empresas']],
      ['owner', []],
      ['platform_admin', []],
    ];
    for (const [role, esperadas] of casos) {
      const areas = catalogo({ role });
      const travadas = areas.flatMap((a) => a.entries).filter((e): e is Folha => e.kind === 'leaf' && e.soGestao).map((e) => e.label);
      expect(travadas, role).toEqual(esperadas);
    }
  });

  it('gives a collaborator a disabled "Filas" icon while a typed path still makes it current', () => {
    const areas = catalogo({ role: 'collaborator' });
    const filas = area(areas, 'filas')!;
    expect(filas.entries).toHaveLength(4);
    expect(hrefDaArea(filas)).toBeNull();
    expect(areaAtual(areas, '/onboarding/app/filas')?.id).toBe('filas');
    expect(hrefDaArea(area(areas, 'empresa')!)).toBe('/onboarding/app/crm');
  });

  it('shows management-only entries by role', () => {
    expect(folhas(catalogo({ role: 'specialist' }), 'empresa').map((f) => f.label)).toEqual(['CRM', 'Minhas vendas', 'Empresa']);
    expect(folhas(catalogo({ role: 'specialist', crmNovo: false }), 'empresa').map((f) => f.label)).toEqual(['Meu CRM', 'Empresa']);
    expect(folhas(catalogo({ role: 'collaborator' }), 'automacao').map((f) => f.label)).not.toContain('Agenda de Ações');
    expect(folhas(catalogo({ role: 'collaborator' }), 'sistema').map((f) => f.label)).toEqual(['Atividade', 'Empresas']);
    expect(folhas(catalogo(), 'sistema').map((f) => f.label)).toEqual(['Atividade', 'Empresas', 'Webhooks']);
  });

  it('removes hidden screens, and an area left empty', () => {
    const semFilas = catalogo({ modulosOcultos: ['filas'] });
    expect(area(semFilas, 'filas')).toBeUndefined();
    const semAcesso = catalogo({ modulosOcultos: ['acesso_as_conversas'] });
    const rotulos = folhas(semAcesso, 'empresa').map((f) => f.label);
    expect(rotulos).not.toContain('Acesso às Conversas');
    expect(rotulos).toContain('Visibilidade de Dados');
  });

  it('finds the current area by the longest prefix, an entry area, extra prefixes and the beta centre', () => {
    const areas = catalogo({ crmDaEquipe: false });
    const casos: [caminho: string, area: string | null][] = [
      ['/onboarding/app/crm/agenda', 'empresa'],
      ['/onboarding/app/inbox/conv-1', 'atendimento'],
      ['/onboarding/app/inboxes', 'empresa'],
      ['/onboarding/app/comunidade', 'chat'],
      ['/onboarding/app/chatbot/9/fluxo', 'automacao'],
      ['/onboarding/app/painel/vendedores', 'empresa'],
      ['/onboarding/app/beta/ideias', null],
    ];
    for (const [caminho, id] of casos) expect(areaAtual(areas, caminho)?.id ?? null, caminho).toBe(id);
  });

  it('caps badges at "9+" on the rail and "99+" in the panel', () => {
    const casos: [n: number, trilho: string, painel: string][] = [
      [9, '9', '9'],
      [12, '9+', '12'],
      [150, '9+', '99+'],
    ];
    for (const [n, trilho, painel] of casos) {
      expect(textoDoBadge(n, 'trilho')).toBe(trilho);
      expect(textoDoBadge(n, 'painel')).toBe(painel);
    }
    const areas = catalogo({ conversasNaoLidas: 12 });
    expect(area(areas, 'atendimento')?.badge).toBe(12);
    expect(folhas(areas, 'atendimento')[0]).toMatchObject({ label: 'Conversas', badge: 12, badgeTom: 'acento' });
  });
});
