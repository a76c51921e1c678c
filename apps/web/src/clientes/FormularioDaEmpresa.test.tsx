import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao, config } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { toastsAtuais } from '../ui/toasts';
import { FormularioDaEmpresa } from './FormularioDaEmpresa';

usarServidor();

const REGISTRO = `${config.cnpjApiOrigin}/api/cnpj/v1/:cnpj`;

function abrir(responder: (corpo: Record<string, unknown>) => Promise<Response> | Response) {
  const enviados: Record<string, unknown>[] = [];
  servidor.use(
    http.post(`${API}/crm/organizations`, async ({ request }) => {
      const corpo = (await request.json()) as Record<string, unknown>;
      enviados.push(corpo);
      return responder(corpo);
    }),
  );
  const aoCriar = vi.fn();
  const aoFechar = vi.fn();
  render(<FormularioDaEmpresa aoFechar={aoFechar} aoCriar={aoCriar} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
  return { enviados, aoCriar, aoFechar, pessoa: userEvent.setup() };
}

// They type as a person does: a loaded machine needs more than the default 5 s.
describe('the company form', { timeout: 15_000 }, () => {
  it('is busy until the answer, and a 409 keeps it open with the platform\'s sentence and every value typed', async () => {
    let responder!: (r: Response) => void;
    const { enviados, aoFechar, pessoa } = abrir(() => new Promise<Response>((r) => (responder = r)));
    const criar = screen.getByRole('button', { name: 'Criar' });
    expect(criar).toBeDisabled();
    await pessoa.type(screen.getByLabelText('Razão social'), 'Serra Verde Ltda.');
    await pessoa.type(screen.getByLabelText('CNPJ'), '33445566000186');
    expect(screen.getByLabelText('CNPJ')).toHaveValue('33.445.566/0001-86');
    await pessoa.click(criar);
    expect(await screen.findByRole('button', { name: 'Criando…' })).toBeDisabled();
    expect(screen.getByLabelText('Razão social')).toBeDisabled();
    responder(HttpResponse.json({ message: 'Já existe uma empresa cliente com este CNPJ.', statusCode: 409 }, { status: 409 }));
    await screen.findByRole('button', { name: 'Criar' });
    expect(toastsAtuais()).toContainEqual(expect.objectContaining({ tom: 'erro', titulo: 'Já existe uma empresa cliente com este CNPJ.' }));
    expect(aoFechar).not.toHaveBeenCalled();
    expect(screen.getByLabelText('Razão social')).toHaveValue('Serra Verde Ltda.');
    expect(screen.getByLabelText('CNPJ')).toHaveValue('33.445.566/0001-86');
    expect(enviados[0]).toMatchObject({ legalName: 'Serra Verde Ltda.', cnpj: '33445566000186', tradeName: null, state: null });
  });

  it('sends nothing while the CNPJ fails its check digits, letters and all', async () => {
    const { enviados, pessoa } = abrir(() => HttpResponse.json({ id: 'org-n1' }));
    await pessoa.type(screen.getByLabelText('Razão social'), 'Ateliê');
    await pessoa.type(screen.getByLabelText('CNPJ'), '12abc34501de36');
    expect(screen.getByLabelText('CNPJ')).toHaveValue('12.ABC.345/01DE-36');
    await pessoa.click(screen.getByRole('button', { name: 'Criar' }));
    expect(await screen.findByText('CNPJ inválido.')).toBeInTheDocument();
    expect(enviados).toEqual([]);
  });

  it('creates, toasts with the name and hands the new id over', async () => {
    const { aoCriar, pessoa } = abrir(() => HttpResponse.json({ id: 'org-n1' }));
    await pessoa.type(screen.getByLabelText('Razão social'), 'Quadra Nova Arquitetura Ltda.');
    await pessoa.type(screen.getByLabelText('Nome fantasia'), 'Quadra Nova');
    await pessoa.click(screen.getByRole('button', { name: 'Criar' }));
    await vi.waitFor(() => expect(aoCriar).toHaveBeenCalledWith('org-n1'));
    expect(toastsAtuais()).toContainEqual(expect.objectContaining({ tom: 'sucesso', titulo: 'Empresa cliente “Quadra Nova” criada.' }));
  });

  it('fills only the blank fields from the registry, and says so when the registry fails', async () => {
    const pedidos: string[] = [];
    servidor.use(
      http.get(REGISTRO, ({ params, request }) => {
        pedidos.push(String(params.cnpj));
        // The session's token never goes to the registry.
        expect(request.headers.get('authorization')).toBeNull();
        return params.cnpj === 'AB1CD2EF000170'
          ? HttpResponse.json({ razao_social: 'Quadra Nova Arquitetura Ltda.', nome_fantasia: 'Quadra Nova', municipio: 'Curitiba', uf: 'pr' })
          : HttpResponse.json({ message: 'CNPJ não encontrado.' }, { status: 404 });
      }),
    );
    const { pessoa } = abrir(() => HttpResponse.json({ id: 'x' }));
    const preencher = screen.getByRole('button', { name: 'Preencher pelo CNPJ' });
    expect(preencher).toBeDisabled();
    await pessoa.type(screen.getByLabelText('Nome fantasia'), 'Quadra');
    await pessoa.type(screen.getByLabelText('CNPJ'), 'ab1cd2ef000170');
    await pessoa.click(preencher);
    await vi.waitFor(() => expect(screen.getByLabelText('Razão social')).toHaveValue('Quadra Nova Arquitetura Ltda.'));
    expect(screen.getByLabelText('Nome fantasia')).toHaveValue('Quadra');
    expect(screen.getByLabelText('Cidade')).toHaveValue('Curitiba');
    expect(screen.getByLabelText('Estado')).toHaveValue('PR');

    await pessoa.clear(screen.getByLabelText('CNPJ'));
    await pessoa.type(screen.getByLabelText('CNPJ'), '77889900000166');
    await pessoa.click(preencher);
    expect(await screen.findByText('Não foi possível consultar o CNPJ agora.')).toBeInTheDocument();
    expect(pedidos).toEqual(['AB1CD2EF000170', '77889900000166']);
  });
});
