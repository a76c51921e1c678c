import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { DadosDoCliente } from './DadosDoCliente';

usarServidor();

const campo = (chave: string, rotulo: string, valor: string | null) => ({
  campoId: `c-${chave}`, chave, rotulo, tipo: 'texto_curto', valor, texto: valor, revisao: 1, podeEditar: true, opcoes: [], atualizadoEm: null, origem: null, autorNome: null,
});
const FICHA = `${API}/dados-do-cliente/clientes/cli-1`;

function abrir(responder: (corpo: { campos: { chave: string }[] }) => Promise<Response> | Response) {
  const enviados: unknown[] = [];
  servidor.use(
    http.get(FICHA, () => HttpResponse.json({ campos: [campo('profissao', 'Profissão', 'Advogada'), campo('cidade_natal', 'Cidade natal', null)] })),
    http.put(FICHA, async ({ request }) => {
      const corpo = (await request.json()) as { campos: { chave: string }[] };
      enviados.push(corpo);
      return responder(corpo);
    }),
  );
  render(<DadosDoCliente id="cli-1" />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
  return enviados;
}

describe('the custom data section', () => {
  it('keeps a value typed while another one was being saved', async () => {
    let responder!: (r: Response) => void;
    const enviados = abrir(() => new Promise<Response>((r) => (responder = r)));
    const pessoa = userEvent.setup();
    await pessoa.type(await screen.findByLabelText('Profissão'), ' tributarista');
    await pessoa.click(screen.getByRole('button', { name: 'Salvar' }));
    await pessoa.type(screen.getByLabelText('Cidade natal'), 'Recife');
    responder(HttpResponse.json({ gravados: ['profissao'], recusados: [] }));
    expect(await screen.findByText('1 alteração não salva')).toBeVisible();
    expect(screen.getByLabelText('Cidade natal')).toHaveValue('Recife');
    expect(enviados).toEqual([{ campos: [{ chave: 'profissao', valor: 'Advogada tributarista', revisao: 1 }] }]);
  });

  it('shows a refusal beside the field it keeps, and " Salvo" for the one written', async () => {
    abrir(() => HttpResponse.json({ gravados: ['cidade_natal'], recusados: [{ chave: 'profissao', motivo: 'Outra pessoa alterou este campo.' }] }));
    const pessoa = userEvent.setup();
    await pessoa.type(await screen.findByLabelText('Profissão'), '!');
    await pessoa.type(screen.getByLabelText('Cidade natal'), 'Recife');
    await pessoa.click(screen.getByRole('button', { name: 'Salvar' }));
    expect(await screen.findByText('Outra pessoa alterou este campo.')).toBeVisible();
    expect(screen.getByText('1 alteração não salva')).toBeVisible();
    expect(screen.getByLabelText('Profissão')).toHaveValue('Advogada!');
    await pessoa.click(screen.getByRole('button', { name: 'Descartar' }));
    expect(await screen.findByText('Salvo')).toBeVisible();
  });

  it('keeps everything after a failed save and offers to try again', async () => {
    abrir(() => HttpResponse.json({ message: 'Serviço indisponível.' }, { status: 503 }));
    const pessoa = userEvent.setup();
    await pessoa.type(await screen.findByLabelText('Cidade natal'), 'Recife');
    await pessoa.click(screen.getByRole('button', { name: 'Salvar' }));
    expect(await screen.findByRole('alert')).toHaveTextContent(/Serviço indisponível\.|O que você digitou continua aqui\./);
    expect(screen.getByLabelText('Cidade natal')).toHaveValue('Recife');
    expect(screen.getByRole('button', { name: 'Tentar de novo' })).toBeEnabled();
  });
});
