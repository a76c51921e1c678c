import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ANA, Sessao, ate, clicar, entrar, irPara, simulador } from './apoio.ts';

const valorDe = (s: Sessao, css: string) => s.executar<string>(`return document.querySelector(arguments[0])?.value ?? ''`, css);

test('no executável, a empresa cliente é preenchida pelo CNPJ no registro que a política de conteúdo permite, criada e aberta depois de recarregar', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    await entrar(s, ANA);
    await ate(async () => (await s.executar<string>('return location.pathname')).startsWith('/onboarding/app/'), 'o aplicativo aberto');
    await irPara(s, '/onboarding/app/crm/clientes?modo=organizacoes');
    await s.executar(`window.__violacoes = []; document.addEventListener('securitypolicyviolation', (e) => window.__violacoes.push(e.violatedDirective + ' ' + e.blockedURI));`);
    await clicar(s, 'Nova empresa cliente');
    await s.digitar('[role=dialog] input[placeholder="00.000.000/0000-00"]', '33445566000186');
    await ate(async () => (await valorDe(s, '[role=dialog] input[placeholder="00.000.000/0000-00"]')) === '33.445.566/0001-86', 'o CNPJ com a máscara');
    await clicar(s, 'Preencher pelo CNPJ', '[role=dialog]');
    await ate(async () => (await valorDe(s, '[role=dialog] input[placeholder="Empresa Exemplo Ltda."]')) === 'Serra Verde Engenharia e Projetos Ltda.', 'a razão social do registro');
    assert.equal(await valorDe(s, '[role=dialog] input[placeholder="São Paulo"]'), 'Belo Horizonte');
    assert.deepEqual(await s.executar<string[]>('return window.__violacoes'), []);

    await clicar(s, 'Criar', '[role=dialog]');
    await ate(async () => /\/crm\/clientes\/organizacao\/org-n\d+$/.test(await s.executar<string>('return location.pathname')), 'a ficha da nova empresa');
    await s.recarregar();
    await ate(async () => (await s.texto()).includes('Serra Verde Engenharia e Projetos Ltda. · 33.445.566/0001-86'), 'a ficha depois de recarregar');
  } finally {
    await s.fechar();
  }
});
