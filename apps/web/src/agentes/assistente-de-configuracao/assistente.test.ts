import { describe, expect, it } from 'vitest';
import { alcancavel, concluida, rotuloNaBarra } from './etapas';
import { exemploDeConversa } from './exemploDeConversa';
import { FilaDeSalvamento } from './filaDeSalvamento';
import { ehImproprio, PALAVRAS_IMPROPRIAS } from './palavrasImproprias';
import { achadoDaApresentacao, achadoDoNome, achadosDoFormulario, type Achado } from './validacao';
import { enderecoSeguroDaImagem, medidasReduzidas, tipoPeloConteudo } from './imagemDoAgente';
import { explicacaoDosNumeros, situacaoDoNumero, textoDaTransferencia } from './textosDosNumeros';
import { camposDaFuncao, faltasDoPerfil, MODELOS_INICIAIS, previaDaApresentacao, textosAjustados } from './formulario';
import { gatilhoDaAutomacao, rotuloDaAcao } from './automacoes';
import { resumoDaConfiguracao, temperaturaDoControle } from './opcoesAvancadas';

describe('improper words', () => {
  it('holds the 110 words in the form the test compares', () => {
    expect(PALAVRAS_IMPROPRIAS.size).toBe(110);
    for (const p of PALAVRAS_IMPROPRIAS) expect(p).toMatch(/^[a-z]+$/);
  });

  it.each([
    ['Merda', true],
    ['M3rd@', true],
    ['p0rr4', true],
    ['$h1t', true],
    ['Pôrra!', true],
    ['agente fdp', true],
    ['filha da puta', true],
    ['Filha-da-Put@', true],
    // Embedded inside a longer word it is not the word.
    ['Cucumber', false],
    ['Computador', false],
    ['Escritório Central', false],
    ['Lia', false],
    ['   ', false],
  ])('%s → %s', (texto, improprio) => expect(ehImproprio(texto)).toBe(improprio));
});

describe('limits in characters as a person counts them', () => {
  it.each([
    ['', 'O agente precisa de um nome.'],
    ['   ', 'O agente precisa de um nome.'],
    ['a'.repeat(60), null],
    ['a'.repeat(61), 'O nome passa de 60 caracteres.'],
    // 59 letters and one emoji outside the basic plane are 60 characters.
    [`${'a'.repeat(59)}😀`, null],
    ['Porra', 'Esse nome não pode ser usado. Escolha outro.'],
  ])('name %j', (nome, achado) => expect(achadoDoNome(nome)).toBe(achado));

  it.each([
    ['', null],
    ['   ', null],
    [' a ', 'O nome precisa de pelo menos 2 caracteres.'],
    ['!!!', 'O nome precisa ter letras, não só símbolos.'],
    ['Lia    da   Aurora', null],
    ['😀😀', 'O nome precisa ter letras, não só símbolos.'],
    ['Ñandú', null],
    ['b'.repeat(41), 'O nome passa de 40 caracteres.'],
    ['vtnc', 'Esse nome não pode ser usado. Escolha outro.'],
  ])('presentation label %j', (rotulo, achado) => expect(achadoDaApresentacao(rotulo)).toBe(achado));

  it('instructions count code points, the flow brings its own findings, documents are needed to publish', () => {
    const achados = achadosDoFormulario({ name: 'Lia', instructions: '😀'.repeat(1000), flow: { nodes: [], edges: [] } }, 1);
    expect(achados).toEqual([]);
    const com = achadosDoFormulario({ name: 'Lia', instructions: 'x'.repeat(1001), flow: { nodes: [{ id: 'n', type: 'bloco_notas', position: { x: 0, y: 0 }, data: {} }], edges: [] } }, 0);
    expect(com.map((a) => [a.etapa, a.campo])).toEqual([
      [2, 'instructions'],
      [3, 'documentos'],
      [5, 'flow'],
    ]);
  });
});

