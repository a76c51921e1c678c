import { describe, expect, it } from 'vitest';
import { DESCRICAO_DOS_PAPEIS, ehAdministradorDaPlataforma, ehGestao, papelApresentado } from './papeis';

describe('roles', () => {
  it.each([
    ['collaborator', false, 'Colaborador'],
    ['specialist', false, 'Especialista'],
    ['manager', true, 'Gestor'],
    ['owner', true, 'Proprietário'],
    ['platform_admin', true, 'Plataforma'],
    ['estagiario', false, 'Colaborador'],
    [null, false, 'Colaborador'],
  ])('%s: management %s, shown as %s', (papel, gestao, rotuloCurto) => {
    expect(ehGestao(papel)).toBe(gestao);
    expect(DESCRICAO_DOS_PAPEIS[papelApresentado(papel)].rotuloCurto).toBe(rotuloCurto);
  });

  it('only platform_admin is the platform administrator', () => {
    expect(['collaborator', 'specialist', 'manager', 'owner', 'platform_admin'].filter(ehAdministradorDaPlataforma)).toEqual(['platform_admin']);
  });
});
