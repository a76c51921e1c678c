// Roles of a person and the groups the screens ask about.

export const PAPEIS = ['collaborator', 'specialist', 'manager', 'owner', 'platform_admin'] as const;
export type Papel = (typeof PAPEIS)[number];

interface DescricaoDoPapel {
  rotulo: string;
  rotuloCurto: string;
  descricao: string;
  icone: 'usuario' | 'brilhos' | 'pessoas' | 'coroa' | 'escudo';
}

export const DESCRICAO_DOS_PAPEIS: Record<Papel, DescricaoDoPapel> = {
  collaborator: {
    rotulo: 'Colaborador',
    rotuloCurto: 'Colaborador',
    descricao: 'Pode acessar funcionalidades básicas da plataforma conforme as permissões definidas pela empresa.',
    icone: 'usuario',
  },
  specialist: {
    rotulo: 'Especialista',
    rotuloCurto: 'Especialista',
    descricao:
      'Pode atuar na operação do dia a dia, gerenciando conversas, contatos, oportunidades e atividades comerciais.',
    icone: 'brilhos',
  },
  manager: {
    rotulo: 'Gestor',
    rotuloCurto: 'Gestor',
    descricao:
      'Pode supervisionar a equipe, acompanhar resultados, organizar fluxos operacionais e administrar recursos de gestão.',
    icone: 'pessoas',
  },
  owner: {
    rotulo: 'Proprietário',
    rotuloCurto: 'Proprietário',
    descricao:
      'Possui controle total sobre a conta da empresa, incluindo configurações estratégicas, permissões avançadas e informações financeiras.',
    icone: 'coroa',
  },
  platform_admin: {
    rotulo: 'Gestão da Plataforma',
    rotuloCurto: 'Plataforma',
    descricao: 'Possui acesso administrativo interno à plataforma VORLANE.',
    icone: 'escudo',
  },
};

export const PAPEIS_DE_GESTAO: readonly Papel[] = ['owner', 'manager', 'platform_admin'];

export function ehPapel(valor: unknown): valor is Papel {
  return typeof valor === 'string' && (PAPEIS as readonly string[]).includes(valor);
}

/** An unknown value is presented as a collaborator. */
export function papelApresentado(valor: string | null | undefined): Papel {
  return ehPapel(valor) ? valor : 'collaborator';
}

export function ehGestao(papel: string | null | undefined): boolean {
  return ehPapel(papel) && PAPEIS_DE_GESTAO.includes(papel);
}

export function ehAdministradorDaPlataforma(papel: string | null | undefined): boolean {
  return papel === 'platform_admin';
}
