import { render, screen, within } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { MemoryRouter } from 'react-router';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { esquemaDoCliente } from './api';
import { PainelDoCliente } from './PainelDoCliente';

usarServidor();

const cliente = esquemaDoCliente.parse({ id: 'cli-vip', name: 'Dra. Helena Vasconcelos', phoneNumber: '5511987654321', channels: ['whatsapp'], metadata: {}, conversations: [] });
const vazio = { fonte: null, itens: [] };

function abrir(contexto: () => Response) {
  servidor.use(
    http.get(`${API}/busca/contexto/cliente/cli-vip`, contexto),
    http.get(`${API}/etiquetas/clientes/cli-vip`, () => HttpResponse.json([])),
    http.get(`${API}/etiquetas/disponiveis`, () => HttpResponse.json([])),
    http.get(`${API}/dados-do-cliente/clientes/cli-vip`, () => HttpResponse.json({ campos: [] })),
  );
  const Aplicacao = comAplicacao(new Sessao(API), criarQueryClient());
  render(
    <MemoryRouter>
      <Aplicacao>
        <PainelDoCliente cliente={cliente} aoFechar={() => {}} />
      </Aplicacao>
    </MemoryRouter>,
  );
  return screen.getByRole('region', { name: 'Acompanhamento' });
}

describe("the customer panel's follow-up context", () => {
  it('links each portfolio the person reaches, under its source', async () => {
    const bloco = abrir(() =>
      HttpResponse.json({
        proximaAtividade: null,
        atividadesVencidas: 0,
        oportunidades: vazio,
        conversas: vazio,
        carteiras: { fonte: 'carteiras que você alcança', itens: [{ id: 'cart-estrategicos', nome: 'Clientes estratégicos' }, { id: 'cart/2', nome: 'Vendas da Carla' }] },
      }),
    );
    const titulo = await within(bloco).findByRole('heading', { name: /^Carteiras/ });
    expect(titulo).toHaveTextContent('Carteiras carteiras que você alcança');
    const links = within(bloco).getAllByRole('link').filter((l) => l.getAttribute('href')?.includes('/carteiras/'));
    expect(links.map((l) => [l.textContent, l.getAttribute('href')])).toEqual([
      ['Clientes estratégicos', '/onboarding/app/carteiras/cart-estrategicos'],
      ['Vendas da Carla', '/onboarding/app/carteiras/cart%2F2'],
    ]);
  });

  it('leaves the block out when the customer is in no portfolio the person reaches, ', async () => {
    const bloco = abrir(() => HttpResponse.json({ proximaAtividade: null, atividadesVencidas: 0, oportunidades: vazio, conversas: vazio, carteiras: vazio }));
    await within(bloco).findByText('Nenhuma oportunidade aberta.');
    expect(within(bloco).queryByRole('heading', { name: /^Carteiras/ })).toBeNull();
  });

  it('says so when the context cannot be read', async () => {
    const bloco = abrir(() => HttpResponse.json({ message: 'Falhou.' }, { status: 500 }));
    expect(await within(bloco).findByText('Não foi possível carregar o acompanhamento deste cliente.')).toBeInTheDocument();
  });
});
