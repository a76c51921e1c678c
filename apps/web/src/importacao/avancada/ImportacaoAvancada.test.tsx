import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { afterEach, describe, expect, it } from 'vitest';
import { criarQueryClient } from '../../api/consultas';
import { Sessao } from '../../sessao/sessao';
import { comAplicacao, lembrarSessao } from '../../testes/aplicacao';
import { API, servidor, tokens, usarServidor } from '../../testes/servidor';
import { filaDeToasts, toastsAtuais } from '../../ui/toasts';
import type { Importacao } from './api';
import { ImportacaoAvancada } from './ImportacaoAvancada';
import { progressoDa, TabelaDeProblemas } from './partes';

usarServidor();
afterEach(() => filaDeToasts.clear());

const JOB: Importacao = {
  id: 'imp-1',
  nomeDoArquivo: 'clientes.csv',
  criadaEm: '2027-01-04T10:00:00.000Z',
  estado: 'revisao',
  regras: { criarNovos: true, aoInvalido: 'ignorar', existentes: 'atualizar' },
  totalDeLinhas: 6,
  invalidos: 2,
  existentesEstimados: 1,
  processadas: 0,
  criados: 0,
  atualizados: 0,
  ignorados: 0,
  falhos: 0,
  cancelamentoPedido: false,
  interrompida: false,
  problemas: [{ numero: 3, estado: 'invalido', motivo: 'Celular: Sem telefone.' }],
};

async function abrir(job: Importacao, iniciar: Importacao = job) {
  const pedidos: string[] = [];
  servidor.use(
    http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
    http.get(`${API}/dados-do-cliente/clientes/importacoes/imp-1`, () => HttpResponse.json(job)),
    http.post(`${API}/dados-do-cliente/clientes/importacoes/imp-1/iniciar`, () => HttpResponse.json(iniciar)),
    http.get(`${API}/dados-do-cliente/clientes/importacoes`, () => HttpResponse.json([job])),
    http.post(`${API}/dados-do-cliente/clientes/importar/previa`, ({ request }) => {
      pedidos.push(request.url);
      return HttpResponse.json({});
    }),
  );
  const sessao = new Sessao(API);
  await lembrarSessao();
  await sessao.tokens.persistSession('vencido', 'refresh-0', true);
  const consultas = criarQueryClient();
  const { unmount } = render(<ImportacaoAvancada importacaoId={job.id === 'nenhum' ? null : job.id} fechar={() => undefined} />, { wrapper: comAplicacao(sessao, consultas) });
  return { consultas, pedidos, unmount };
}

