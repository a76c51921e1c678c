// The workspace around the inbox: the person, their companies and permissions, policy revisions,
// the global search, the company's ownership and switches.
import type { Presenca } from '../autenticacao/autenticacao.js';
import { usuarioCompleto } from '../autenticacao/modulo.js';
import { z } from 'zod';
import { buscar } from '../busca.js';
import { conversas as moduloDeConversas } from '../conversas/modulo.js';
import { CHAVES_DE_PERMISSAO, type Empresa, type Papel } from '../dados.js';
import { empresaDoGancho } from '../ganchos.js';
import { invalido, naoEncontrado } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';

export interface TransferenciaDePropriedade {
  id: string;
  companyId: string;
  de: { id: string; nome: string };
  para: { id: string };
  motivo: string | null;
}

export interface EspacoDeTrabalho {
  revisoes: { acessoAsConversas: number; visibilidade: number };
  transferencias: TransferenciaDePropriedade[];
}

const PAPEIS_DE_GESTAO = new Set(['owner', 'manager', 'platform_admin']);
const PRESENCAS_ESCOLHIVEIS = ['available', 'busy', 'away', 'paused', 'offline'] as const satisfies Presenca[];

const MudancaDePresenca = z.object({ status: z.enum(PRESENCAS_ESCOLHIVEIS, { error: 'Status de presença inválido.' }) });

const PAPEIS = ['collaborator', 'specialist', 'manager', 'owner', 'platform_admin'] as const satisfies Papel[];
const ERRO_DE_PAPEIS = 'telefoneMascaradoPara deve ser uma lista de papéis.';
const sim = (campo: string) => z.boolean({ error: `${campo} deve ser true ou false.` }).optional();
/** A policy change a test makes, with its revision bumped. */
const MudancaDePolitica = z.object({
  empresa: empresaDoGancho,
  especialistaVeSetor: sim('especialistaVeSetor'),
  especialistaVeFila: sim('especialistaVeFila'),
  telefoneMascaradoPara: z.array(z.enum(PAPEIS, { error: ERRO_DE_PAPEIS }), { error: ERRO_DE_PAPEIS }).optional(),
});

const TransferenciaDeTeste = z.object({
  de: z.string({ error: 'Informe "de" e "para" com e-mails de contas.' }),
  para: z.string({ error: 'Informe "de" e "para" com e-mails de contas.' }),
  motivo: z.string().nullish().transform((m) => m ?? null),
});

const MudancaDeRecurso = z.object({
  empresa: empresaDoGancho,
  chave: z.string({ error: 'Informe "chave" e "ligado" (e "empresa", se não for a Aurora).' }),
  ligado: z.boolean({ error: 'Informe "chave" e "ligado" (e "empresa", se não for a Aurora).' }),
});

function empresaPublica({ ehMatriz: _m, canais: _c, recursos: _r, whatsapp: _w, ...empresa }: Empresa) {
  return empresa;
}

