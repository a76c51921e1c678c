// The 24-hour window of the open conversation, re-evaluated by a timer at its closing instant.
import { useEffect, useMemo, useState } from 'react';
import type { Conversa, JanelaDeMensagens } from '../conversas/api';
import type { ArmazemDeConversas } from '../conversas/store';
import { janelaDeAtendimento, type EstadoDaJanela } from './janela24h';
import { instanteDa } from './mensagem';

/** Older pages loaded at most to find a customer message when the platform gave no instant. */
const PAGINAS_PARA_DECIDIR = 5;

export function useJanelaDeAtendimento(conversa: Conversa, janela: JanelaDeMensagens | undefined, armazem: ArmazemDeConversas): EstadoDaJanela {
  const [agora, setAgora] = useState(() => Date.now());
  const [paginas, setPaginas] = useState(0);
  const doCliente = useMemo(() => (janela?.itens ?? []).filter((m) => m.sender === 'customer').map(instanteDa), [janela]);
  const estado = janelaDeAtendimento({
    ultimaDoCliente: conversa.ultimaDoCliente,
    doClienteCarregadas: doCliente,
    temMaisAntigas: (janela?.temMais ?? false) && paginas < PAGINAS_PARA_DECIDIR,
    agora,
  });
  const fechaEm = estado.aberta === true ? estado.fechaEm : null;

  useEffect(() => {
    if (fechaEm === null) return;
    // setTimeout's delay is a 32-bit count; a far instant is checked again later.
    const espera = fechaEm - Date.now();
    const maximo = 2 ** 31 - 1;
    // A timer may wake a hair early by the wall clock: at the instant, the window is closed.
    const t = setTimeout(() => setAgora(espera > maximo ? Date.now() : Math.max(Date.now(), fechaEm)), Math.min(Math.max(0, espera), maximo));
    return () => clearTimeout(t);
  }, [fechaEm]);

  const indeciso = estado.aberta === null;
  useEffect(() => {
    if (!indeciso) return;
    let vivo = true;
    void armazem.carregarAnteriores(conversa.id).then(() => vivo && setPaginas((n) => n + 1));
    return () => {
      vivo = false;
    };
  }, [indeciso, armazem, conversa.id, paginas]);

  // While deciding, the composer stays closed rather than let free text bounce.
  return estado;
}
