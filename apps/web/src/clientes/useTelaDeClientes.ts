// The attendance list's state: filters as typed and as sent, the chosen row, the panel and the form.
import { useEffect, useMemo, useState } from 'react';
import { useSearchParams } from 'react-router';
import { usePaginasDeClientes, type Cliente, type CondicaoDeCampo, type FiltroDeClientes } from './api';
import type { Temperatura } from './textos';

export type ModoDasEtiquetas = NonNullable<FiltroDeClientes['etiquetasModo']>;
export type Formulario = { modo: 'novo' } | { modo: 'editar'; cliente: Cliente } | null;

export function useTelaDeClientes() {
  const [busca, definirBusca] = useSearchParams();
  const [digitado, definirDigitado] = useState('');
  const [termo, definirTermo] = useState('');
  const [canal, definirCanal] = useState<string | null>(null);
  const [ordem, definirOrdem] = useState<FiltroDeClientes['ordem']>('recente');
  const [temperatura, definirTemperatura] = useState<Temperatura | null>(null);
  const [condicao, definirCondicao] = useState<CondicaoDeCampo | null>(null);
  const [etiquetas, definirEtiquetas] = useState<string[]>([]);
  const [modoDasEtiquetas, definirModoDasEtiquetas] = useState<ModoDasEtiquetas>('qualquer');
  const [escolhido, definirEscolhido] = useState<string | null>(null);
  const [painelAberto, definirPainelAberto] = useState(true);
  const [clicado, definirClicado] = useState(false);
  const [formularioProprio, definirFormulario] = useState<Formulario>(null);

  // The search reaches the query 300 ms after the last keystroke.
  useEffect(() => {
    const t = setTimeout(() => definirTermo(digitado.trim()), 300);
    return () => clearTimeout(t);
  }, [digitado]);

  const filtro: FiltroDeClientes = useMemo(
    () => ({
      ...(termo ? { termo } : {}),
      ...(canal !== null ? { canal } : {}),
      ...(temperatura ? { temperatura } : {}),
      ...(condicao ? { campos: [condicao] } : {}),
      ...(etiquetas.length ? { etiquetas, etiquetasModo: modoDasEtiquetas } : {}),
      ordem,
    }),
    [termo, canal, temperatura, condicao, etiquetas, modoDasEtiquetas, ordem],
  );
  const paginas = usePaginasDeClientes(filtro);
  const clientes = useMemo(() => paginas.data?.pages.flatMap((p) => p.itens) ?? [], [paginas.data]);
  const primeira = paginas.data?.pages[0];
  const filtrado = !!(termo || canal !== null || temperatura || condicao || etiquetas.length);
  const selecionado = clientes.find((c) => c.id === escolhido) ?? (escolhido ? null : (clientes[0] ?? null));

  const formulario: Formulario = formularioProprio ?? (busca.get('acao') === 'novo' ? { modo: 'novo' } : null);
  const fecharFormulario = () => {
    definirFormulario(null);
    if (busca.get('acao')) {
      const nova = new URLSearchParams(busca);
      nova.delete('acao');
      definirBusca(nova, { replace: true });
    }
  };

  const limparFiltros = () => {
    definirDigitado('');
    definirTermo('');
    definirCanal(null);
    definirTemperatura(null);
    definirCondicao(null);
    definirEtiquetas([]);
    definirModoDasEtiquetas('qualquer');
  };

  return {
    digitado, definirDigitado, filtrado, filtro,
    canal, definirCanal, ordem, definirOrdem, temperatura, definirTemperatura,
    condicao, definirCondicao, etiquetas, definirEtiquetas, modoDasEtiquetas, definirModoDasEtiquetas, limparFiltros,
    paginas, clientes, primeira,
    selecionado,
    escolher: (id: string | null) => {
      definirEscolhido(id);
      // With nobody chosen the first row stands in, and it must not pop up as a drawer on its own.
      definirClicado(id !== null);
      if (id) definirPainelAberto(true);
    },
    painelAberto, clicado, fecharPainel: () => definirPainelAberto(false),
    formulario, abrirFormulario: definirFormulario, fecharFormulario,
  };
}

/** After a deletion: the next row, else the previous one, else none. */
export function vizinhoDe(lista: readonly Cliente[], id: string): string | null {
  const i = lista.findIndex((c) => c.id === id);
  if (i < 0) return null;
  return lista[i + 1]?.id ?? lista[i - 1]?.id ?? null;
}