export const espaco = modulo<EspacoDeTrabalho>({
  nome: 'espaco',
  criar: () => ({ revisoes: { acessoAsConversas: 1, visibilidade: 1 }, transferencias: [] }),
  rotas: [
    ['GET', '/users/me', (ctx, _espaco, mundo) => usuarioCompleto(mundo.sessoes, ctx.quem())],
    [
      'PATCH',
      '/users/me/status',
      (ctx, _espaco, mundo) => {
        const quem = ctx.quem();
        quem.conta.status = validar(MudancaDePresenca, ctx.corpo).status;
        return usuarioCompleto(mundo.sessoes, quem);
      },
    ],
    ['POST', '/presence/heartbeat', (ctx) => void ctx.quem()],
    ['GET', '/companies/me', (ctx) => empresaPublica(ctx.quem().empresa)],
    [
      'GET',
      '/me/permissions',
      (ctx) => {
        const { conta, vinculo, empresa } = ctx.quem();
        return {
          userId: conta.id,
          companyId: empresa.id,
          role: vinculo.role,
          managerial: PAPEIS_DE_GESTAO.has(vinculo.role),
          sectorId: vinculo.sectorId,
          permissions: Object.fromEntries(CHAVES_DE_PERMISSAO.map((p) => [p, vinculo.permissoes.includes(p)])),
          channelIds: empresa.canais,
        };
      },
    ],
    [
      'GET',
      '/empresas',
      (ctx, _espaco, mundo) => {
        const { conta, empresa: atual } = ctx.quem();
        const itens = conta.vinculos.map((v) => {
          const empresa = mundo.sessoes.empresas.get(v.companyId)!;
          return { id: empresa.id, nome: empresa.name, papel: v.role, ehMatriz: empresa.ehMatriz, atual: empresa.id === atual.id, podeEntrar: true };
        });
        // The group is the main company's; other companies the person works for are "external".
        return { empresas: itens.filter((i) => i.ehMatriz || i.atual), externas: itens.filter((i) => !i.ehMatriz && !i.atual) };
      },
    ],
    [
      'GET',
      '/acesso-as-conversas/minha',
      (ctx, { revisoes }) => ({ revisao: revisoes.acessoAsConversas, perfil: ctx.quem().vinculo.role }),
    ],
    ['GET', '/visibilidade/minha', (ctx, { revisoes }) => ({ revisao: revisoes.visibilidade, perfil: ctx.quem().vinculo.role })],
    [
      'GET',
      '/busca',
      (ctx) => ({
        itens: buscar(ctx.quem().empresa.id, ctx.query.get('q') ?? '').map(({ companyId: _c, ...item }) => item),
      }),
    ],
    [
      'GET',
      '/empresa/propriedade',
      (ctx, { transferencias }) => ({ pendente: transferencias.find((t) => t.companyId === ctx.quem().empresa.id) ?? null }),
    ],
    [
      'POST',
      '/empresa/propriedade/transferencias/:id/:acao',
      (ctx, espaco, mundo) => {
        const quem = ctx.quem();
        const t = espaco.transferencias.find((x) => x.id === ctx.params.id && x.companyId === quem.empresa.id);
        if (!t || t.para.id !== quem.conta.id) throw naoEncontrado('Transferência não encontrada.');
        if (ctx.params.acao !== 'aceitar' && ctx.params.acao !== 'recusar') throw naoEncontrado('Ação desconhecida.');
        espaco.transferencias = espaco.transferencias.filter((x) => x !== t);
        if (ctx.params.acao === 'aceitar') mundo.sessoes.tornarProprietario(quem.conta.id, quem.empresa.id, t.de.id);
      },
    ],
    [
      'GET',
      '/empresa/recursos',
      (ctx) => Object.entries(ctx.quem().empresa.recursos).map(([chave, ligado]) => ({ chave, ligado })),
    ],
  ],
  ganchos: [
    [
      'POST',
      '/__test/politicas/:tipo/revisao',
      ({ params, corpo }, { revisoes }, mundo) => {
        if (params.tipo !== 'acesso-as-conversas' && params.tipo !== 'visibilidade') throw invalido('Use acesso-as-conversas ou visibilidade.');
        // The body may carry the change itself.
        const { empresa, ...mudanca } = validar(MudancaDePolitica, corpo);
        mundo.de(moduloDeConversas).conversas.mudarPoliticas(empresa, mudanca);
        if (params.tipo === 'acesso-as-conversas') revisoes.acessoAsConversas += 1;
        else revisoes.visibilidade += 1;
        return revisoes;
      },
    ],
    [
      'POST',
      '/__test/propriedade/transferencia',
      ({ corpo }, { transferencias }, { sessoes }) => {
        const pedido = validar(TransferenciaDeTeste, corpo);
        const de = sessoes.contaPorEmail(pedido.de);
        const para = sessoes.contaPorEmail(pedido.para);
        if (!de || !para) throw invalido('Informe "de" e "para" com e-mails de contas.');
        const t = {
          id: `transf-${transferencias.length + 1}`,
          companyId: de.vinculos[0]!.companyId,
          de: { id: de.id, nome: de.name },
          para: { id: para.id },
          motivo: pedido.motivo,
        };
        transferencias.push(t);
        return t;
      },
    ],
    [
      'POST',
      '/__test/recursos',
      ({ corpo }, _espaco, { sessoes }) => {
        const mudanca = validar(MudancaDeRecurso, corpo);
        const empresa = sessoes.empresas.get(mudanca.empresa);
        if (!empresa) throw invalido('Informe "chave" e "ligado" (e "empresa", se não for a Aurora).');
        empresa.recursos[mudanca.chave] = mudanca.ligado;
        return empresa.recursos;
      },
    ],
  ],
});
