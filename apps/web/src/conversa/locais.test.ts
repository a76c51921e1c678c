import { describe, expect, it } from 'vitest';
import { ChavesDeEnvioGuardadas } from './chavesDeEnvio';
import { locais } from './locais';

describe('what this device keeps is the signed-in person\'s only', () => {
  it.each([
    ['the same person again keeps everything', 'u-1', true],
    ['another person starts with nothing', 'u-2', false],
    ['no one signed in starts with nothing', null, false],
  ] as const)('%s', (_, depois, mantido) => {
    locais.paraPessoa('u-1');
    locais.mudar('pending_a', { reacao: '👍', citacao: { autor: 'Mariana', conteudo: 'Oi' } });
    const chaves = new ChavesDeEnvioGuardadas();
    chaves.paraPessoa('u-1');
    const chave = chaves.chave('midia:planta.pdf');

    locais.paraPessoa(depois);
    chaves.paraPessoa(depois);
    expect(locais.ler('pending_a') !== undefined).toBe(mantido);
    expect(chaves.chave('midia:planta.pdf') === chave).toBe(mantido);
  });
});
