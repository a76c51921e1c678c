// Whether the editor's first-use tour was seen; storage that cannot be read counts as seen.
export const CHAVE_DO_TOUR = 'vorlane:tour-editor-de-fluxo:v1';

export function tourVisto(armazenamento: Pick<Storage, 'getItem'> | undefined = globalThis.localStorage): boolean {
  try {
    return !armazenamento || armazenamento.getItem(CHAVE_DO_TOUR) === 'visto';
  } catch {
    return true;
  }
}

export function marcarTourVisto(armazenamento: Pick<Storage, 'setItem'> | undefined = globalThis.localStorage): void {
  try {
    armazenamento?.setItem(CHAVE_DO_TOUR, 'visto');
  } catch {
    // Nothing to keep it in: the tour simply shows again next time.
  }
}

export const passosDoTour = [
  { titulo: 'Comece por um modelo pronto', texto: 'Em “Modelos prontos”, escolha um modelo com as mensagens já escritas e ajuste o texto de cada etapa.' },
  { titulo: 'Cada bloco é uma etapa da conversa', texto: 'Clique num bloco para configurá-lo. As saídas ficam à direita, e a entrada à esquerda.' },
  { titulo: 'Ligue as etapas, salve e teste', texto: 'Clique numa saída e depois na entrada da etapa seguinte. Ao terminar, salve o fluxo e teste o agente.' },
] as const;
