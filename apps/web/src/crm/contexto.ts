import { createContext, useContext } from 'react';
import type { CrmWorkspace } from './esquemas';

/** The CRM workspace the frame read; every screen inside the frame has it. */
export const ContextoDoCrm = createContext<CrmWorkspace | null>(null);

export function useCrm(): CrmWorkspace {
  const ws = useContext(ContextoDoCrm);
  if (!ws) throw new Error('useCrm fora da moldura do CRM');
  return ws;
}