describe('step marks and the bar', () => {
  const nomeLongo: Achado[] = [{ etapa: 1, campo: 'name', texto: 'O nome passa de 60 caracteres.' }];
  const base = { visitadas: new Set([1, 2, 4, 5] as const), achados: [] as Achado[], documentosProntos: 0, automacoes: 4 };

  it.each([
    [1, true],
    [2, true],
    [3, false],
    [4, true],
    [5, true],
    [6, false],
  ] as const)('step %i done: %s', (etapa, feita) => expect(concluida(etapa, base)).toBe(feita));

  it('a name finding undoes step 1, blocks the later steps and is named from elsewhere', () => {
    const s = { ...base, achados: nomeLongo };
    expect(concluida(1, s)).toBe(false);
    expect(alcancavel(3, 1, s)).toBe(false);
    expect(alcancavel(3, 1, base)).toBe(true);
    // From a later step, every earlier one stays reachable.
    expect(alcancavel(1, 4, s)).toBe(true);
    expect(rotuloNaBarra(1, 4, s)).toBe('Perfil — falta resolver');
    expect(rotuloNaBarra(1, 1, s)).toBe('Perfil');
    expect(concluida(3, { ...base, documentosProntos: 1 })).toBe(true);
    expect(concluida(4, { ...base, automacoes: 0 })).toBe(false);
  });
});

describe('sample replies', () => {
  it.each([
    ['formal', 'dinamico', 'expressivo', 'Prezado(a), os valores variam conforme o plano. Poderia informar o porte da sua operação?', 'Respostas curtas, uma pergunta por vez. O agente trata o cliente por “senhor(a)” e mantém distância, sem emojis — o tom formal não os comporta.'],
    ['profissional', 'natural', 'nenhum', 'Os valores dependem do plano e do número de usuários. Me conta quantas pessoas usariam a plataforma? Assim te mostro a opção que faz mais sentido.', 'Respostas de duas a três frases. O agente fala de você, direto ao ponto, sem gírias, sem emojis.'],
    ['casual', 'dinamico', 'expressivo', 'Depende do plano! Quantas pessoas vão usar? 😄 🙌 ✨', 'Respostas curtas, uma pergunta por vez. O agente fala de você, com naturalidade e leveza, com emojis em quase toda resposta.'],
    ['descontraido', 'dinamico', 'discreto', 'Depende do plano! Me conta quantas pessoas vão usar? 😄', 'Respostas curtas, uma pergunta por vez. O agente fala como um colega, com entusiasmo, com um emoji ocasional.'],
  ] as const)('%s · %s · %s', (tom, ritmo, emoji, resposta, descricao) => expect(exemploDeConversa(tom, ritmo, emoji)).toEqual({ resposta, descricao }));

  it('a long pace takes the long reply', () => {
    expect(exemploDeConversa('profissional', 'detalhado', 'natural').resposta).toMatch(/^Os valores dependem do plano e do número de usuários — .* 😊$/);
  });
});

describe('the save queue', () => {
  function montar() {
    const pedidos: { forma: string; responder: (r: string) => void; falhar: () => void }[] = [];
    const fila = new FilaDeSalvamento<string, string>(
      (forma) =>
        new Promise((resolve, reject) => {
          pedidos.push({ forma, responder: resolve, falhar: () => reject(new Error('falhou')) });
        }),
      (a, b) => a === b,
    );
    return { fila, pedidos };
  }
  const tick = () => new Promise((r) => setTimeout(r, 0));

  it('a request with the same form while a save runs gets that save; edits made meanwhile go in one more save, whose result every later request gets', async () => {
    const { fila, pedidos } = montar();
    const primeiro = fila.pedir('A');
    const igual = fila.pedir('A');
    const mudou = fila.pedir('AB');
    const mudouDeNovo = fila.pedir('ABC');
    expect(pedidos.map((p) => p.forma)).toEqual(['A']);
    expect(fila.salvando).toBe(true);
    pedidos[0]!.responder('salvou A');
    await expect(primeiro).resolves.toBe('salvou A');
    await expect(igual).resolves.toBe('salvou A');
    await tick();
    // Only one more request, carrying the latest form.
    expect(pedidos.map((p) => p.forma)).toEqual(['A', 'ABC']);
    pedidos[1]!.responder('salvou ABC');
    await expect(mudou).resolves.toBe('salvou ABC');
    await expect(mudouDeNovo).resolves.toBe('salvou ABC');
    expect(fila.salvando).toBe(false);
  });

  it('the follow-up save still goes out after the running one fails, and its failure reaches its callers', async () => {
    const { fila, pedidos } = montar();
    const primeiro = fila.pedir('A');
    const depois = fila.pedir('B');
    pedidos[0]!.falhar();
    await expect(primeiro).rejects.toThrow('falhou');
    await tick();
    expect(pedidos.map((p) => p.forma)).toEqual(['A', 'B']);
    pedidos[1]!.falhar();
    await expect(depois).rejects.toThrow('falhou');
    // Free again: the next request starts at once.
    void fila.pedir('C').catch(() => undefined);
    expect(pedidos.map((p) => p.forma)).toEqual(['A', 'B', 'C']);
  });
});