describe('Importação avançada', () => {
  it('opens a prepared job at its review; one whose rows are all invalid cannot be started', async () => {
    const casos: [Importacao, string, string][] = [
      [JOB, '3 clientes novos serão criados; 1 existente será atualizado. 2 linhas inválidas ficam de fora. Nada foi escrito ainda.', 'Importar 4 linhas'],
      [
        { ...JOB, invalidos: 6, existentesEstimados: 0, regras: { ...JOB.regras, criarNovos: false, aoInvalido: 'parar' } },
        'Nenhum cliente novo será criado; 0 existentes serão atualizados. A importação para na primeira linha inválida. Nada foi escrito ainda.',
        'Importar 0 linhas',
      ],
    ];
    for (const [job, frase, botao] of casos) {
      const { unmount } = await abrir(job);
      expect(await screen.findByText(frase)).toBeInTheDocument();
      expect(screen.getByRole('button', { name: botao })).toHaveProperty('disabled', job.invalidos === job.totalDeLinhas);
      expect(screen.getByText('4. Revisão')).toHaveAttribute('aria-current', 'step');
      unmount();
    }
  });

  it('takes at most three digits of default country and asks the phone preview again only for a value', async () => {
    const paises: string[] = [];
    await abrir({ ...JOB, id: 'nenhum' });
    servidor.use(
      http.get(`${API}/dados-do-cliente/campos`, () => HttpResponse.json({ campos: [] })),
      http.get(`${API}/etiquetas/disponiveis`, () => HttpResponse.json([])),
      http.post(`${API}/dados-do-cliente/clientes/importar/previa`, () =>
        HttpResponse.json({ totalDeLinhas: 1, separador: ';', amostra: [['João', '912345678']], mapeamento: [{ indice: 0, coluna: 'Nome', alvo: { tipo: 'nome' } }, { indice: 1, coluna: 'Celular', alvo: { tipo: 'telefone' } }], semDestino: [], problemas: [] }),
      ),
      http.post(`${API}/dados-do-cliente/clientes/importacoes/previa-de-telefones`, async ({ request }) => {
        const { paisPadrao } = (await request.json()) as { paisPadrao: string };
        paises.push(paisPadrao);
        return HttpResponse.json([{ original: '912345678', resultado: `+${paisPadrao}912345678` }]);
      }),
    );
    fireEvent.change(screen.getByLabelText('Escolher arquivo CSV'), { target: { files: [new File(['Nome;Celular\r\nJoão;912345678'], 'clientes.csv', { type: 'text/csv' })] } });
    await userEvent.click(await screen.findByRole('button', { name: 'Continuar' }));
    expect(await screen.findByText('912345678 → +55912345678')).toBeInTheDocument();
    const ddi = screen.getByRole('textbox', { name: 'País padrão (DDI) para telefones sem país' });
    await userEvent.clear(ddi);
    await userEvent.type(ddi, '3512');
    expect(ddi).toHaveValue('351');
    expect(await screen.findByText('912345678 → +351912345678')).toBeInTheDocument();
    await userEvent.clear(ddi);
    expect(paises).toEqual(['55', '3', '35', '351']);
  });

  it('shows a running job with its progress and the close that leaves it running', async () => {
    await abrir({ ...JOB, estado: 'em_andamento', processadas: 1 });
    expect(await screen.findByRole('status')).toHaveTextContent('50% · Importando no servidor…');
    expect(screen.getByRole('button', { name: 'Fechar (continua no servidor)' })).toBeInTheDocument();
    expect(screen.getByText('5. Importação')).toHaveAttribute('aria-current', 'step');
  });

  it('reprocesses the failed rows of an ended job, and says so when its report cannot be downloaded', async () => {
    await abrir({ ...JOB, estado: 'concluida', processadas: 4, criados: 3, falhos: 1, problemas: [{ numero: 4, estado: 'falha', motivo: 'Falha temporária.' }] });
    let reprocessado = false;
    servidor.use(
      http.post(`${API}/dados-do-cliente/clientes/importacoes/imp-1/reprocessar`, () => {
        reprocessado = true;
        return HttpResponse.json({ ...JOB, estado: 'em_andamento', processadas: 3, criados: 3 });
      }),
      http.get(`${API}/dados-do-cliente/clientes/importacoes/imp-1/relatorio.csv`, () => new HttpResponse(null, { status: 500 })),
    );
    await userEvent.click(await screen.findByRole('button', { name: 'Relatório' }));
    await waitFor(() => expect(toastsAtuais().map((t) => t.titulo)).toEqual(['Não foi possível baixar o relatório.']));
    await userEvent.click(screen.getByRole('button', { name: 'Reprocessar 1 com falha' }));
    expect(await screen.findByRole('status')).toHaveTextContent('83% · Importando no servidor…');
    expect(reprocessado).toBe(true);
    expect(screen.queryByRole('button', { name: /^Reprocessar/ })).toBeNull();
  });

  it('a job already ended in the answer to its start still reloads the customers and the CRM lists', async () => {
    const { consultas } = await abrir(JOB, { ...JOB, estado: 'concluida', processadas: 4, criados: 3, atualizados: 1 });
    consultas.setQueryData(['customers', 'pagina', {}], { pages: [] });
    consultas.setQueryData(['crm', 'quadro'], {});
    await userEvent.click(await screen.findByRole('button', { name: 'Importar 4 linhas' }));
    expect(await screen.findByRole('status')).toHaveTextContent('100% · Importação concluída.');
    await waitFor(() => expect([consultas.getQueryState(['customers', 'pagina', {}])?.isInvalidated, consultas.getQueryState(['crm', 'quadro'])?.isInvalidated]).toEqual([true, true]));
  });

  it('refuses a spreadsheet before anything is sent', async () => {
    const { pedidos } = await abrir({ ...JOB, id: 'nenhum' });
    const planilha = new File([Uint8Array.from([0x50, 0x4b, 0x03, 0x04])], 'clientes.xlsx', { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' });
    fireEvent.change(screen.getByLabelText('Escolher arquivo CSV'), { target: { files: [planilha] } });
    expect(await screen.findByRole('alert')).toHaveTextContent('Só CSV. Planilhas do Excel precisam ser salvas como CSV antes — XLSX não é lido aqui.');
    expect(pedidos).toEqual([]);
  });
});

describe('the job progress and its rows left out', () => {
  it('draws progress in whole percent, 0 for an empty file and never past 100', () => {
    const casos: [number, number, number, number][] = [
      [0, 0, 0, 0],
      [1, 0, 3, 33],
      [2, 1, 3, 100],
      [120, 5, 100, 100],
    ];
    for (const [processadas, invalidos, totalDeLinhas, esperado] of casos) expect(progressoDa({ processadas, invalidos, totalDeLinhas })).toBe(esperado);
  });

  it('points to the report only when more than 50 rows were left out', () => {
    const problemas = Array.from({ length: 50 }, (_, i) => ({ numero: i + 2, estado: i % 2 ? 'ignorado' : 'invalido', motivo: 'x' }));
    const casos: [number, boolean][] = [
      [50, false],
      [80, true],
    ];
    for (const [invalidos, nota] of casos) {
      const { unmount } = render(<TabelaDeProblemas job={{ ...JOB, invalidos, problemas }} />);
      expect(screen.getAllByRole('row')).toHaveLength(51);
      expect(screen.queryByText('Mostrando as 50 primeiras — o relatório traz todas.') !== null).toBe(nota);
      unmount();
    }
  });
});
