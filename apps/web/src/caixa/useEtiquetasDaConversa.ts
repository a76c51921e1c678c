// The tags of the open conversation in the customer's pane: applied, offered, created and archived.
import { useMemo, useState } from 'react';
import { fraseDoServidor } from '../api/erros';
import type { Conversa, Etiqueta } from '../conversas/api';
import { useEtiquetas, useMudancasDeEtiquetas } from '../conversas/useConversas';
import { mostrarToast } from '../ui/toasts';

export const CORES_DE_ETIQUETA = [
  { cor: '#dc2626', nome: 'Vermelho' },
  { cor: '#d97706', nome: 'Laranja' },
  { cor: '#059669', nome: 'Verde' },
  { cor: '#0284c7', nome: 'Azul' },
  { cor: '#4f46e5', nome: 'Anil' },
  { cor: '#db2777', nome: 'Rosa' },
] as const;

const comparar = (t: string) => t.trim().toLocaleLowerCase('pt-BR');

/** The labels offered for a search: those not applied whose name contains it; "criar" when none has that exact name. */
export function oferecidas(todas: readonly Etiqueta[], aplicadas: readonly string[], busca: string) {
  const termo = comparar(busca);
  const livres = todas.filter((e) => !aplicadas.includes(e.id) && comparar(e.name).includes(termo));
  const podeCriar = termo !== '' && !todas.some((e) => comparar(e.name) === termo);
  return { livres, podeCriar };
}

export function useEtiquetasDaConversa(c: Conversa) {
  const { data: todas = [] } = useEtiquetas();
  const mudancas = useMudancasDeEtiquetas(c.id);
  const [busca, setBusca] = useState('');
  const [cor, setCor] = useState<string>(CORES_DE_ETIQUETA[3].cor);
  const [erro, setErro] = useState<string | null>(null);
  const porId = useMemo(() => new Map(todas.map((e) => [e.id, e])), [todas]);
  const aplicadas = c.labelIds.flatMap((id) => porId.get(id) ?? []);
  const { livres, podeCriar } = oferecidas(todas, c.labelIds, busca);

  const recusada = (padrao: string) => (e: unknown) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(e, padrao) });

  return {
    aplicadas,
    livres,
    podeCriar,
    busca,
    cor,
    erro,
    criando: mudancas.criar.isPending,
    editavel: c.acesso.nivel === 'colaborar',
    setBusca: (b: string) => {
      setBusca(b);
      setErro(null);
    },
    setCor,
    aplicar: (id: string) => mudancas.aplicar.mutate(id, { onError: recusada('Não foi possível aplicar a etiqueta.') }),
    remover: (id: string) => mudancas.remover.mutate(id, { onError: recusada('Não foi possível remover a etiqueta.') }),
    arquivar: (id: string) => mudancas.arquivar.mutate(id, { onError: recusada('Não foi possível arquivar a etiqueta.') }),
    criar: () =>
      mudancas.criar.mutate(
        { nome: busca.trim(), cor },
        {
          onSuccess: () => setBusca(''),
          onError: (e) => setErro(fraseDoServidor(e, 'Não foi possível criar a etiqueta.')),
        },
      ),
    fechar: () => {
      setBusca('');
      setErro(null);
    },
  };
}
