import { describe, expect, it } from 'vitest';
import { ApiError } from '../../api/erros';
import { fraseDaMeta, fraseDoErroDeEnvio } from './errosDaMeta';

describe('Meta send refusals in plain words', () => {
  it.each([
    // code apart, code inside the text, both
    ['132015', 'Template is paused due to low quality', 'A Meta pausou este modelo por baixa qualidade. Escolha outro modelo aprovado ou aguarde a reativação.'],
    [null, '(#131026) Message undeliverable: the recipient is not a WhatsApp user.', 'A Meta não conseguiu entregar a mensagem: o número do cliente não usa o WhatsApp ou ainda não aceitou os termos atuais do aplicativo.'],
    ['131056', '(#131056) Pair rate limit hit: too many messages sent from this phone number', 'Foram enviadas muitas mensagens para este cliente em pouco tempo. Aguarde alguns minutos e tente novamente.'],
    ['132018', null, 'Uma variável tem quebra de linha, tabulação ou espaços em excesso. Ajuste o texto e tente novamente.'],
    // unknown codes: the text through the connection wording, or a sentence around the bare number
    ['190', '(#190) Error validating access token: Session has expired', 'A autorização com a Meta expirou ou foi negada. Refaça a conexão para autorizar novamente.'],
    ['139999', '(#139999)', 'A Meta recusou o envio (código 139999). Tente novamente ou fale com o suporte da VORLANE.'],
    [null, '139999', null],
    ['139999', '', 'A Meta recusou o envio (código 139999). Tente novamente ou fale com o suporte da VORLANE.'],
    // the platform's own Portuguese sentence stays as it is
    [null, 'Conversa sem telefone válido.', 'Conversa sem telefone válido.'],
    [null, '  ', null],
  ])('code %j with %j reads %j', (codigo, mensagem, esperado) => expect(fraseDaMeta(codigo, mensagem)).toBe(esperado));

  it('reads the code from the error envelope and says nothing for a failure without an answer', () => {
    const recusa = new ApiError('x', 422, { message: '(#132001) Template does not exist', code: '132001', statusCode: 422 });
    expect(fraseDoErroDeEnvio(recusa)).toBe('Este modelo não existe mais na Meta para o seu número. Sincronize os modelos em Marketing e escolha outro.');
    expect(fraseDoErroDeEnvio(new ApiError('rede', null))).toBeNull();
    expect(fraseDoErroDeEnvio(new Error('x'))).toBeNull();
  });
});
