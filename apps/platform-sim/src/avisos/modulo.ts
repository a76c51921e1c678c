// Attention signals: agenda, platform notifications, banners, pop-ups, communication topics, and their hooks.
import { z } from 'zod';
import { conversas as moduloDeConversas } from '../conversas/modulo.js';
import type { Pessoa } from '../conversas/modelo.js';
import { empresaDoGancho } from '../ganchos.js';
import { naoEncontrado } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';
import { Avisos } from './avisos.js';

/** Stream event name of each notice origin, and the `origem` an internal notice carries. */
const EVENTO_DA_ORIGEM: Record<string, [name: string, origem?: string]> = {
  retomada: ['retomada.aviso'],
  espera: ['espera.aviso'],
  compartilhamento: ['aviso.interno', 'compartilhamento'],
  transferencia: ['aviso.interno', 'transferencia'],
  carteira: ['carteira.aviso'],
  crm: ['crm.aviso'],
};

const opcional = (campo: string) => z.string({ error: `"${campo}" deve ser um texto.` }).optional();
/** A notice of any origin about a conversation, as the platform would publish it. */
const AvisoDeTeste = z.object({
  empresa: empresaDoGancho,
  origem: z.enum(Object.keys(EVENTO_DA_ORIGEM), { error: `"origem" deve ser um de ${Object.keys(EVENTO_DA_ORIGEM).join(', ')}.` }),
  conversationId: z.string({ error: 'Informe "conversationId".' }).min(1, { error: 'Informe "conversationId".' }),
  titulo: opcional('titulo'),
  href: opcional('href'),
  papel: opcional('papel'),
  regra: opcional('regra'),
  carteiraId: opcional('carteiraId'),
  descricao: opcional('descricao'),
  at: z
    .string({ error: '"at" deve ser uma data ISO 8601.' })
    .refine((at) => !Number.isNaN(Date.parse(at)), { error: '"at" deve ser uma data ISO 8601.' })
    .optional(),
});

const naoVazio = (campo: string) => z.string({ error: `"${campo}" deve ser um texto.` }).refine((t) => t.trim() !== '', { error: `"${campo}" deve ser um texto.` });
const EdicaoDePopup = z.object({ titulo: naoVazio('titulo').optional(), mensagem: naoVazio('mensagem').optional() });

const TODOS_OS_TOPICOS = 'Envie "features", "updates", "fixes" e "announcements" como verdadeiro ou falso.';
const topico = z.boolean({ error: TODOS_OS_TOPICOS });
const Preferencias = z.object({ features: topico, updates: topico, fixes: topico, announcements: topico });

const FalhaDasPreferencias = z.object({ falhar: z.boolean({ error: 'Informe "falhar": true ou false.' }) });

/** Someone who sees every conversation of the company: tells whether the conversation is there at all. */
const GESTAO: Pessoa = { id: '', name: '', avatarUrl: null, role: 'platform_admin', sectorId: null };

export const avisos = modulo({
  nome: 'avisos',
  // The agenda is laid out against the clock when the announcements are first used.
  criar: (mundo) => {
    let avisos: Avisos | undefined;
    return () => (avisos ??= new Avisos(mundo.agora));
  },
  rotas: [
    [
      'GET',
      '/agenda/upcoming',
      (ctx, avisos) => {
        ctx.quem();
        return avisos().proximosEventos(ctx.query);
      },
    ],
    ['GET', '/platform-notifications', (ctx, avisos) => avisos().pagina(ctx.quem().conta.id, ctx.query)],
    [
      'GET',
      '/platform-notifications/banners',
      (ctx, avisos) => {
        ctx.quem();
        return avisos().listarBanners();
      },
    ],
    ['POST', '/platform-notifications/read-all', (ctx, avisos) => avisos().marcarTodas(ctx.quem().conta.id)],
    ['POST', '/platform-notifications/:id/read', (ctx, avisos) => avisos().marcarLida(ctx.quem().conta.id, ctx.params.id!)],
    ['GET', '/system-popups/active', (ctx, avisos) => avisos().popupsAtivos(ctx.quem().conta.id)],
    ['POST', '/system-popups/:id/dismiss', (ctx, avisos) => avisos().dispensar(ctx.quem().conta.id, ctx.params.id!)],
    ['GET', '/me/communication-preferences', (ctx, avisos) => avisos().preferenciasDe(ctx.quem().conta.id)],
    ['PUT', '/me/communication-preferences', (ctx, avisos) => avisos().salvarPreferencias(ctx.quem().conta.id, validar(Preferencias, ctx.corpo))],
  ],
  ganchos: [
    [
      'POST',
      '/__test/avisos',
      ({ corpo }, _avisos, mundo) => {
        const { conversas } = mundo.de(moduloDeConversas);
        const { empresa: companyId, origem, ...campos } = validar(AvisoDeTeste, corpo);
        const [name, origemInterna] = EVENTO_DA_ORIGEM[origem]!;
        const data: Record<string, unknown> = origemInterna ? { ...campos, origem: origemInterna } : campos;
        const id = campos.conversationId;
        const alcanca = (p: Pessoa) => {
          try {
            conversas.alcancar(p, companyId, id);
            return true;
          } catch {
            return false;
          }
        };
        if (!alcanca(GESTAO)) throw naoEncontrado('Conversa não encontrada nesta empresa.');
        return { name, eventId: mundo.tempoReal.publicar(companyId, name, data, alcanca) };
      },
    ],
    ['POST', '/__test/popups/:id/editar', ({ params, corpo }, avisos) => avisos().editarPopup(params.id!, validar(EdicaoDePopup, corpo))],
    [
      'POST',
      '/__test/preferencias-de-comunicacao/falha',
      ({ corpo }, avisos) => {
        const { falhar } = validar(FalhaDasPreferencias, corpo);
        avisos().falharPreferencias = falhar;
        return { falhar };
      },
    ],
  ],
});
