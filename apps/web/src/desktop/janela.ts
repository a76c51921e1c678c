import { useCallback, useEffect, useState } from 'react';
import * as z from 'zod/mini';
import { chamar } from './comandos';
import { dentroDoShell, ouvirEventoDoShell } from './shell';

// The main window's own operations. Outside the shell every one does nothing.

const esquemaDoRedimensionamento = z.object({ largura: z.number(), altura: z.number(), maximizada: z.boolean() });

function operar(nome: string, args?: Record<string, string>): Promise<void> {
  if (!dentroDoShell()) return Promise.resolve();
  return chamar(`janela|${nome}`, z.unknown(), args).then(
    () => undefined,
    () => undefined,
  );
}

export const janela = {
  minimize: () => operar('minimizar'),
  toggleMaximize: () => operar('alternar_maximizar'),
  close: () => operar('fechar'),
  startDragging: () => operar('iniciar_arrasto'),

  async isMaximized(): Promise<boolean> {
    if (!dentroDoShell()) return false;
    return chamar('janela|esta_maximizada', z.boolean()).catch(() => false);
  },

  /** After an interactive sign-in: the working size, centred, unless the window is maximised. */
  async enterWorkspace(): Promise<void> {
    if (!dentroDoShell() || (await janela.isMaximized())) return;
    await operar('definir_tamanho', { largura: '1560', altura: '1000' });
    await operar('centralizar');
  },

  onMaximizeChange(ouvinte: (maximizada: boolean) => void): () => void {
    return ouvirEventoDoShell('vorlane://janela-redimensionada', esquemaDoRedimensionamento, (r) => ouvinte(r.maximizada));
  },
};

export function useJanela() {
  const nativo = dentroDoShell();
  const [maximizada, setMaximizada] = useState(false);
  useEffect(() => {
    if (!nativo) return;
    let vivo = true;
    void janela.isMaximized().then((m) => vivo && setMaximizada(m));
    const parar = janela.onMaximizeChange((m) => vivo && setMaximizada(m));
    return () => {
      vivo = false;
      parar();
    };
  }, [nativo]);
  return {
    nativo,
    maximizada,
    minimizar: janela.minimize,
    alternarMaximizar: janela.toggleMaximize,
    fechar: janela.close,
    iniciarArraste: useCallback(() => janela.startDragging(), []),
  };
}
