import { useId, useState, type FormEvent } from 'react';
import { Campo } from '../ui/Campo';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { useCriarAtividade, usePessoas } from './api';
import { useCrm } from './contexto';
import { TIPOS_DE_ATIVIDADE, type Oportunidade, type Score } from './esquemas';
import { ATALHOS, instanteCivil, instanteDoAtalho, instanteDoCampo, valorDoCampo } from './prazos';
import { escopoTotal } from './regras';

const CANAIS: [string, string][] = [['whatsapp', 'WhatsApp'], ['email', 'E-mail'], ['call', 'Ligação'], ['meeting', 'Reunião']];

/** A due instant split into the date and time fields. */
const campos = (instante: number) => {
  const [data, hora] = valorDoCampo(instante).split('T');
  return { data, hora };
};

/** In `dias` days at 09:00: the default due time (tomorrow, or what the suggestion says). */
function emDias(dias: number): number {
  const [a, m, d] = valorDoCampo(Date.now()).slice(0, 10).split('-').map(Number);
  return instanteCivil(a, m, d + dias, 9, 0);
}

/** What the activity belongs to: a deal, or a customer with no deal behind it (the 360 record). */
type Contexto = { o: Oportunidade; cliente?: never } | { o?: never; cliente: { id: string; nome: string } };

type Props = Contexto & {
  sugestao?: NonNullable<Score['proximaAcao']>;
  /** The type the dialog opens with, when no suggestion sets one. */
  tipo?: string;
  aoFechar: () => void;
};

/** "Nova atividade — " + the deal or customer; a Tavix suggestion comes prefilled and waits for the person's click. */
export function DialogoDeAtividade({ o, cliente, sugestao, tipo: tipoPedido, aoFechar }: Props) {
  const ws = useCrm();
  const id = useId();
  const criar = useCriarAtividade();
  const tudo = escopoTotal(ws.capacidades);
  const pessoas = usePessoas(tudo);
  const tipoInicial = sugestao?.tipo && sugestao.tipo in TIPOS_DE_ATIVIDADE ? sugestao.tipo : tipoPedido && tipoPedido in TIPOS_DE_ATIVIDADE ? tipoPedido : 'follow_up';
  const [tipo, definirTipo] = useState(tipoInicial);
  const [titulo, definirTitulo] = useState(sugestao?.titulo ?? '');
  const [quando, definirQuando] = useState(() => campos(emDias(Math.max(1, sugestao?.emDias ?? 1))));
  const [canal, definirCanal] = useState('whatsapp');
  const [responsavel, definirResponsavel] = useState(ws.eu.id);
  const [notas, definirNotas] = useState(sugestao?.motivo ?? '');
  const [erros, definirErros] = useState<{ titulo?: string; quando?: string }>({});

  const enviar = (e: FormEvent) => {
    e.preventDefault();
    const instante = quando.data ? instanteDoCampo(quando.hora ? `${quando.data}T${quando.hora}` : quando.data) : null;
    const novos = {
      ...(titulo.trim() ? {} : { titulo: 'Dê um título à atividade.' }),
      ...(quando.data && instante === null ? { quando: 'Data inválida.' } : {}),
    };
    definirErros(novos);
    if (Object.keys(novos).length > 0) return;
    criar.mutate(
      {
        type: tipo,
        title: titulo.trim(),
        dueAt: instante === null ? null : new Date(instante).toISOString(),
        ...(tipo === 'follow_up' ? { channel: canal } : {}),
        notes: notas.trim() || null,
        assigneeId: responsavel || null,
        customerId: o ? (o.customer?.id ?? null) : cliente.id,
        opportunityId: o?.id ?? null,
        conversationId: o?.primaryConversationId ?? null,
        origin: sugestao ? 'tavix' : 'manual',
        criarCompromisso: instante !== null,
      },
      { onSuccess: aoFechar },
    );
  };

  return (
    <Dialogo
      titulo={`Nova atividade — ${o ? o.name : cliente.nome}`}
      aoCancelar={aoFechar}
      rodape={<RodapeDeConfirmacao rotulo="Criar atividade" formulario={`${id}-form`} ocupado={criar.isPending} aoCancelar={aoFechar} />}
    >
      <form id={`${id}-form`} className="crm-formulario" onSubmit={enviar} noValidate>
        {sugestao && <p className="dialogo-nota">Sugerido pelo Tavix. Você confirma: nada é criado sem clicar em Criar atividade.</p>}
        <label className="campo">
          <span className="rotulo">Tipo</span>
          <select className="entrada" value={tipo} onChange={(e) => definirTipo(e.target.value)}>
            {Object.entries(TIPOS_DE_ATIVIDADE).map(([k, rotulo]) => (
              <option key={k} value={k}>
                {rotulo}
              </option>
            ))}
          </select>
        </label>
        <Campo id={`${id}-titulo`} rotulo="Título" value={titulo} erro={erros.titulo} onChange={(e) => definirTitulo(e.target.value)} />
        <fieldset className="crm-quando">
          <legend className="rotulo">Quando</legend>
          <div className="crm-linha-de-campos">
            <Campo id={`${id}-data`} rotulo="Data" type="date" value={quando.data} erro={erros.quando} onChange={(e) => definirQuando((q) => ({ ...q, data: e.target.value }))} />
            <Campo id={`${id}-hora`} rotulo="Hora" type="time" dica="Sem hora: 09:00" value={quando.hora} onChange={(e) => definirQuando((q) => ({ ...q, hora: e.target.value }))} />
          </div>
          <div className="crm-atalhos">
            {ATALHOS.map((a) => (
              <button key={a.id} type="button" className="botao botao-secundario botao-pequeno" onClick={() => definirQuando(campos(instanteDoAtalho(a.id, Date.now())))}>
                {a.rotulo}
              </button>
            ))}
          </div>
        </fieldset>
        {tipo === 'follow_up' && (
          <label className="campo">
            <span className="rotulo">Canal do follow-up</span>
            <select className="entrada" value={canal} onChange={(e) => definirCanal(e.target.value)}>
              {CANAIS.map(([k, rotulo]) => (
                <option key={k} value={k}>
                  {rotulo}
                </option>
              ))}
            </select>
          </label>
        )}
        <label className="campo">
          <span className="rotulo">Responsável</span>
          <select className="entrada" value={responsavel} disabled={!tudo} onChange={(e) => definirResponsavel(e.target.value)}>
            {tudo ? (
              (pessoas.data ?? [{ id: ws.eu.id, name: ws.eu.nome ?? 'Você' }]).map((p) => (
                <option key={p.id} value={p.id}>
                  {p.name}
                </option>
              ))
            ) : (
              <option value={ws.eu.id}>{ws.eu.nome ?? 'Você'}</option>
            )}
          </select>
        </label>
        <label className="campo">
          <span className="rotulo">Mensagem ou notas</span>
          <textarea className="entrada" value={notas} onChange={(e) => definirNotas(e.target.value)} />
        </label>
      </form>
    </Dialogo>
  );
}
