// Which WhatsApp numbers each agent serves: one agent per number, the company's oldest active agent for a
// number nobody chose. The agents' records keep the served numbers; this module only reads and moves them.
import { z } from 'zod';
import { agentes } from '../agentes/modulo.js';
import { ehGestao } from '../conversas/modelo.js';
import { ErroApi } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo, type Contexto } from '../modulo.js';
import type { Mundo } from '../mundo.js';

const Escolha = z.object({ connectionIds: z.array(z.string().max(200)).max(50), transferir: z.boolean().default(false) });

/** 409 naming each number another agent serves. */
class NumeroDeOutroAgente extends ErroApi {
  constructor(private readonly conflitos: { numero: string | null; agente: { nome: string } }[]) {
    super(409, 'Um dos números já é atendido por outro agente.', 'NUMERO_DE_OUTRO_AGENTE', 'code');
  }

  override corpo() {
    return { ...super.corpo(), conflitos: this.conflitos };
  }
}

const nomeDe = (campos: Record<string, unknown>) => (typeof campos.name === 'string' ? campos.name : String(campos.id));

function contexto(ctx: Contexto, mundo: Mundo) {
  const quem = ctx.quem();
  const todos = mundo.de(agentes).daEmpresa(quem.empresa.id);
  const id = ctx.params.id!;
  mundo.de(agentes).um(quem.empresa.id, id); // 404 for another company's agent
  const agente = todos.find((r) => r.campos.id === id)!;
  const conexao = mundo.sessoes.empresas.get(quem.empresa.id)?.whatsapp;
  const dono = [...mundo.sessoes.contas.values()].find((c) => c.vinculos.some((v) => v.companyId === quem.empresa.id && v.role === 'owner'));
  // The company's one connection, when it ever connected.
  const conexoes = conexao?.id ? [{ id: conexao.id, numero: conexao.phoneNumber, nome: conexao.displayName, responsavel: dono }] : [];
  return { quem, todos, agente, conexoes };
}

function resposta(c: ReturnType<typeof contexto>) {
  const { quem, todos, agente, conexoes } = c;
  const padrao = todos.filter((r) => r.campos.status === 'active').sort((a, b) => String(a.campos.createdAt).localeCompare(String(b.campos.createdAt)))[0];
  return {
    agente: { situacao: agente.campos.status },
    agentePadrao: padrao ? { nome: nomeDe(padrao.campos) } : null,
    numeros: conexoes.map((x) => {
      const servidor = x.numero ? todos.find((r) => r.numeros.includes(x.numero!)) : undefined;
      return {
        connectionId: x.id,
        numero: x.numero,
        nomeVerificado: x.nome,
        vinculadoAEsteAgente: servidor === agente,
        agenteAtual: servidor && servidor !== agente ? { nome: nomeDe(servidor.campos), situacao: servidor.campos.status } : null,
        responsavel: { nome: x.responsavel?.name ?? '—' },
        podeAlterar: ehGestao(quem.vinculo.role) || x.responsavel?.id === quem.conta.id,
      };
    }),
  };
}

export const numerosDosAgentes = modulo({
  nome: 'numerosDosAgentes',
  criar: () => null,
  rotas: [
    ['GET', '/agents/:id/numeros-do-whatsapp', (ctx, _e, mundo) => resposta(contexto(ctx, mundo))],
    [
      'PUT',
      '/agents/:id/numeros-do-whatsapp',
      (ctx, _e, mundo) => {
        const c = contexto(ctx, mundo);
        const { connectionIds, transferir } = validar(Escolha, ctx.corpo);
        const atual = resposta(c);
        const pedidos = new Set(connectionIds);
        for (const n of atual.numeros) {
          const muda = pedidos.has(n.connectionId) !== n.vinculadoAEsteAgente;
          if (muda && !n.podeAlterar) throw new ErroApi(403, 'Somente o proprietário e os gestores podem alterar o número de outra pessoa.', 'SEM_PERMISSAO');
        }
        const conflitos = atual.numeros.filter((n) => pedidos.has(n.connectionId) && n.agenteAtual).map((n) => ({ numero: n.numero, agente: { nome: n.agenteAtual!.nome } }));
        if (conflitos.length > 0 && !transferir) {
          throw new NumeroDeOutroAgente(conflitos);
        }
        for (const x of c.conexoes) {
          if (!x.numero) continue;
          for (const r of c.todos) r.numeros = r.numeros.filter((n) => n !== x.numero || (r === c.agente && pedidos.has(x.id)));
          if (pedidos.has(x.id) && !c.agente.numeros.includes(x.numero)) c.agente.numeros.push(x.numero);
        }
        return resposta(c);
      },
    ],
  ],
});
