// Deals from a CSV the client has already read into rows: the same rows are previewed (`executar` false)
// and then created. A row naming an open deal of the same customer and name is a duplicate, so running the
// same file again creates nothing.
import { z } from 'zod';
import type { Clientes } from '../clientes/clientes.js';
import { numeroPtBr } from '../clientes/clientes.js';
import { normalizarTelefone } from '../clientes/telefone.js';
import type { Pessoa } from '../conversas/modelo.js';
import type { Crm } from '../crm/crm.js';
import { ErroApi } from '../http/erros.js';

type Quem = Parameters<Crm['workspace']>[0];

export const PedidoDeOportunidades = z.object({
  linhas: z.array(z.record(z.string().max(200), z.string().max(4000))).max(5000, 'O arquivo passa de 5.000 linhas — divida-o em partes de até 5.000 linhas e importe cada uma.'),
  executar: z.boolean().default(false),
});

const normalizar = (t: string) => t.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().trim();

interface Linha {
  linha: number;
  nome: string;
  motivo: string;
  situacao: 'criar' | 'duplicada' | 'erro';
  nova?: { customerId: string; stageId: string; valor: number | null; origem: string | null };
}

export function importarOportunidades(crm: Crm, clientes: Clientes, quem: Quem, pessoa: Pessoa, { linhas, executar }: z.infer<typeof PedidoDeOportunidades>) {
  const ws = crm.workspace(quem);
  if (!ws.enabled || !ws.capacidades.pode['opportunity.create']) throw new ErroApi(403, 'Você não tem permissão para isso no CRM.', 'SEM_PERMISSAO');
  const pipeline = ws.pipelines.find((p) => p.id === ws.configuracoes.defaultPipelineId) ?? ws.pipelines[0];
  const abertas = crm.pagina(quem, { status: ['open', 'on_hold'], ordem: 'recente', limite: 100_000 }).itens;
  const chaves = new Set(abertas.map((o) => `${o.customer.id}\u0000${normalizar(o.name)}`));
  const porTelefone = clientes.idsPorTelefone(quem.companyId);
  const lidas: Linha[] = linhas.map((l, i): Linha => {
    // The header is line 1 of the file.
    const linha = i + 2;
    const nome = (l.nome ?? '').trim();
    const erro = (motivo: string): Linha => ({ linha, nome, motivo, situacao: 'erro' });
    if (!nome) return erro('Sem nome.');
    let customerId: string | undefined;
    if (l.cliente_id?.trim()) {
      try {
        customerId = clientes.um(pessoa, quem.companyId, l.cliente_id.trim()).id;
      } catch {
        return erro('Cliente não encontrado.');
      }
    } else {
      const telefone = normalizarTelefone(l.telefone);
      if (!telefone || telefone === 'invalido') return erro('Informe o telefone ou o cliente_id de um cliente.');
      customerId = porTelefone.get(telefone.slice(1));
      if (!customerId) return erro('Nenhum cliente com este telefone.');
    }
    const etapaDada = (l.etapa ?? '').trim();
    const etapa = etapaDada ? pipeline?.stages.find((e) => e.kind === 'open' && normalizar(e.name) === normalizar(etapaDada)) : pipeline?.stages.find((e) => e.kind === 'open');
    if (!etapa) return erro(`Etapa desconhecida: ${etapaDada}.`);
    const valorDado = (l.valor ?? '').trim();
    const valor = valorDado ? numeroPtBr(valorDado) : null;
    if (valor !== null && Number.isNaN(valor)) return erro('Valor inválido.');
    const chave = `${customerId}\u0000${normalizar(nome)}`;
    if (chaves.has(chave)) return { linha, nome, motivo: 'Já existe uma oportunidade aberta com este nome para este cliente.', situacao: 'duplicada' };
    chaves.add(chave);
    return { linha, nome, motivo: '', situacao: 'criar', nova: { customerId, stageId: etapa.id, valor, origem: (l.origem ?? '').trim() || null } };
  });
  const contar = (s: Linha['situacao']) => lidas.filter((l) => l.situacao === s).length;
  if (!executar) {
    return {
      total: lidas.length, criar: contar('criar'), duplicadas: contar('duplicada'), erros: contar('erro'),
      relatorio: lidas.filter((l) => l.situacao !== 'criar').map(({ linha, nome, motivo, situacao }) => ({ linha, nome, motivo, situacao })),
    };
  }
  let criadas = 0;
  for (const l of lidas) {
    if (!l.nova) continue;
    crm.criar(quem, { customerId: l.nova.customerId, pipelineId: pipeline!.id, stageId: l.nova.stageId }, { name: l.nome, estimatedValue: l.nova.valor, source: l.nova.origem });
    criadas++;
  }
  return { criadas, duplicadas: contar('duplicada'), erros: contar('erro') };
}
