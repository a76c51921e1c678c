import { describe, expect, it, vi } from 'vitest';
import type { WhatsAppConnection } from './api';
import { abrirLinkDaMeta, aplicarMensagem, fraseDoLembrete, MetaErrorWording, mostraPedidoDeConexao, origemDaMeta, seloDoPagamento, tempoComIdade } from './regras';

const DOMINIOS = ['facebook.com', 'facebook.net'];
const conexao = (campos: Partial<WhatsAppConnection>) => ({ connected: false, ...campos }) as WhatsAppConnection;

describe('Meta error wording', () => {
  it.each([
    ['Integração NÃO CONFIGURADA', 'A integração com a Meta ainda não foi configurada nesta instância. Fale com o suporte da VORLANE.'],
    ['Phone number not verificado', 'O número ainda não foi verificado na Meta. Conclua a verificação do número no WhatsApp Business e tente novamente.'],
    ['Invalid TOKEN for phone', 'A autorização com a Meta expirou ou foi negada. Refaça a conexão para autorizar novamente.'],
    ['Missing permission', 'Faltam permissões na conta da Meta. Verifique os acessos do WhatsApp Business e tente de novo.'],
    ['Número inválido', 'Houve um problema com o número informado na Meta. Confira o número no WhatsApp Business e tente novamente.'],
    ['  Algo estranho aconteceu  ', 'Algo estranho aconteceu'],
    ['   ', null],
    ['', null],
    [null, null],
  ])('%j reads as %j', (texto, esperado) => expect(MetaErrorWording(texto)).toBe(esperado));
});

describe('time with age', () => {
  const agora = Date.parse('2026-12-15T15:00:00Z');
  const antes = (ms: number) => new Date(agora - ms).toISOString();
  it.each([
    [antes(20_000), 'agora mesmo'],
    [antes(29_000), 'agora mesmo'],
    [antes(5 * 60_000), 'há 5 min'],
    [antes(59 * 60_000 + 40_000), 'há 1 h'],
    [antes(90 * 60_000), 'há 2 h'],
    [antes(1_439 * 60_000), 'há 24 h'],
    [antes(36 * 3_600_000), 'há 2 d'],
  ])('%s is %s', (iso, idade) => expect(tempoComIdade(iso, agora)).toMatch(new RegExp(`^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d · ${idade}$`)));
  it.each([null, undefined, '', 'ontem'])('%j gives a dash', (v) => expect(tempoComIdade(v, agora)).toBe('—'));
});

describe('the connect prompt rule', () => {
  it.each([
    [conexao({ status: 'DISCONNECTED' }), 0, true, 'a record without id (never connected)'],
    [conexao({ id: 'w', status: 'ERROR' }), undefined, true, 'visiveis missing'],
    [conexao({ id: 'w', status: 'DEGRADED' }), 0, true, 'degraded'],
    [conexao({}), 0, true, 'no status counts as DISCONNECTED'],
    [conexao({ id: 'w', status: 'ACTIVE' }), 0, false, 'active'],
    [conexao({ id: 'w', status: 'ERROR' }), 2, false, 'conversations visible'],
    [null, 0, false, 'no record at all'],
    [undefined, 0, false, 'a failed request'],
  ])('%j with %j visible → %j (%s)', (c, visiveis, esperado, _caso) => expect(mostraPedidoDeConexao(c, visiveis)).toBe(esperado));
});