describe('the profile', () => {
  it.each([
    [{ functionRole: 'vendas', personality: MODELOS_INICIAIS.vendas.personality, instructions: MODELOS_INICIAIS.vendas.instructions }, false],
    [{ functionRole: 'vendas', personality: MODELOS_INICIAIS.vendas.personality, instructions: 'Só vender cozinhas.' }, true],
    [{ functionRole: undefined, personality: '', instructions: '  ' }, false],
    [{ functionRole: undefined, personality: 'Direto', instructions: '' }, true],
  ])('texts adjusted %#', (f, ajustados) => expect(textosAjustados(f)).toBe(ajustados));

  it('a new function keeps a first message already written', () => {
    expect(camposDaFuncao({ initialMessage: 'Oi!' }, 'atendimento').initialMessage).toBeUndefined();
    expect(camposDaFuncao({ initialMessage: '' }, 'atendimento').initialMessage).toBe('Olá! Como posso te ajudar hoje?');
  });

  it('previews the presentation in the chosen language and lists what is missing', () => {
    expect(previaDaApresentacao('es-ES', '')).toEqual({ cliente: 'Hola, necesito ayuda.', agente: '¡Hola! Soy el asistente virtual de tu empresa. ¿En qué puedo ayudarte?' });
    expect(previaDaApresentacao('pt-BR', 'Aurora').agente).toBe('Olá! Sou o assistente virtual da Aurora. Como posso ajudar?');
    expect(faltasDoPerfil({ name: 'Lia', functionRole: 'vendas', sector: '', companyName: ' ' })).toEqual(['definir o setor que ele atende', 'informar o nome da empresa, que ele usa ao se apresentar']);
  });
});

describe('the agent’s own picture', () => {
  const bytes = (...b: number[]) => new Uint8Array([...b, ...new Array(16).fill(0)]);
  it.each([
    [bytes(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a), 'image/png'],
    [bytes(0xff, 0xd8, 0xff, 0xe1), 'image/jpeg'],
    [bytes(0x52, 0x49, 0x46, 0x46, 1, 2, 3, 4, 0x57, 0x45, 0x42, 0x50), 'image/webp'],
    // A text file renamed "foto.jpg", and an SVG, are not pictures here.
    [new TextEncoder().encode('isto é um texto qualquer'), null],
    [new TextEncoder().encode('<svg xmlns="http://www.w3.org/2000/svg"/>'), null],
    [bytes(0x52, 0x49, 0x46, 0x46, 1, 2, 3, 4, 0x57, 0x41, 0x56, 0x45), null],
  ])('content %# → %s', (b, tipo) => expect(tipoPeloConteudo(b)).toBe(tipo));

  it.each([
    [4000, 3000, { largura: 256, altura: 192 }],
    [3000, 4000, { largura: 192, altura: 256 }],
    [100, 80, { largura: 100, altura: 80 }],
    [10000, 10, { largura: 256, altura: 1 }],
  ])('%i × %i fits in the square', (l, a, m) => expect(medidasReduzidas(l, a)).toEqual(m));

  it.each([
    ['data:image/jpeg;base64,/9j/4AAQ', 'data:image/jpeg;base64,/9j/4AAQ'],
    ['data:image/svg+xml;base64,PHN2Zz4=', null],
    ['data:text/html;base64,PGI+', null],
    ['https://api.vorlane.test/arquivos/a.png', 'https://api.vorlane.test/arquivos/a.png'],
    ['https://rastreio.example/pixel.png', null],
    ['javascript:alert(1)', null],
    ['', null],
  ])('renders %s → %s', (url, seguro) => expect(enderecoSeguroDaImagem(url, 'https://api.vorlane.test')).toBe(seguro));
});

