import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, describe, expect, it } from 'vitest';
import { criarQueryClient } from '../../api/consultas';
import { ContextoDoCrm } from '../../crm/contexto';
import type { CrmWorkspace } from '../../crm/esquemas';
import { Sessao } from '../../sessao/sessao';
import { comAplicacao } from '../../testes/aplicacao';
import { API, servidor, usarServidor } from '../../testes/servidor';
import { ToastHost } from '../../ui/ToastHost';
import { filaDeToasts } from '../../ui/toasts';
import { separarArquivos } from './Arquivos';
import Registro360, { resolvePorAtividade } from './Registro360';

usarServidor();
afterEach(() => filaDeToasts.clear());

const TUDO = Object.fromEntries(['customer.view', 'customer.edit', 'portfolio.transfer'].map((c) => [c, true]));
const ws = (pode: Record<string, boolean> = TUDO, inteligencia = false): CrmWorkspace => ({
  enabled: true, pipelines: [], capacidades: { escopo: 'tudo', pode }, eu: { id: 'usr-eu', nome: 'Eu', role: 'manager' }, configuracoes: null, inteligencia,
});
const CLIENTE = { id: 'cli-1', name: 'Beatriz Nunes', phoneNumber: '+5511961234567', channels: ['whatsapp'], isVip: false, crmStatus: 'active', metadata: {}, conversations: [], etiquetas: [] };
// The company linked now is far past the first page of companies.
const EMPRESA = { id: 'org-250', tradeName: 'Marcenaria Duzentos e Cinquenta', legalName: 'MDC Ltda.' };
const resumo = (cliente: Record<string, unknown> = {}) => ({
  origem: 'whatsapp', ultimaConversa: null, saude: { score: 55, nivel: 'atencao', fatores: [{ rotulo: 'Sem próxima atividade agendada', efeito: -10 }] },
  cliente: { crmStatus: 'active', organizationId: EMPRESA.id, organization: EMPRESA, email: 'bia@example.com', ownerUserId: null, owner: null, ...cliente },
  papel: null, pipeline: { abertas: [], ganhas: 0, valorGanho: 0, valorEmPipeline: 0 }, vendasRegistradas: { quantidade: 0, totalCentavos: 0 }, proximaAtividade: null, produtos: [],
});

function abrir(respostas: { cliente?: () => Response; resumo?: () => Response; pode?: Record<string, boolean>; inteligencia?: boolean; aba?: string } = {}) {
  const enviados: unknown[] = [];
  servidor.use(
    http.get(`${API}/customers/cli-1`, respostas.cliente ?? (() => HttpResponse.json(CLIENTE))),
    http.get(`${API}/crm/customers/cli-1/resumo`, respostas.resumo ?? (() => HttpResponse.json(resumo()))),
    http.get(`${API}/crm/organizations`, () => HttpResponse.json({ itens: Array.from({ length: 60 }, (_, i) => ({ id: `org-${i}`, legalName: `Empresa ${i}` })), total: 300 })),
    http.get(`${API}/dados-do-cliente/clientes/cli-1`, () => HttpResponse.json({ campos: [] })),
    http.get(`${API}/dados-do-cliente/campos`, () => HttpResponse.json({ campos: [] })),
    http.get(`${API}/etiquetas/clientes/cli-1`, () => HttpResponse.json([])),
    http.get(`${API}/etiquetas/disponiveis`, () => HttpResponse.json([])),
    http.get(`${API}/crm/customers/cli-1/timeline`, () =>
      HttpResponse.json([
        { grupo: 'crm', tipo: 'oportunidade', titulo: 'Cozinha <img src=x onerror="window.__linhaExecutou=1">', detalhe: 'Proposta', quando: '2027-01-02T15:00:00Z', ref: { entidade: 'opportunity', id: 'op-1' } },
      ]),
    ),
    http.get(`${API}/users`, () => HttpResponse.json([{ id: 'usr-eu', name: 'Eu' }, { id: 'usr-carla', name: 'Carla Mendes' }])),
    http.patch(`${API}/crm/customers/cli-1`, async ({ request }) => {
      enviados.push(await request.json());
      return HttpResponse.json(CLIENTE);
    }),
  );
  // One answer per read: the outage cases count what the screen asks.
  const consultas = criarQueryClient();
  consultas.setDefaultOptions({ queries: { ...consultas.getDefaultOptions().queries, retry: false } });
  render(
    <ContextoDoCrm.Provider value={ws(respostas.pode, respostas.inteligencia)}>
      <MemoryRouter initialEntries={[`/onboarding/app/clientes/cli-1${respostas.aba ? `?aba=${respostas.aba}` : ''}`]}>
        <Routes>
          <Route path="/onboarding/app/clientes/:customerId" element={<Registro360 />} />
        </Routes>
      </MemoryRouter>
      <ToastHost />
    </ContextoDoCrm.Provider>,
    { wrapper: comAplicacao(new Sessao(API), consultas) },
  );
  return enviados;
}