describe("Meta's window messages", () => {
  const finish = { type: 'WA_EMBEDDED_SIGNUP', event: 'FINISH', data: { waba_id: 'w1', phone_number_id: 'p1', business_id: 'b1', current_step: 'done' } };
  it.each([
    ['https://www.facebook.com', true],
    ['https://facebook.com', true],
    ['https://business.facebook.net', true],
    ['https://evilfacebook.com', false],
    ['https://facebook.com.evil.example', false],
    ['https://www.facebook.com.evil.example', false],
    ['null', false],
    ['não é origem', false],
  ])('origin %s is Meta: %s', (origem, esperado) => expect(origemDaMeta(origem, DOMINIOS)).toBe(esperado));

  it('captures FINISH as object or JSON text, ignores other types and invalid JSON', () => {
    const vazio = {};
    expect(aplicarMensagem(vazio, 'https://www.facebook.com', finish, DOMINIOS)).toEqual({ wabaId: 'w1', phoneNumberId: 'p1', businessId: 'b1', currentStep: 'done' });
    expect(aplicarMensagem(vazio, 'https://www.facebook.com', JSON.stringify({ ...finish, event: 'FINISH_WHATSAPP_BUSINESS_APP_ONBOARDING' }), DOMINIOS).wabaId).toBe('w1');
    for (const dados of ['{"type":', '"texto"', { ...finish, type: 'OUTRO' }, null, 42]) {
      expect(aplicarMensagem(vazio, 'https://www.facebook.com', dados, DOMINIOS)).toBe(vazio);
    }
    expect(aplicarMensagem(vazio, 'https://evilfacebook.com', finish, DOMINIOS)).toBe(vazio);
  });

  it('a CANCEL keeps what FINISH captured and adds its mark; a later FINISH replaces it all', () => {
    const depoisDoFinish = aplicarMensagem({}, 'https://www.facebook.com', finish, DOMINIOS);
    const cancelado = aplicarMensagem(depoisDoFinish, 'https://www.facebook.com', { type: 'WA_EMBEDDED_SIGNUP', event: 'CANCEL', data: { current_step: 'PHONE' } }, DOMINIOS);
    expect(cancelado).toEqual({ wabaId: 'w1', phoneNumberId: 'p1', businessId: 'b1', currentStep: 'PHONE', cancelled: true });
    expect(aplicarMensagem(cancelado, 'https://www.facebook.com', finish, DOMINIOS).cancelled).toBeUndefined();
  });

  it('never throws, and changes nothing, for random messages from random origins', () => {
    // A small seeded generator: the same 2,000 cases every run.
    let semente = 7;
    const aleatorio = () => ((semente = (semente * 1_103_515_245 + 12_345) % 2 ** 31) / 2 ** 31);
    const pedacos = ['https://', 'facebook.com', '.', 'evil', ':443', '/', '{', '"type"', ':', '"WA_EMBEDDED_SIGNUP"', '}', 'null', '[', ']', ',', ' '];
    const texto = () => Array.from({ length: Math.floor(aleatorio() * 8) }, () => pedacos[Math.floor(aleatorio() * pedacos.length)]).join('');
    for (let i = 0; i < 2_000; i++) {
      const origem = texto();
      const vazio = {};
      const depois = aplicarMensagem(vazio, origem, aleatorio() < 0.5 ? texto() : { type: texto(), event: texto(), data: texto() }, DOMINIOS);
      expect(depois).toBe(vazio);
    }
  });
});

describe('Meta payment', () => {
  it.each([
    [{ aviso: 'parceiro', modalidade: 'direta' }, true, 'Faturado pelo parceiro', 'marca'],
    [{ aviso: 'orientar', modalidade: 'desconhecida' }, true, 'Em confirmação', 'neutro'],
    [{ aviso: 'orientar', modalidade: 'direta' }, true, 'Pagamento pendente', 'aviso'],
    [{ aviso: 'falha', modalidade: 'direta' }, true, 'Falha no pagamento', 'perigo'],
    [{ aviso: 'consulta', modalidade: 'direta' }, true, 'Pagamento cadastrado', 'sucesso'],
    [{ aviso: 'sem-dados', modalidade: 'direta' }, true, 'Consultar na Meta', 'neutro'],
  ])('%j gives %s', (conta, acesso, rotulo, tom) => expect(seloDoPagamento(conta, acesso)).toMatchObject({ rotulo, tom }));

  it('tells who may register the card', () => {
    expect(seloDoPagamento({ aviso: 'orientar', modalidade: 'direta' }, true).frase).toMatch(/Cadastre o método/);
    expect(seloDoPagamento({ aviso: 'orientar', modalidade: 'direta' }, false).frase).toMatch(/Peça a um administrador/);
  });

  it('opens only https links, without opener or referrer', () => {
    const abrir = vi.fn(() => null);
    for (const link of ['http://business.facebook.com', 'javascript:alert(1)', ' https://x', '', null]) abrirLinkDaMeta(link, abrir);
    expect(abrir).not.toHaveBeenCalled();
    abrirLinkDaMeta('https://business.facebook.com/billing', abrir);
    expect(abrir).toHaveBeenCalledWith('https://business.facebook.com/billing', '_blank', 'noopener,noreferrer');
  });

  it.each([
    [[], 'Uma conta do WhatsApp conectada está sem método'],
    [['+55 11 4002-8922'], 'O número +55 11 4002-8922 está sem método'],
    [['+55 1', '+55 2'], 'Os números +55 1, +55 2 estão sem método'],
  ])('the reminder sentence for %j', (numeros, inicio) => expect(fraseDoLembrete(numeros)).toBe(`${inicio} de pagamento na Meta, que cobra as tarifas de mensagens diretamente.`));
});
