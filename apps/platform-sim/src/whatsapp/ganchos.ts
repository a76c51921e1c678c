// Test hooks of the WhatsApp connection: delayed completion, failing syncs, degraded numbers, payment accounts.
import { invalido } from '../erros.js';
import type { Rota } from '../rotas.js';
import type { Plataforma } from '../servidor.js';

export function ganchosDoWhatsApp(plataforma: Plataforma): Rota[] {
  return [
    [
      'POST',
      '/__test/whatsapp/ajustes',
      ({ corpo }) => {
        const companyId = typeof corpo.empresa === 'string' ? corpo.empresa : 'emp-aurora-moveis';
        if (!plataforma.estado.auth.empresas.has(companyId)) throw invalido('Empresa desconhecida.');
        return plataforma.estado.whatsapp.ajustar(companyId, corpo);
      },
    ],
  ];
}
