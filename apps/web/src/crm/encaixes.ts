import { createContext, useContext, type ComponentType } from 'react';
import { DialogoDePerda } from './DialogosDeFechamento';
import type { Oportunidade } from './esquemas';

/**
 * What the loss analysis adds to the CRM's screens, handed in by the frame that composes both, so the
 * CRM imports none of it. Without it the drawer's loss is the plain dialog and there are no blocks.
 */
export interface EncaixesDoCrm {
  BlocoDaOportunidade: ComponentType<{ id: string; status: string }>;
  PerdaDaOportunidade: ComponentType<{ o: Oportunidade; aoFechar: () => void }>;
  BlocoDoCrm: ComponentType;
}

const nada = () => null;

export const ContextoDosEncaixes = createContext<EncaixesDoCrm>({ BlocoDaOportunidade: nada, PerdaDaOportunidade: DialogoDePerda, BlocoDoCrm: nada });

export const useEncaixesDoCrm = () => useContext(ContextoDosEncaixes);
