import { describe, expect, it } from 'vitest';
import { aplicar, type Mudanca } from './url';

describe('the address as the screen state', () => {
  it.each<[string, string, Mudanca, string]>([
    ['a filter goes back to the first page', 'area=casos&pagina=3', { motivo: 'preco' }, 'area=casos&motivo=preco'],
    ['the search too', 'area=casos&pagina=2&termo=a', { termo: 'b' }, 'area=casos&termo=b'],
    ['turning a page keeps the filters', 'area=casos&motivo=preco', { pagina: '2' }, 'area=casos&motivo=preco&pagina=2'],
    ['opening a case keeps the page', 'area=casos&pagina=2', { caso: 'c1' }, 'area=casos&pagina=2&caso=c1'],
    ['a blank drops its key', 'area=casos&revisao=pendente&pagina=2', { revisao: '' }, 'area=casos'],
    ['null drops it as well', 'caso=c1&preparar=1', { preparar: null }, 'caso=c1'],
  ])('%s', (_caso, antes, mudanca, depois) => expect(aplicar(new URLSearchParams(antes), mudanca).toString()).toBe(depois));
});
