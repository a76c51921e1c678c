// Test hooks of the attention signals: notices of any origin, edited pop-ups, failing topic saves.
import { invalido, naoEncontrado } from '../erros.js';
import type { Pessoa } from '../conversas/modelo.js';
import type { Rota } from '../rotas.js';
import type { Plataforma } from '../servidor.js';
import { avisosDe } from './avisos.js';

/** Stream event name of each notice origin, and the `origem` an internal notice carries. */
const EVENTO_DA_ORIGEM: Record<string, [name: string, origem?: string]> = {
  retomada: ['retomada.aviso'],
  espera: ['espera.aviso'],
  compartilhamento: ['aviso.interno', 'compartilhamento'],
  transferencia: ['aviso.interno', 'transferencia'],
  carteira: ['carteira.aviso'],
  crm: ['crm.aviso'],
};
const CAMPOS_OPCIONAIS = ['titulo', 'href', 'papel', 'regra', 'carteiraId', 'descricao'] as const;

/** Someone who sees every conversation of the company: tells whether the conversation is there at all. */
const GESTAO: Pessoa = { id: '', name: '', avatarUrl: null, role: 'platform_admin', sectorId: null };

function dadosDoAviso(corpo: Record<string, unknown>): [name: string, data: Record<string, unknown>] {
  const evento = typeof corpo.origem === 'string' ? EVENTO_DA_ORIGEM[corpo.origem] : undefined;
  if (!evento) throw invalido(`"origem" deve ser um de ${Object.keys(EVENTO_DA_ORIGEM).join(', ')}.`);
  if (typeof corpo.conversationId !== 'string' || !corpo.conversationId) throw invalido('Informe "conversationId".');
  const data: Record<string, unknown> = { conversationId: corpo.conversationId };
  if (evento[1]) data.origem = evento[1];
  for (const campo of CAMPOS_OPCIONAIS) {
    if (corpo[campo] === undefined) continue;
    if (typeof corpo[campo] !== 'string') throw invalido(`"${campo}" deve ser um texto.`);
    data[campo] = corpo[campo];
  }
  if (corpo.at !== undefined) {
    if (typeof corpo.at !== 'string' || Number.isNaN(Date.parse(corpo.at))) throw invalido('"at" deve ser uma data ISO 8601.');
    data.at = corpo.at;
  }
  return [evento[0], data];
}

export function ganchosDeAvisos(plataforma: Plataforma): Rota[] {
  return [
    [
      'POST',
      '/__test/avisos',
      ({ corpo }) => {
        const { conversas, tempoReal } = plataforma.estado;
        const [name, data] = dadosDoAviso(corpo);
        const companyId = typeof corpo.empresa === 'string' ? corpo.empresa : 'emp-aurora-moveis';
        const id = data.conversationId as string;
        const alcanca = (p: Pessoa) => {
          try {
            conversas.alcancar(p, companyId, id);
            return true;
          } catch {
            return false;
          }
        };
        if (!alcanca(GESTAO)) throw naoEncontrado('Conversa não encontrada nesta empresa.');
        return { name, eventId: tempoReal.publicar(companyId, name, data, alcanca) };
      },
    ],
    ['POST', '/__test/popups/:id/editar', ({ params, corpo }) => avisosDe(plataforma.estado).editarPopup(params.id!, corpo)],
    [
      'POST',
      '/__test/preferencias-de-comunicacao/falha',
      ({ corpo }) => {
        if (typeof corpo.falhar !== 'boolean') throw invalido('Informe "falhar": true ou false.');
        avisosDe(plataforma.estado).falharPreferencias = corpo.falhar;
        return { falhar: corpo.falhar };
      },
    ],
  ];
}
