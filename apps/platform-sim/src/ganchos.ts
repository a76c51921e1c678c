// Test-only endpoints under "/__test/", served only with --test-hooks.
import { ErroApi, invalido } from './erros.js';
import { aplicar, semFalhas } from './falhas.js';
import type { Rota } from './rotas.js';
import type { Plataforma } from './servidor.js';

const para = (query: URLSearchParams) => {
  const valor = query.get('para');
  if (!valor) throw invalido('Informe ?para=<e-mail>.');
  return valor;
};

export function ganchosDeTeste(plataforma: Plataforma): Rota[] {
  return [
    ['POST', '/__test/reiniciar', async () => void (await plataforma.reiniciar())],

    ['GET', '/__test/emails', ({ query }) => plataforma.correio.doDestinatario(para(query))],
    [
      'GET',
      '/__test/emails/ultimo',
      ({ query }) => {
        const email = plataforma.correio.doDestinatario(para(query)).at(-1);
        if (!email) throw new ErroApi(404, 'Nenhum e-mail para este endereço.', 'NAO_ENCONTRADO');
        return email;
      },
    ],

    ['GET', '/__test/falhas', () => plataforma.falhas],
    [
      'POST',
      '/__test/falhas',
      ({ corpo }) => {
        try {
          aplicar(plataforma.falhas, corpo);
        } catch (erro) {
          throw invalido((erro as Error).message);
        }
        return plataforma.falhas;
      },
    ],
    ['DELETE', '/__test/falhas', () => void (plataforma.falhas = semFalhas())],

    [
      'POST',
      '/__test/politicas/:tipo/revisao',
      ({ params }) => {
        const { revisoes } = plataforma.estado;
        if (params.tipo === 'acesso-as-conversas') revisoes.acessoAsConversas += 1;
        else if (params.tipo === 'visibilidade') revisoes.visibilidade += 1;
        else throw invalido('Use acesso-as-conversas ou visibilidade.');
        return revisoes;
      },
    ],
    [
      'POST',
      '/__test/propriedade/transferencia',
      ({ corpo }) => {
        const { auth, transferencias } = plataforma.estado;
        const de = auth.contaPorEmail(String(corpo.de ?? ''));
        const para = auth.contaPorEmail(String(corpo.para ?? ''));
        if (!de || !para) throw invalido('Informe "de" e "para" com e-mails de contas.');
        const t = {
          id: `transf-${transferencias.length + 1}`,
          companyId: de.vinculos[0]!.companyId,
          de: { id: de.id, nome: de.name },
          para: { id: para.id },
          motivo: typeof corpo.motivo === 'string' ? corpo.motivo : null,
        };
        transferencias.push(t);
        return t;
      },
    ],
    ['POST', '/__test/acessos/expirar', () => void plataforma.estado.auth.expirarAcessos()],
    ['POST', '/__test/verificacoes/esquecer', () => void plataforma.estado.auth.esquecerVerificacoes()],

    [
      'GET',
      '/__test/requisicoes',
      ({ query }) => {
        const prefixo = query.get('prefixo') ?? '';
        return plataforma.requisicoes.filter((r) => r.caminho.startsWith(prefixo));
      },
    ],
    ['DELETE', '/__test/requisicoes', () => void (plataforma.requisicoes = [])],
  ];
}
