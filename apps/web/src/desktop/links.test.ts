import { describe, expect, it } from 'vitest';
import { enderecoParaAbrir } from './links';

describe('link opening rule', () => {
  it.each([
    ['https://www.vorlane.com.br/ajuda', true],
    ['mailto:suporte@vorlane.com.br', true],
    ['tel:+5511999990000', true],
    ['http://www.vorlane.com.br', false],
    ['javascript:alert(1)', false],
    ['ftp://arquivos.vorlane.com.br', false],
    ['/onboarding/app/inbox', false],
    ['https://user:senha@vorlane.com.br', false],
    ['https://localhost/x', false],
    ['https://painel.localhost', false],
    ['https://impressora.local', false],
    ['https://servico.internal', false],
    ['https://0.1.2.3', false],
    ['https://10.0.0.1', false],
    ['https://127.0.0.1:8787', false],
    ['https://169.254.1.1', false],
    ['https://172.16.0.1', false],
    ['https://172.31.255.255', false],
    ['https://172.32.0.1', true],
    ['https://192.168.0.10', false],
    ['https://100.64.0.1', false],
    ['https://100.127.255.1', false],
    ['https://100.128.0.1', true],
    ['https://8.8.8.8', true],
    ['https://[::1]/', false],
    ['https://[fd12::1]/', false],
    ['https://[fe80::1]/', false],
    ['https://[::ffff:127.0.0.1]/', false],
    ['https://[::ffff:10.1.2.3]/', false],
    ['https://[::ffff:192.168.1.1]/', false],
    ['https://[::ffff:8.8.8.8]/', true],
    ['https://[2001:db8::1]/', true],
    ['https://IMPRESSORA.LOCAL', false],
  ])('%s passes: %s', (endereco, passa) => {
    expect(enderecoParaAbrir(endereco) !== null).toBe(passa);
  });
});