describe('served-number texts', () => {
  const numero = { connectionId: 'c', numero: '+55 11 4002-8922', nomeVerificado: 'Aurora', vinculadoAEsteAgente: false, agenteAtual: null, responsavel: { nome: 'Ana' }, podeAlterar: true };
  it.each([
    [numero, 'Sem agente escolhido.'],
    [{ ...numero, vinculadoAEsteAgente: true }, 'Atendido por este agente.'],
    [{ ...numero, agenteAtual: { nome: 'Lia', situacao: 'active' } }, 'Atendido pelo agente “Lia” (ativo).'],
    [{ ...numero, agenteAtual: { nome: 'Caio', situacao: 'paused' }, podeAlterar: false }, 'Atendido pelo agente “Caio” (pausado). Somente o proprietário e os gestores podem alterar o número de outra pessoa.'],
  ])('situation %#', (n, texto) => expect(situacaoDoNumero(n)).toBe(texto));

  it('explains the default agent and the transfer, one number or several', () => {
    expect(explicacaoDosNumeros('Lia')).toMatch(/agente ativo mais antigo da empresa \(hoje, “Lia”\)\.$/);
    expect(explicacaoDosNumeros(null)).toMatch(/mais antigo da empresa\.$/);
    expect(textoDaTransferencia([{ numero: '+55 11 4002-8922', agente: { nome: 'Lia' } }])).toBe(
      'Cada número de WhatsApp pode ser atendido por um único agente. O número +55 11 4002-8922 é atendido hoje por “Lia”. Ao confirmar, ele passa a ser atendido por este agente.',
    );
    expect(textoDaTransferencia([{ numero: null, agente: null }, { numero: '+1', agente: { nome: 'Rafa' } }])).toBe(
      'Cada número de WhatsApp pode ser atendido por um único agente. O número sem número confirmado é atendido hoje por “outro agente”. O número +1 é atendido hoje por “Rafa”. Ao confirmar, eles passam a ser atendidos por este agente.',
    );
  });
});

describe('the advanced options’ summary', () => {
  it.each([
    [{}, ['Avançado', '90 segundos', '50 respostas', '20%']],
    [{ agentTier: 'standard', replyWaitSeconds: 0, maxResponses: 999, temperature: 1 }, ['Essencial', '0 segundos', '999 respostas', '100%']],
    // 0.29 × 100 is 28.999… and 0.7 × 100 is 70.000…1 in floating point.
    [{ temperature: 0.29 }, ['Avançado', '90 segundos', '50 respostas', '29%']],
    [{ temperature: 0.7 }, ['Avançado', '90 segundos', '50 respostas', '70%']],
  ])('%j', (f, valores) => expect(resumoDaConfiguracao(f).map(([, v]) => v)).toEqual(valores));

  it.each([
    [0.1 + 0.2, 0.3],
    [0.7000000000000001, 0.7],
    [1.4, 1],
    [-0.1, 0],
  ])('the slider at %d stores %d', (posicao, temperatura) => expect(temperaturaDoControle(posicao)).toBe(temperatura));
});

describe('automations in step 4', () => {
  it.each([
    ['invalid_message', 'Formato não suportado', 'Vídeo, figurinha ou outro formato que o agente não processa'],
    ['response_limit', 'Limite de respostas atingido', 'Ao atingir 12 respostas do agente na conversa'],
    ['conversation_end', 'Atendimento concluído', 'Quando a solicitação for finalizada'],
    ['transfer_human', 'Transferência solicitada', 'Quando for necessário atendimento humano'],
    ['custom', 'Cliente pediu desconto', null],
  ])('%s reads “%s”', (trigger, nome, descricao) => expect(gatilhoDaAutomacao({ trigger, title: 'Cliente pediu desconto' }, 12)).toEqual({ nome, descricao }));

  it.each([
    // Known but not offered, and unknown: a stored action is still named.
    ['send_message', 'Enviar mensagem'],
    ['webhook_x', 'webhook_x'],
  ])('action %s is “%s”', (acao, rotulo) => expect(rotuloDaAcao(acao)).toBe(rotulo));
});
