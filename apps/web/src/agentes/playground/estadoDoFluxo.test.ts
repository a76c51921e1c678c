import { describe, expect, it } from 'vitest';
import { linhaDoEstado, marcaDaEtapa } from './estadoDoFluxo';

const etapa = { numero: 3, nome: 'Menu principal', etapaId: 'menu' };

describe('where the test conversation is', () => {
  it.each([
    [null, 'Envie uma mensagem como cliente para ver em qual etapa a conversa está.'],
    [{ etapa, real: false, recusas: [] }, 'A conversa está na etapa 3: Menu principal.'],
    [{ etapa, real: true, recusas: [] }, 'A conversa está na etapa 3: Menu principal. Esta é a etapa real, executada pelo modo garantido.'],
    [{ etapa: null, real: true, recusas: [] }, 'O fluxo não está aguardando nenhuma etapa: ele chegou ao fim do caminho, transferiu ou encerrou a conversa.'],
    [{ etapa: null, real: false, recusas: [] }, 'Etapa não identificada: a resposta não indicou uma etapa válida do fluxo. A conversa continua normalmente.'],
  ])('status %#', (estado, linha) => expect(linhaDoEstado(estado)).toBe(linha));

  it.each([
    [undefined, null],
    [null, 'Etapa não identificada'],
    [etapa, 'Etapa 3 do fluxo: Menu principal'],
  ])('marker of an answer %#', (registro, marca) => expect(marcaDaEtapa(registro)).toBe(marca));
});
