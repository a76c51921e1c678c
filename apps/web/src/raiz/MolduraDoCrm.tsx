// The CRM's frame with the loss analysis' blocks and loss dialog in its screens.
import { ContextoDosEncaixes, type EncaixesDoCrm } from '../crm/encaixes';
import Moldura from '../crm/MolduraDoCrm';
import { BlocoDaOportunidade, BlocoDePerdasDoCrm } from '../perdas/Blocos';
import { PerdaDaOportunidade } from '../perdas/DialogoDePerda';

const ENCAIXES: EncaixesDoCrm = { BlocoDaOportunidade, PerdaDaOportunidade, BlocoDoCrm: BlocoDePerdasDoCrm };

export default function MolduraDoCrm() {
  return (
    <ContextoDosEncaixes.Provider value={ENCAIXES}>
      <Moldura />
    </ContextoDosEncaixes.Provider>
  );
}
