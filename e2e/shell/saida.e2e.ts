// How the executable ends: from the tray, and as a second launch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { iniciar, encerrar, janelaVisivel, itemDaBandeja, escolherNoMenu, estadoSalvo, EXE } from './apoio.ts';

// Returning from main ran every destructor while WebKit's threads were alive, and crashed now and then.
test('"Sair" na bandeja encerra com 0 dez vezes seguidas e grava o estado a cada vez', async () => {
  for (let vez = 1; vez <= 10; vez++) {
    const p = iniciar();
    try {
      await janelaVisivel();
      await escolherNoMenu(await itemDaBandeja(p.filho.pid!), 'Sair');
      assert.equal(await p.fim, 0, `vez ${vez}: ${p.saida()}`);
      assert.equal((await estadoSalvo()).main.decorated, false, `vez ${vez}`);
    } finally {
      await encerrar(p);
    }
  }
});

test('uma segunda execução só fala com a trava de instância única e sai com 0', async () => {
  const p = iniciar();
  const pasta = mkdtempSync(join(tmpdir(), 'vorlane-strace-'));
  try {
    await janelaVisivel();
    const registro = join(pasta, 'chamadas');
    const segunda = spawnSync('strace', ['-f', '-e', 'trace=connect,socket', '-o', registro, EXE], { timeout: 30000 });
    assert.equal(segunda.status, 0, String(segunda.stderr));
    const chamadas = readFileSync(registro, 'utf8');
    const conexoes = chamadas.split('\n').filter((l) => /connect\(/.test(l));
    // One connection, to the guard's socket; no session bus, no keyring, no display.
    assert.equal(conexoes.length, 1, chamadas);
    assert.match(conexoes[0], /com\.vorlane\.desktop\.ovrin-sim/);
  } finally {
    rmSync(pasta, { recursive: true, force: true });
    await encerrar(p);
  }
});
