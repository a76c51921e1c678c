// An error answer of the platform: `message` for people, `codigo` (or `code`) for the client's rules.
export class ErroApi extends Error {
  constructor(
    readonly status: number,
    message: string,
    readonly codigo?: string,
    /** Recent verification and file checks use `code` instead of `codigo`. */
    readonly campo: 'codigo' | 'code' = 'codigo',
  ) {
    super(message);
  }

  corpo(): Record<string, unknown> {
    const corpo: Record<string, unknown> = { message: this.message, statusCode: this.status };
    if (this.codigo) corpo[this.campo] = this.codigo;
    return corpo;
  }
}

export const naoAutenticado = (message: string, codigo: string) => new ErroApi(401, message, codigo);
export const invalido = (message: string, codigo = 'DADOS_INVALIDOS') => new ErroApi(422, message, codigo);
export const muitasTentativas = () =>
  new ErroApi(429, 'Muitas tentativas. Aguarde alguns instantes antes de tentar de novo.', 'MUITAS_TENTATIVAS');
export const naoEncontrado = (message: string) => new ErroApi(404, message, 'NAO_ENCONTRADO');
