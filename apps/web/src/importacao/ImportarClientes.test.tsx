import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { afterEach, describe, expect, it } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao, lembrarSessao } from '../testes/aplicacao';
import { API, servidor, tokens, usarServidor } from '../testes/servidor';
import { filaDeToasts, toastsAtuais } from '../ui/toasts';
import { ImportarClientes } from './ImportarClientes';

usarServidor();
afterEach(() => filaDeToasts.clear());

const PREVIA = {
  totalDeLinhas: 3,
  separador: ';',
  amostra: [],
  mapeamento: [
    { indice: 0, coluna: 'Nome', alvo: { tipo: 'nome' } },
    { indice: 1, coluna: 'Celular', alvo: { tipo: 'telefone' } },
    { indice: 2, coluna: 'Fone fixo', alvo: null },
  ],
  semDestino: ['Fone fixo'],
  problemas: [{ coluna: 'Celular', motivo: 'Telefone repetido (linha 2)', linhas: [4] }],
};
// Windows-1252 bytes of "João", as Excel saves them.
const ARQUIVO = new File([Uint8Array.from([...'Nome;Celular\r\nJo'].map((c) => c.charCodeAt(0)).concat([0xe3, 0x6f]))], 'clientes.csv', { type: 'text/csv' });

async function abrir(importar: Parameters<typeof http.post>[1]) {
  const enviados: unknown[] = [];
  servidor.use(
    http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
    http.get(`${API}/dados-do-cliente/campos`, () => HttpResponse.json({ campos: [{ chave: 'profissao', rotulo: 'Profissão', tipo: 'texto_curto', opcoes: [] }] })),
    http.post(`${API}/dados-do-cliente/clientes/importar/previa`, async ({ request }) => {
      enviados.push(await request.json());
      return HttpResponse.json(PREVIA);
    }),
    http.post(`${API}/dados-do-cliente/clientes/importar`, importar),
  );
  const sessao = new Sessao(API);
  await lembrarSessao();
  await sessao.tokens.persistSession('vencido', 'refresh-0', true);
  const consultas = criarQueryClient();
  render(<ImportarClientes fechar={() => undefined} />, { wrapper: comAplicacao(sessao, consultas) });
  fireEvent.change(screen.getByLabelText('Escolher arquivo CSV'), { target: { files: [ARQUIVO] } });
  await screen.findByText('3 linhas no arquivo. Confira para onde vai cada coluna antes de importar.');
  return { enviados, consultas };
}

describe('Importar clientes', () => {
  it('sends the text with its accents, shows the proposal and keeps each target on one column', async () => {
    const { enviados } = await abrir(() => HttpResponse.json({}));
    expect(enviados).toEqual([{ texto: 'Nome;Celular\r\nJoão' }]);
    expect(screen.getByText('1 coluna sem destino: Fone fixo. A importação não cria campos — para trazê-las, crie o campo em Dados do Cliente e importe de novo.')).toBeInTheDocument();
    expect(screen.getByText('Celular: Telefone repetido (linha 2) — linha 4')).toBeInTheDocument();

    await userEvent.selectOptions(screen.getByLabelText('Destino da coluna Fone fixo'), 'telefone');
    expect(screen.getByLabelText('Destino da coluna Celular')).toHaveValue('');
    await userEvent.selectOptions(screen.getByLabelText('Destino da coluna Fone fixo'), '');
    expect(screen.getByText('Escolha qual coluna tem o telefone — é por ele que o cliente é encontrado.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Importar 3 linhas' })).toBeDisabled();
  });

  it('says which encoding it read and reads the file again in the other one when asked', async () => {
    const { enviados } = await abrir(() => HttpResponse.json({}));
    expect(screen.getByText('Lido como Windows-1252.')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Ler como UTF-8' }));
    // Those bytes are not UTF-8: read that way they would lose the "ã", so the file is refused instead.
    expect(await screen.findByRole('alert')).toHaveTextContent('O arquivo tem caracteres ilegíveis. Salve-o como CSV UTF-8 e tente de novo.');
    expect(enviados).toHaveLength(1);
  });

  it('refuses a file of more than 5,000 rows without sending it', async () => {
    let previas = 0;
    servidor.use(
      http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
      http.get(`${API}/dados-do-cliente/campos`, () => HttpResponse.json({ campos: [] })),
      http.post(`${API}/dados-do-cliente/clientes/importar/previa`, () => {
        previas++;
        return HttpResponse.json(PREVIA);
      }),
    );
    const sessao = new Sessao(API);
    await lembrarSessao();
    await sessao.tokens.persistSession('vencido', 'refresh-0', true);
    render(<ImportarClientes fechar={() => undefined} />, { wrapper: comAplicacao(sessao, criarQueryClient()) });
    const linhas = ['Nome;Celular', ...Array.from({ length: 5001 }, (_, i) => `Cliente ${i};11 9${String(i).padStart(8, '0')}`)];
    fireEvent.change(screen.getByLabelText('Escolher arquivo CSV'), { target: { files: [new File([linhas.join('\r\n')], 'grande.csv', { type: 'text/csv' })] } });
    expect(await screen.findByRole('alert')).toHaveTextContent('O arquivo passa de 5.000 linhas — divida-o em partes de até 5.000 linhas e importe cada uma.');
    expect(previas).toBe(0);
  });

  it('reports the result, the stop and the rows left out, with its toast', async () => {
    let pedido: unknown;
    await abrir(async ({ request }) => {
      pedido = await request.json();
      return HttpResponse.json({ criados: 1, atualizados: 1200, valoresGravados: 2, problemas: [{ linha: 4, motivo: 'Celular: Telefone inválido.' }], interrompida: true });
    });
    await userEvent.click(screen.getByRole('checkbox', { name: 'Célula vazia apaga o valor atual.' }));
    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Linha inválida:' }), 'parar');
    await userEvent.click(screen.getByRole('button', { name: 'Importar 3 linhas' }));
    const resultado = await screen.findByRole('status');
    expect(within(resultado).getByText('1 cliente criado, 1.200 atualizados e 2 valores gravados.')).toBeInTheDocument();
    expect(within(resultado).getByText('A importação parou na primeira linha inválida, como você pediu. O que já tinha entrado permanece.')).toBeInTheDocument();
    expect(within(resultado).getByText('1 linha ficou de fora:')).toBeInTheDocument();
    expect(within(resultado).getByText('Linha 4 — Celular: Telefone inválido.')).toBeInTheDocument();
    expect(pedido).toMatchObject({ limparVazios: true, aoInvalido: 'parar', mapeamento: PREVIA.mapeamento });
    expect(toastsAtuais().map((t) => t.titulo)).toEqual(['1 cliente criado, 1.200 atualizados.']);
    expect(screen.getByRole('button', { name: 'Fechar' })).toBeInTheDocument();
  });

  it('without an answer says a repeat is safe and reads the list again', async () => {
    const { consultas } = await abrir(() => HttpResponse.error());
    consultas.setQueryData(['customers', 'pagina', {}], { pages: [] });
    await userEvent.click(screen.getByRole('button', { name: 'Importar 3 linhas' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Não foi possível confirmar o resultado — repetir é seguro.');
    await waitFor(() => expect(consultas.getQueryState(['customers', 'pagina', {}])?.isInvalidated).toBe(true));
  });
});
