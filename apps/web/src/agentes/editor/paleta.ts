// The palette's search: kinds whose label or description holds every word typed, accents and case aside.
import { categorias, dobrar, tipos, type Categoria } from '../fluxo';
import { ajudaDe } from './ajudas';

export interface GrupoDaPaleta {
  categoria: Categoria;
  rotulo: string;
  tipos: { tipo: string; rotulo: string; descricao: string }[];
}

export const avancados = Object.values(tipos).filter((t) => t.avancado).length;

export function gruposDaPaleta(busca: string, comAvancados: boolean): GrupoDaPaleta[] {
  const palavras = dobrar(busca).split(/\s+/).filter(Boolean);
  // A search finds advanced kinds too: hiding what was asked for by name helps nobody.
  const mostrarAvancados = comAvancados || palavras.length > 0;
  return categorias
    .map((c) => ({
      categoria: c.id,
      rotulo: c.rotulo,
      tipos: Object.entries(tipos)
        .filter(([, t]) => t.categoria === c.id && (mostrarAvancados || !t.avancado))
        .map(([tipo, t]) => ({ tipo, rotulo: t.rotulo, descricao: ajudaDe(tipo).proposito }))
        .filter((t) => palavras.every((p) => dobrar(`${t.rotulo} ${t.descricao}`).includes(p))),
    }))
    .filter((g) => g.tipos.length > 0);
}