describe('the 360 record', () => {
  it.each([
    ['a company past the first page of companies stays linked, only the changed e-mail goes', {}, { email: 'beatriz@example.com' }],
    ['an archived customer sends no status', { crmStatus: 'archived' }, { email: 'beatriz@example.com' }],
  ])('%s', async (_caso, cliente, esperado) => {
    const enviados = abrir({ resumo: () => HttpResponse.json(resumo(cliente)) });
    const pessoa = userEvent.setup();
    await pessoa.click(await screen.findByRole('button', { name: 'Editar' }));
    const dialogo = await screen.findByRole('dialog', { name: 'Editar cliente no CRM' });
    expect(within(dialogo).getByRole('combobox', { name: 'Empresa cliente' })).toHaveValue(EMPRESA.tradeName);
    const email = within(dialogo).getByLabelText('E-mail');
    await pessoa.clear(email);
    await pessoa.type(email, ' beatriz@example.com ');
    await pessoa.click(within(dialogo).getByRole('button', { name: 'Salvar' }));
    expect(await screen.findByText('Cliente atualizado.')).toBeInTheDocument();
    expect(enviados).toEqual([esperado]);
  }, 15_000);

  it('unlinks the company only when "Nenhuma" is chosen', async () => {
    const enviados = abrir();
    const pessoa = userEvent.setup();
    await pessoa.click(await screen.findByRole('button', { name: 'Editar' }));
    const dialogo = await screen.findByRole('dialog', { name: 'Editar cliente no CRM' });
    await pessoa.click(within(dialogo).getByRole('button', { name: /Mostrar empresas/ }));
    await pessoa.click(await screen.findByRole('option', { name: 'Nenhuma' }));
    await pessoa.click(within(dialogo).getByRole('button', { name: 'Salvar' }));
    await screen.findByText('Cliente atualizado.');
    expect(enviados).toEqual([{ organizationId: null }]);
  }, 15_000);

  it.each([
    ['404', 404, 'Cliente não disponível.', false],
    ['403', 403, 'Cliente não disponível.', false],
    ['503', 503, 'Serviço em manutenção.', true],
  ])('a summary answered %s', async (_s, status, texto, tenta) => {
    let vezes = 0;
    abrir({
      resumo: () => {
        vezes += 1;
        return vezes === 1 ? HttpResponse.json({ message: status === 503 ? 'Serviço em manutenção.' : 'Não encontrado.' }, { status }) : HttpResponse.json(resumo());
      },
    });
    expect(await screen.findByRole('heading', { name: texto })).toBeVisible();
    expect(screen.getByRole('link', { name: 'Voltar' })).toHaveAttribute('href', '/onboarding/app/crm/clientes');
    const tentar = screen.queryByRole('button', { name: 'Tentar novamente' });
    expect(tentar !== null).toBe(tenta);
    if (tentar) {
      await userEvent.click(tentar);
      expect(await screen.findByRole('heading', { name: 'Beatriz Nunes', level: 1 })).toBeVisible();
    }
  });

  it.each([
    ['without portfolio.transfer one who edits assumes an unowned customer as themself', { 'customer.edit': true }, null, 'Assumir', { ownerUserId: 'usr-eu' }, 'Cliente assumido.'],
    ['with portfolio.transfer a person is chosen', TUDO, { ownerUserId: 'usr-eu', owner: { name: 'Eu' } }, 'Transferir', { ownerUserId: 'usr-carla' }, 'Cliente transferido.'],
  ])('%s', async (_caso, pode, dono, botao, esperado, toast) => {
    const enviados = abrir({ pode, resumo: () => HttpResponse.json(resumo(dono ?? {})) });
    const pessoa = userEvent.setup();
    await pessoa.click(await screen.findByRole('button', { name: botao }));
    const dialogo = await screen.findByRole('dialog', { name: `${botao} Beatriz Nunes` });
    const confirmar = within(dialogo).getByRole('button', { name: 'Confirmar' });
    if (botao === 'Transferir') {
      expect(confirmar).toBeDisabled();
      await pessoa.selectOptions(await within(dialogo).findByLabelText('Novo responsável'), 'usr-carla');
    }
    await pessoa.click(confirmar);
    expect(await screen.findByText(toast)).toBeInTheDocument();
    expect(enviados).toEqual([esperado]);
  });

  it('offers no transfer to one without portfolio.transfer when the customer has an owner', async () => {
    abrir({ pode: { 'customer.edit': true }, resumo: () => HttpResponse.json(resumo({ ownerUserId: 'usr-carla', owner: { name: 'Carla Mendes' } })) });
    expect(await screen.findByText('Carla Mendes')).toBeVisible();
    expect(screen.queryByRole('button', { name: /Transferir|Assumir/ })).toBeNull();
  });

  it('draws the timeline\'s outside text as text and links a deal to its drawer', async () => {
    abrir();
    await userEvent.click(await screen.findByRole('tab', { name: 'Histórico' }));
    const link = await screen.findByRole('link', { name: 'Cozinha <img src=x onerror="window.__linhaExecutou=1">' });
    expect(link).toHaveAttribute('href', '/onboarding/app/crm/oportunidades?abrir=op-1');
    expect(screen.getByRole('region', { name: 'Histórico' }).querySelector('img')).toBeNull();
    expect((window as { __linhaExecutou?: number }).__linhaExecutou).toBeUndefined();
  });
  it('lists the customer\'s deals from a query by customer, each opening its drawer, and creates one for this customer', async () => {
    const pedidos: unknown[] = [];
    abrir({ pode: { ...TUDO, 'opportunity.create': true } });
    servidor.use(
      http.post(`${API}/crm/opportunities/pagina`, async ({ request }) => {
        pedidos.push(await request.json());
        return HttpResponse.json({
          itens: [
            { id: 'op-2', name: 'Dormitório <b>planejado</b>', status: 'open', pipelineId: 'p', pipeline: { name: 'Vendas' }, stageId: 'e', stage_: { name: 'Medição' }, owner: { id: 'u', name: 'Carla Mendes' }, estimatedValue: 18500, currency: 'BRL' },
            { id: 'op-9', name: 'Lavanderia', status: 'lost', pipelineId: 'p', stageId: 'e', stage_: { name: 'Perdida' }, estimatedValue: 4250.5, currency: 'USD' },
          ],
          total: 2,
        });
      }),
    );
    const pessoa = userEvent.setup();
    await pessoa.click(await screen.findByRole('tab', { name: 'Oportunidades (0)' }));
    const negocio = await screen.findByRole('link', { name: 'Dormitório <b>planejado</b>' });
    expect(negocio).toHaveAttribute('href', '/onboarding/app/crm/oportunidades?abrir=op-2');
    const linha = negocio.closest('li')!;
    expect(linha).toHaveTextContent('Vendas · Carla Mendes');
    expect(linha).toHaveTextContent('Medição');
    expect(linha).toHaveTextContent(/R\$\s18\.500,00/);
    expect(screen.getByRole('link', { name: 'Lavanderia' }).closest('li')).toHaveTextContent(/Perdida.*US\$\s4\.250,50/);
    expect(pedidos).toEqual([{ customerId: 'cli-1', status: ['open', 'on_hold', 'won', 'lost'], ordem: 'recente', limite: 50 }]);
    await pessoa.click(within(screen.getByRole('tabpanel')).getByRole('button', { name: 'Criar oportunidade' }));
    const dialogo = await screen.findByRole('dialog');
    expect(within(dialogo).getByText('Beatriz Nunes')).toBeVisible();
    expect(within(dialogo).getByText(`Empresa cliente: ${EMPRESA.tradeName}`)).toBeVisible();
  });

  it('lists activities across deals with their due texts and sends a trimmed note, keeping the text when it fails', async () => {
    const notas: unknown[] = [];
    let falhar = true;
    abrir({ pode: { ...TUDO, 'activity.manage': true } });
    servidor.use(
      http.get(`${API}/crm/activities`, ({ request }) => {
        const q = new URL(request.url).searchParams;
        expect([q.get('filtro'), q.get('customerId'), q.get('limite')]).toEqual(['todas', 'cli-1', '100']);
        return HttpResponse.json([
          { id: 'a1', type: 'call', title: 'Ligar', status: 'pending', dueAt: '2020-01-01T12:00:00Z', assignee: { name: 'Carla Mendes' } },
          { id: 'a2', type: 'meeting', title: 'Reunião de fechamento', status: 'completed', dueAt: null, completedAt: '2026-12-20T15:00:00Z' },
        ]);
      }),
      http.post(`${API}/crm/notes`, async ({ request }) => {
        notas.push(await request.json());
        if (falhar) return HttpResponse.json({ message: 'Fora do ar.' }, { status: 503 });
        return HttpResponse.json({ id: 'n1' });
      }),
    );
    const pessoa = userEvent.setup();
    await pessoa.click(await screen.findByRole('tab', { name: 'Atividades' }));
    const ligar = (await screen.findByText('Ligar · Ligação · Carla Mendes')).closest('li')!;
    expect(within(ligar).getByText(/^venceu há/)).toHaveClass('tom-perigo');
    expect(within(ligar).getByRole('button', { name: 'Concluir Ligar' })).toBeEnabled();
    const feita = screen.getByText('Reunião de fechamento · Reunião').closest('li')!;
    expect(within(feita).getByText('feita 20 de dezembro')).toBeVisible();
    expect(within(feita).queryByRole('button')).toBeNull();

    await pessoa.click(screen.getByRole('tab', { name: 'Histórico' }));
    const caixa = await screen.findByLabelText('Nova nota');
    const salvar = screen.getByRole('button', { name: 'Salvar nota' });
    await pessoa.type(caixa, '   ');
    expect(salvar).toBeDisabled();
    await pessoa.type(caixa, 'Prefere WhatsApp  ');
    await pessoa.click(salvar);
    expect(await screen.findByText('Fora do ar.')).toBeInTheDocument();
    expect(caixa).toHaveValue('   Prefere WhatsApp  ');
    falhar = false;
    await pessoa.click(salvar);
    expect(await screen.findByText('Nota registrada.')).toBeInTheDocument();
    expect(caixa).toHaveValue('');
    expect(notas).toEqual([{ body: 'Prefere WhatsApp', customerId: 'cli-1' }, { body: 'Prefere WhatsApp', customerId: 'cli-1' }]);
  });

  it('shows the tags the platform answers as links to their tags', async () => {
    abrir();
    servidor.use(
      http.get(`${API}/etiquetas/clientes/cli-1`, () =>
        HttpResponse.json([{ etiqueta: { id: 'etq-vip', nome: 'VIP', cor: '#db2777' } }, { etiqueta: { id: 'etq-corp', nome: 'Cliente corporativo', cor: '#7c3aed' } }]),
      ),
    );
    const etiquetas = await screen.findByRole('region', { name: 'Etiquetas' });
    expect(await within(etiquetas).findByText('Cliente corporativo')).toBeVisible();
    expect(within(etiquetas).getByText('VIP')).toBeVisible();
    expect(within(etiquetas).queryByText('Nenhuma tag adicionada')).toBeNull();
  });

  it.each([
    ['Sem próxima atividade agendada', -10, true],
    ['2 Atividades vencidas', -15, true],
    ['Próxima atividade agendada', 5, false],
    ['Sem interação nos últimos 30 dias', -20, false],
  ])('"%s" (%d) is resolved by an activity: %s', (rotulo, efeito, resolve) => {
    expect(resolvePorAtividade({ rotulo, efeito })).toBe(resolve);
  });

  it.each([
    ['the header\'s Reunião', 'Reunião', 'Reunião', 'meeting'],
    ['Resolver beside a factor wanting an activity', 'Resolver: Sem próxima atividade agendada', 'Tarefa', 'task'],
    ['Agendar atividade when nothing is scheduled', 'Agendar atividade', 'Tarefa', 'task'],
  ])('%s opens the activity dialog for this customer with its type', async (_caso, botao, tipo, type) => {
    const criadas: unknown[] = [];
    abrir({ pode: { ...TUDO, 'activity.manage': true } });
    servidor.use(
      http.post(`${API}/crm/activities`, async ({ request }) => {
        criadas.push(await request.json());
        return HttpResponse.json({ id: 'a1' });
      }),
    );
    const pessoa = userEvent.setup();
    await pessoa.click(await screen.findByRole('button', { name: botao }));
    const dialogo = await screen.findByRole('dialog', { name: 'Nova atividade — Beatriz Nunes' });
    expect(within(dialogo).getByLabelText('Tipo')).toHaveDisplayValue(tipo);
    await pessoa.type(within(dialogo).getByLabelText('Título'), 'Retomar contato');
    await pessoa.click(within(dialogo).getByRole('button', { name: 'Criar atividade' }));
    expect(await screen.findByText('Atividade criada.')).toBeInTheDocument();
    expect(criadas).toEqual([expect.objectContaining({ type, title: 'Retomar contato', customerId: 'cli-1', opportunityId: null, conversationId: null, origin: 'manual' })]);
  });

  it('offers no activity to one without activity.manage, and shows the next one due with its type and assignee', async () => {
    const proxima = { type: 'meeting', title: 'Apresentar projeto', dueAt: '2020-01-01T12:00:00Z', assignee: { name: 'Carla Mendes' } };
    abrir({ resumo: () => HttpResponse.json({ ...resumo(), proximaAtividade: proxima }) });
    const bloco = await screen.findByRole('region', { name: 'Próxima atividade' });
    expect(within(bloco).getByText('Apresentar projeto')).toBeVisible();
    expect(within(bloco).getByText('Reunião · Carla Mendes')).toBeVisible();
    expect(within(bloco).getByText(/^venceu há/)).toHaveClass('tom-perigo');
    expect(screen.queryByRole('button', { name: /^(Atividade|Reunião|Resolver.*)$/ })).toBeNull();
  });

  it.each([
    ['the workspace without intelligence', { ...TUDO, 'intelligence.view': true }, false],
    ['a person without intelligence.view', TUDO, true],
  ])('hides Inteligência for %s', async (_caso, pode, inteligencia) => {
    abrir({ pode, inteligencia, aba: 'inteligencia' });
    expect(await screen.findByRole('tab', { name: 'Arquivos' })).toBeVisible();
    expect(screen.queryByRole('tab', { name: 'Inteligência' })).toBeNull();
    expect(screen.getByRole('tab', { name: 'Resumo' })).toHaveAttribute('aria-selected', 'true');
  });

  it('generates the account summary on request, lists this customer\'s signals only and draws memories as text', async () => {
    let pedidos = 0;
    servidor.use(
      http.post(`${API}/crm/intelligence/summary/cli-1`, () => {
        pedidos += 1;
        return HttpResponse.json({ resumo: 'Beatriz está avaliando.', situacao: ['Nada agendado com este cliente.'], ultimaObjecao: null, proximoPasso: 'Ligar amanhã' });
      }),
      http.get(`${API}/crm/intelligence/suggestions`, () =>
        HttpResponse.json([
          { movementId: 'm1', cliente: { id: 'cli-1' }, titulo: 'Pedido de preço na conversa', resumo: 'Quanto custa?' },
          { movementId: 'm2', cliente: { id: 'cli-2' }, titulo: 'De outro cliente', resumo: null },
        ]),
      ),
      http.get(`${API}/crm/intelligence/memories`, () => HttpResponse.json([{ id: 'me1', content: '<img src=x onerror="window.__memoria=1">gosta de azul', source: 'Conversas', createdAt: '2026-12-20T15:00:00Z' }])),
    );
    abrir({ pode: { ...TUDO, 'intelligence.view': true }, inteligencia: true, aba: 'inteligencia' });
    const conta = await screen.findByRole('region', { name: 'Resumo da conta (Tavix)' });
    expect(within(conta).getByText('Uma chamada ao modelo, sobre o que está registrado de Beatriz Nunes. Registrada na observabilidade.')).toBeVisible();
    expect(pedidos).toBe(0);
    await userEvent.click(within(conta).getByRole('button', { name: 'Gerar' }));
    expect(await within(conta).findByText('Beatriz está avaliando.')).toBeVisible();
    expect(within(conta).getByText('• Nada agendado com este cliente.')).toBeVisible();
    expect(conta).toHaveTextContent('Objeção: sem registro · Próximo passo: Ligar amanhã');
    const sinais = screen.getByRole('region', { name: 'Zumra' });
    expect(await within(sinais).findByText('Pedido de preço na conversa')).toBeVisible();
    expect(within(sinais).queryByText('De outro cliente')).toBeNull();
    expect(within(sinais).getByRole('link', { name: 'Decidir na Inteligência' })).toHaveAttribute('href', '/onboarding/app/crm/inteligencia?aba=zumra');
    const memorias = screen.getByRole('region', { name: 'Memórias (DudadAzuvev)' });
    expect(await within(memorias).findByText('<img src=x onerror="window.__memoria=1">gosta de azul')).toBeVisible();
    expect(within(memorias).getByText('Conversas · 20 de dezembro de 2026')).toBeVisible();
    expect(memorias.querySelector('img')).toBeNull();
  });

  it('attaches a file found in the file centre and takes one off by its reference', async () => {
    const anexos: unknown[] = [];
    const removidos: string[] = [];
    servidor.use(
      http.get(`${API}/crm/documents`, ({ request }) => {
        const q = new URL(request.url).searchParams;
        expect([q.get('tipo'), q.get('refId')]).toEqual(['crm_cliente', 'cli-1']);
        return HttpResponse.json([{ referenciaId: 'ref-9', id: 'arq-9', nome: 'Planta.pdf', anexadoEm: '2026-12-20T15:00:00Z' }]);
      }),
      http.get(`${API}/arquivos`, ({ request }) => {
        const q = new URL(request.url).searchParams;
        return HttpResponse.json({ itens: [{ id: 'arq-1', nomeApresentado: `Proposta ${q.get('q')}.pdf` }] });
      }),
      http.post(`${API}/crm/documents`, async ({ request }) => {
        anexos.push(await request.json());
        return HttpResponse.json({ referenciaId: 'ref-10' });
      }),
      http.delete(`${API}/crm/documents/:ref`, ({ params }) => {
        removidos.push(String(params.ref));
        return new HttpResponse(null, { status: 204 });
      }),
    );
    abrir({ aba: 'arquivos' });
    const documentos = await screen.findByRole('region', { name: 'Documentos' });
    expect(await within(documentos).findByRole('link', { name: 'Planta.pdf' })).toHaveAttribute('href', '/onboarding/app/arquivos?abrir=arq-9');
    const pessoa = userEvent.setup();
    await pessoa.click(within(documentos).getByRole('button', { name: 'Anexar' }));
    await pessoa.type(within(documentos).getByLabelText('Buscar na Central de Arquivos'), 'cozinha');
    await pessoa.click(await within(documentos).findByRole('button', { name: 'Anexar Proposta cozinha.pdf' }));
    expect(await screen.findByText('Documento anexado.')).toBeInTheDocument();
    expect(anexos).toEqual([{ tipo: 'crm_cliente', refId: 'cli-1', arquivoId: 'arq-1' }]);
    await pessoa.click(within(documentos).getByRole('button', { name: 'Desanexar Planta.pdf' }));
    expect(await screen.findByText('Documento desanexado.')).toBeInTheDocument();
    expect(removidos).toEqual(['ref-9']);
  });

  it('refuses before sending a kind the file centre does not keep, and a sending past its limit', () => {
    const grande = (nome: string, mb: number) => Object.defineProperty(new File(['x'], nome), 'size', { value: mb * 1024 * 1024 });
    const casos: [File[], string[], string[]][] = [
      [[new File(['x'], 'planta.pdf'), new File(['x'], 'tabela.xlsx')], ['planta.pdf'], ['tabela.xlsx — Só PDF, DOCX, TXT ou Markdown entram na Central de Arquivos.']],
      [[grande('a.pdf', 60), grande('b.md', 50)], [], ['2 arquivos — O limite é 100 MB por envio.']],
      [[grande('a.pdf', 100)], ['a.pdf'], []],
    ];
    for (const [arquivos, aceitos, falhas] of casos) {
      const r = separarArquivos(arquivos);
      expect([r.aceitos.map((a) => a.name), r.falhas.map((f) => `${f.nome} — ${f.motivo}`)]).toEqual([aceitos, falhas]);
    }
  });

  it('offers a deal for this customer from the header and from an empty summary, and Ver todas opens the deals tab', async () => {
    abrir({ pode: { ...TUDO, 'opportunity.create': true } });
    servidor.use(http.post(`${API}/crm/opportunities/pagina`, () => HttpResponse.json({ itens: [], total: 0 })));
    const pessoa = userEvent.setup();
    const resumo = await screen.findByRole('region', { name: 'Oportunidades abertas' });
    const topo = screen.getByRole('heading', { name: 'Beatriz Nunes', level: 1 }).closest('header')!;
    for (const onde of [topo, resumo]) {
      await pessoa.click(within(onde).getByRole('button', { name: 'Criar oportunidade' }));
      const dialogo = await screen.findByRole('dialog');
      expect(within(dialogo).getByText('Beatriz Nunes')).toBeVisible();
      await pessoa.click(within(dialogo).getByRole('button', { name: 'Cancelar' }));
      await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    }
    await pessoa.click(within(resumo).getByRole('button', { name: 'Ver todas' }));
    expect(screen.getByRole('tab', { name: 'Oportunidades (0)' })).toHaveAttribute('aria-selected', 'true');
    expect(await screen.findByText('Nenhuma oportunidade.')).toBeVisible();
  });
});

