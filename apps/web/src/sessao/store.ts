import { Ouvintes } from '../lib/ouvintes';
import type { RegistroDePermissoes } from '../lib/permissoes';
import type { Empresa, Usuario } from './esquemas';

export type StatusDaSessao = 'carregando' | 'autenticado' | 'anonimo' | 'indisponivel';
export type FaseDaSessao = 'starting' | 'restoring' | 'authenticating' | 'preparing' | 'recovering' | 'ready';
export type ModoDeAcesso = 'full' | 'limited' | 'blocked';

export interface EstadoDaSessao {
  status: StatusDaSessao;
  phase: FaseDaSessao;
  user: Usuario | null;
  company: Empresa | null;
  permissions: RegistroDePermissoes | null;
  accessMode: ModoDeAcesso;
  retrying: boolean;
}

const INICIAL: EstadoDaSessao = {
  status: 'carregando',
  phase: 'starting',
  user: null,
  company: null,
  permissions: null,
  accessMode: 'full',
  retrying: false,
};

/** The signed-in identity every screen reads. Subscribers hear only real changes. */
export class SessionStore {
  private estado = INICIAL;
  private readonly ouvintes = new Ouvintes();

  getState = (): EstadoDaSessao => this.estado;

  subscribe = this.ouvintes.assinar;

  phase(phase: FaseDaSessao): void {
    this.mudar({ phase });
  }

  retrying(retrying: boolean): void {
    this.mudar({ retrying });
  }

  signedIn(user: Usuario, company: Empresa, permissions: RegistroDePermissoes | null, accessMode: ModoDeAcesso): void {
    this.mudar({ status: 'autenticado', phase: 'ready', user, company, permissions, accessMode, retrying: false });
  }

  signedOut(): void {
    this.mudar({
      status: 'anonimo',
      phase: 'ready',
      user: null,
      company: null,
      permissions: null,
      accessMode: 'full',
      retrying: false,
    });
  }

  unavailable(): void {
    this.mudar({ status: 'indisponivel', retrying: false });
  }

  private mudar(parte: Partial<EstadoDaSessao>) {
    const chaves = Object.keys(parte) as (keyof EstadoDaSessao)[];
    if (chaves.every((k) => Object.is(this.estado[k], parte[k]))) return;
    this.estado = { ...this.estado, ...parte };
    this.ouvintes.avisar();
  }
}
