import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../../api/consultas';
import { esquemaDePermissoes } from '../../lib/permissoes';
import { esquemaDaEmpresa, esquemaDeUsuario } from '../../sessao/esquemas';
import { Sessao } from '../../sessao/sessao';
import { comAplicacao } from '../../testes/aplicacao';
import { API, empresa, servidor, usarServidor, usuario } from '../../testes/servidor';
import type { AgentFlow } from '../fluxo';
import { Assistente } from './Assistente';

usarServidor();

const existente: AgentFlow = { nodes: [{ id: 'x', type: 'bloco_notas', position: { x: 0, y: 0 }, data: { nota: 'antes' } }], edges: [] };

function montar(permissions: Record<string, boolean>) {
  servidor.use(http.get(`${API}/agents/destinos-do-fluxo`, () => HttpResponse.json({ setores: [], pessoas: [], agentes: [], formularios: [], mensagensAprovadas: [] })));
  const sessao = new Sessao(API);
  sessao.store.signedIn(
    esquemaDeUsuario.parse(usuario),
    esquemaDaEmpresa.parse(empresa),
    esquemaDePermissoes.parse({ userId: 'u-1', companyId: 'c-1', role: 'manager', managerial: false, permissions }),
    'full',
  );
  const aoMontar = vi.fn<(f: AgentFlow, relato: string) => void>();
  const Envoltorio = comAplicacao(sessao, criarQueryClient());
  render(
    <Envoltorio>
      <Assistente segmentoDetectado="odontologia" fluxoAtual={existente} aoMontar={aoMontar} aoFechar={() => {}} />
    </Envoltorio>,
  );
  return aoMontar;
}

const eu = () => userEvent.setup();
async function ateAUltima(u: ReturnType<typeof eu>, { comRespostas }: { comRespostas: boolean }) {
  expect(screen.getByRole('combobox')).toHaveValue('odontologia');
  await u.click(screen.getByRole('button', { name: 'Próximo' }));
  if (comRespostas) await u.type(screen.getByLabelText('O que a sua empresa faz'), 'Clínica odontológica no centro');
  await u.click(screen.getByRole('button', { name: 'Próximo' }));
  if (comRespostas) {
    await u.type(screen.getByLabelText('Pergunta do cliente'), 'Vocês atendem convênio?');
    await u.type(screen.getByLabelText('Resposta'), 'Sim, os principais convênios.');
  }
  await u.click(screen.getByRole('button', { name: 'Próximo' }));
  await u.click(screen.getByRole('button', { name: 'Próximo' }));
  expect(screen.getByText('Pergunta 5 de 5. Nada é salvo antes da sua revisão no editor.')).toBeInTheDocument();
}

describe('the question assistant', () => {
  it('names what is missing and builds nothing', async () => {
    const u = eu();
    const aoMontar = montar({ view_sectors: true, view_attendants: true });
    await ateAUltima(u, { comRespostas: false });
    await u.click(screen.getByRole('button', { name: 'Montar o fluxo' }));
    expect(screen.getByText('Descreva o que a sua empresa faz.')).toBeInTheDocument();
    expect(screen.getByText('Escreva ao menos uma dúvida comum dos clientes e a resposta dela.')).toBeInTheDocument();
    expect(aoMontar).not.toHaveBeenCalled();
  });

  it('builds locally below the existing steps, with its report', async () => {
    const u = eu();
    const aoMontar = montar({ view_sectors: false, view_attendants: true });
    await ateAUltima(u, { comRespostas: true });
    expect(screen.queryByRole('button', { name: 'Montar com o Tavix (1 crédito de IA)' })).not.toBeInTheDocument();
    await u.click(screen.getByRole('button', { name: 'Montar o fluxo' }));
    const [fluxo, relato] = aoMontar.mock.calls[0]!;
    expect(relato).toBe('O fluxo foi montado com os textos das suas respostas, sem custo. Revise cada etapa antes de salvar.');
    expect(fluxo.nodes[0]).toEqual(existente.nodes[0]);
    expect(fluxo.nodes.some((e) => e.data.mensagem === 'Sim, os principais convênios.')).toBe(true);
  });

  it('the AI build: a failure keeps the answers; its flow arrives with fresh ids and without loose links', async () => {
    const u = eu();
    const pedidos: unknown[] = [];
    let falhar = true;
    servidor.use(
      http.post(`${API}/agents/assistente-de-fluxo`, async ({ request }) => {
        pedidos.push(await request.json());
        if (falhar) return HttpResponse.json({ message: 'O Tavix está indisponível.' }, { status: 503 });
        return HttpResponse.json({
          flow: {
            nodes: [
              { id: 'x', type: 'inicio_canal', position: { x: 48, y: 56 }, data: {} },
              { id: 'x', type: 'enviar_mensagem', position: { x: 348, y: 56 }, data: { mensagem: 'Olá' } },
            ],
            edges: [{ id: 'l', source: 'x', target: 'sumida' }],
          },
          aviso: 'Simulador local: o fluxo foi montado sem IA.',
          creditosConsumidos: 0,
        });
      }),
    );
    const aoMontar = montar({ view_sectors: true, view_attendants: true });
    await ateAUltima(u, { comRespostas: true });
    await u.click(screen.getByRole('button', { name: 'Montar com o Tavix (1 crédito de IA)' }));
    expect(await screen.findByText('O Tavix está indisponível.')).toBeInTheDocument();
    expect(aoMontar).not.toHaveBeenCalled();
    await u.click(screen.getByRole('button', { name: 'Voltar' }));
    await u.click(screen.getByRole('button', { name: 'Voltar' }));
    expect(screen.getByLabelText('Pergunta do cliente')).toHaveValue('Vocês atendem convênio?');

    falhar = false;
    for (let i = 0; i < 2; i++) await u.click(screen.getByRole('button', { name: 'Próximo' }));
    await u.click(screen.getByRole('button', { name: 'Montar com o Tavix (1 crédito de IA)' }));
    await vi.waitFor(() => expect(aoMontar).toHaveBeenCalled());
    const [fluxo, relato] = aoMontar.mock.calls[0]!;
    expect(relato).toBe('Simulador local: o fluxo foi montado sem IA. Nenhum crédito de IA foi consumido. Revise cada etapa antes de salvar.');
    const ids = fluxo.nodes.map((e) => e.id);
    expect(new Set(ids).size).toBe(3);
    expect(fluxo.edges).toEqual([]);
    expect(pedidos[1]).toMatchObject({ usarIa: true, respostas: { segmento: 'odontologia', oQueFaz: 'Clínica odontológica no centro' } });
  }, 15_000);
});
