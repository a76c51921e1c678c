// An in-memory web under ".example" for the site sources: pages by address, robots rules per origin, and
// the section rule. Nothing here ever opens a network connection.

export interface Pagina {
  url: string;
  titulo: string;
  texto: string;
}

export const LIMITE_DA_DESCOBERTA = 50;

/** The address in one form (no fragment, no trailing slash but the root's), or null when it is none of ours. */
export function normalizar(endereco: string): string | null {
  let u: URL;
  try {
    u = new URL(endereco.trim());
  } catch {
    return null;
  }
  if ((u.protocol !== 'https:' && u.protocol !== 'http:') || !u.hostname.endsWith('.example') || u.username || u.password) return null;
  u.hash = '';
  u.search = '';
  const caminho = u.pathname.length > 1 ? u.pathname.replace(/\/+$/, '') : u.pathname;
  return `${u.origin}${caminho}`;
}

/** A section is the page's path downwards on the same origin: "/produtos" holds "/produtos/cadeiras",
 *  never "/produtos-antigos" nor another host. */
export function naSecao(base: string, endereco: string): boolean {
  const b = new URL(base);
  const u = new URL(endereco);
  if (b.origin !== u.origin) return false;
  if (b.pathname === '/') return true;
  return u.pathname === b.pathname || u.pathname.startsWith(`${b.pathname}/`);
}

export class WebFalsa {
  private paginas = new Map<string, Pagina>();
  /** Path prefixes robots.txt forbids, per origin. */
  private robots = new Map<string, string[]>();

  substituir(paginas: Pagina[], robots: Record<string, string[]> = {}): void {
    this.paginas = new Map(paginas.flatMap((p) => {
      const url = normalizar(p.url);
      return url ? [[url, { ...p, url }] as const] : [];
    }));
    this.robots = new Map(Object.entries(robots).map(([origem, caminhos]) => [new URL(origem).origin, caminhos]));
  }

  permitida(url: string): boolean {
    const u = new URL(url);
    return !(this.robots.get(u.origin) ?? []).some((p) => u.pathname.startsWith(p));
  }

  ler(url: string): Pagina | undefined {
    return this.paginas.get(url);
  }

  /** The section's pages robots allows, and how many it kept out. */
  descobrir(base: string): { candidatas: string[]; bloqueadas: number } {
    const naSecao_ = [...this.paginas.keys()].filter((u) => naSecao(base, u)).sort();
    const candidatas = naSecao_.filter((u) => this.permitida(u));
    return { candidatas, bloqueadas: naSecao_.length - candidatas.length };
  }
}

export const SITE_DA_SEMENTE: Pagina[] = [
  { url: 'https://aurora.example/', titulo: 'Aurora Móveis Planejados', texto: 'Móveis planejados sob medida para casa e escritório.' },
  { url: 'https://aurora.example/produtos', titulo: 'Produtos', texto: 'Cozinhas, dormitórios e home office planejados.' },
  { url: 'https://aurora.example/produtos/cozinhas', titulo: 'Cozinhas', texto: 'Cozinhas planejadas com MDF de 18 mm e ferragens com amortecedor.' },
  { url: 'https://aurora.example/produtos/dormitorios', titulo: 'Dormitórios', texto: 'Guarda-roupas com portas de correr e iluminação interna.' },
  { url: 'https://aurora.example/produtos-antigos', titulo: 'Linha antiga', texto: 'Modelos que saíram de linha.' },
  { url: 'https://aurora.example/contato', titulo: 'Contato', texto: 'Atendemos de segunda a sábado, das 9h às 18h.' },
];
