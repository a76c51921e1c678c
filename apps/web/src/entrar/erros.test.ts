import { describe, expect, it } from 'vitest';
import { ApiError } from '../api/erros';
import { avisoDeEntrada, avisoDeRecuperacao } from './erros';

describe('sign-in failure wording', () => {
  it.each([
    [new ApiError('x', null), 'aviso', 'Servidor indisponível. Verifique sua conexão e tente novamente.'],
    [new ApiError('x', 502), 'aviso', 'Servidor indisponível no momento. Tente novamente em instantes.'],
    [new ApiError('x', 429), 'aviso', 'Muitas tentativas. Aguarde alguns instantes antes de tentar de novo.'],
    [new ApiError('x', 403), 'perigo', 'Conta indisponível. Contate o administrador.'],
    [new ApiError('x', 403, { message: 'Empresa suspensa.' }), 'perigo', 'Empresa suspensa.'],
    [new ApiError('x', 401, { message: 'Senha provisória expirada' }), 'perigo', 'Senha provisória expirada. Solicite um novo acesso ao administrador.'],
    [new ApiError('x', 401, { message: 'SENHA PROVISORIA EXPIRADA' }), 'perigo', 'Senha provisória expirada. Solicite um novo acesso ao administrador.'],
    [new ApiError('x', 401, { message: 'Credenciais inválidas' }), 'perigo', 'E-mail ou senha inválidos. Verifique e tente novamente.'],
    [new ApiError('x', 422), 'perigo', 'Código inválido ou expirado. Verifique e tente novamente.'],
    [new ApiError('x', 400, { message: ['E-mail obrigatório', 'outro'] }), 'perigo', 'E-mail obrigatório'],
    [new ApiError('x', 409), 'perigo', 'Não foi possível continuar.'],
    [new TypeError('quebrou'), 'perigo', 'Não foi possível continuar. Tente novamente.'],
  ])('%o reads as %s "%s"', (erro, tom, texto) => {
    expect(avisoDeEntrada(erro)).toEqual({ tom, texto });
  });
});

describe('recovery failure wording', () => {
  it.each([
    [new ApiError('x', 429), 'aviso', 'Muitas tentativas. Aguarde alguns instantes e tente de novo.'],
    [new ApiError('x', null), 'aviso', 'Servidor indisponível. Tente novamente em instantes.'],
    [new ApiError('x', 503), 'aviso', 'Servidor indisponível. Tente novamente em instantes.'],
    [new ApiError('x', 422, { message: 'Código inválido ou expirado.' }), 'perigo', 'Não foi possível enviar o código.'],
    [new TypeError('quebrou'), 'perigo', 'Não foi possível enviar o código.'],
  ])('%o reads as %s "%s"', (erro, tom, texto) => {
    expect(avisoDeRecuperacao(erro, 'Não foi possível enviar o código.')).toEqual({ tom, texto });
  });
});
