import { useId, useState } from 'react';
import { ApiError } from '../../api/erros';
import { Dialogo } from '../../ui/Dialogo';
import {
  achadosDoAssistente,
  acrescentarFluxoConstruido,
  limparRespostas,
  LIMITES_DO_ASSISTENTE as LIMITES,
  montarFluxoLocal,
  segmentos,
  situacoes,
  type AgentFlow,
} from '../fluxo';
import { useDestinosDoFluxo, useMontarComIa, type MontagemComIa } from './api';

interface Rascunho {
  segmento: string;
  oQueFaz: string;
  duvidas: { pergunta: string; resposta: string }[];
  transferirQuando: string[];
  destino: string;
  inicio: string;
  fim: string;
  dias: string;
}

const PERGUNTAS = [
  'Qual é o segmento da sua empresa?',
  'O que a sua empresa faz?',
  'Quais são as dúvidas mais comuns dos seus clientes?',
  'Quando a conversa deve passar para uma pessoa da equipe?',
  'Qual é o horário de atendimento?',
] as const;

const FALHA_DA_IA = 'Não foi possível montar o fluxo com o Tavix. Use a opção “Montar o fluxo”, que não depende do Tavix.';

/** The platform's report of an AI build, as the notice shows it. */
export function relatoDaIa(m: Pick<MontagemComIa, 'aviso' | 'creditosConsumidos'>): string {
  const creditos = m.creditosConsumidos ?? 0;
  const consumo = creditos > 0 ? ` Foi consumido ${creditos} crédito de IA.` : ' Nenhum crédito de IA foi consumido.';
  return `${m.aviso || 'O Tavix revisou os textos do fluxo.'}${consumo} Revise cada etapa antes de salvar.`;
}

interface Props {
  segmentoDetectado: string | null;
  fluxoAtual: AgentFlow;
  aoMontar: (fluxo: AgentFlow, relato: string) => void;
  aoFechar: () => void;
}

export function Assistente({ segmentoDetectado, fluxoAtual, aoMontar, aoFechar }: Props) {
  const [passo, setPasso] = useState(0);
  const [r, setR] = useState<Rascunho>({
    segmento: segmentoDetectado ?? '',
    oQueFaz: '',
    duvidas: [{ pergunta: '', resposta: '' }],
    transferirQuando: ['pedido'],
    destino: '',
    inicio: '08:00',
    fim: '18:00',
    dias: 'de segunda-feira a sexta-feira',
  });
  const [achados, setAchados] = useState<string[]>([]);
  const [falha, setFalha] = useState<string | null>(null);
  const { permitido, consulta } = useDestinosDoFluxo();
  const montarComIa = useMontarComIa();
  const id = useId();
  const mudar = (parte: Partial<Rascunho>) => setR((atual) => ({ ...atual, ...parte }));

  const destinos = [
    ...(consulta.data?.setores ?? []).map((s) => ({ chave: `setor:${s.id}`, tipo: 'setor' as const, id: s.id, nome: s.nome })),
    ...(consulta.data?.pessoas ?? []).map((p) => ({ chave: `pessoa:${p.id}`, tipo: 'pessoa' as const, id: p.id, nome: p.nome })),
  ];
  const respostas = () => {
    const d = destinos.find((x) => x.chave === r.destino);
    return limparRespostas({ ...r, segmento: r.segmento || null, destino: d ? { tipo: d.tipo, id: d.id, nome: d.nome } : null });
  };

  const montarLocal = () => {
    const resultado = montarFluxoLocal(fluxoAtual, respostas());
    if ('fluxo' in resultado) aoMontar(resultado.fluxo, resultado.relato);
    else setAchados(resultado.achados);
  };
  const montarComTavix = () => {
    const limpas = respostas();
    const bloqueios = achadosDoAssistente(limpas);
    setAchados(bloqueios);
    setFalha(null);
    if (bloqueios.length > 0) return;
    montarComIa.mutate(limpas, {
      onSuccess: (m) => aoMontar(acrescentarFluxoConstruido(fluxoAtual, m.flow), relatoDaIa(m)),
      // The answers stay: the local build is still there to use.
      onError: (erro) => setFalha((erro instanceof ApiError && erro.mensagemDoServidor) || FALHA_DA_IA),
    });
  };

  const campo = (rotulo: string, valor: string, aoMudar: (v: string) => void, limite?: number, longo = false) => (
    <label className="editor-campo-grupo">
      {rotulo}
      {longo ? (
        <textarea className="editor-campo" rows={3} maxLength={limite} value={valor} onChange={(e) => aoMudar(e.target.value)} />
      ) : (
        <input className="editor-campo" maxLength={limite} value={valor} onChange={(e) => aoMudar(e.target.value)} />
      )}
    </label>
  );

  return (
    <Dialogo
      titulo="Montar o fluxo respondendo a perguntas"
      aoCancelar={montarComIa.isPending ? undefined : aoFechar}
      rodape={
        <>
          <button type="button" className="botao botao-secundario" onClick={aoFechar} disabled={montarComIa.isPending}>
            Cancelar
          </button>
          {passo > 0 && (
            <button type="button" className="botao botao-secundario" onClick={() => setPasso(passo - 1)}>
              Voltar
            </button>
          )}
          {passo < PERGUNTAS.length - 1 ? (
            <button type="button" className="botao botao-primario" onClick={() => setPasso(passo + 1)}>
              Próximo
            </button>
          ) : (
            <>
              {permitido === true && (
                <button type="button" className="botao botao-secundario" onClick={montarComTavix} disabled={montarComIa.isPending} aria-busy={montarComIa.isPending || undefined}>
                  {montarComIa.isPending ? 'Montando com o Tavix…' : 'Montar com o Tavix (1 crédito de IA)'}
                </button>
              )}
              <button type="button" className="botao botao-primario" onClick={montarLocal} disabled={montarComIa.isPending}>
                Montar o fluxo
              </button>
            </>
          )}
        </>
      }
    >
      <p className="editor-nota">
        Pergunta {passo + 1} de {PERGUNTAS.length}. Nada é salvo antes da sua revisão no editor.
      </p>
      <h3 id={id}>{PERGUNTAS[passo]}</h3>
      {passo === 0 && (
        <select className="editor-campo" aria-labelledby={id} value={r.segmento} onChange={(e) => mudar({ segmento: e.target.value })}>
          {segmentos.map((s) => (
            <option key={s.id} value={s.id}>
              {s.nome}
            </option>
          ))}
          <option value="">Outro segmento</option>
        </select>
      )}
      {passo === 1 && campo('O que a sua empresa faz', r.oQueFaz, (oQueFaz) => mudar({ oQueFaz }), LIMITES.oQueFaz, true)}
      {passo === 2 && (
        <>
          {r.duvidas.map((d, i) => (
            <fieldset key={i} className="editor-campo-grupo">
              <legend>Dúvida {i + 1}</legend>
              {campo('Pergunta do cliente', d.pergunta, (pergunta) => mudar({ duvidas: r.duvidas.map((x, j) => (j === i ? { ...x, pergunta } : x)) }), LIMITES.pergunta)}
              {campo('Resposta', d.resposta, (resposta) => mudar({ duvidas: r.duvidas.map((x, j) => (j === i ? { ...x, resposta } : x)) }), LIMITES.resposta, true)}
              {r.duvidas.length > 1 && (
                <button type="button" className="botao botao-texto" onClick={() => mudar({ duvidas: r.duvidas.filter((_, j) => j !== i) })}>
                  {' Remover esta dúvida'}
                </button>
              )}
            </fieldset>
          ))}
          {r.duvidas.length < LIMITES.duvidas && (
            <button type="button" className="botao botao-secundario" onClick={() => mudar({ duvidas: [...r.duvidas, { pergunta: '', resposta: '' }] })}>
              Adicionar outra dúvida
            </button>
          )}
        </>
      )}
      {passo === 3 && (
        <>
          {situacoes.map((s) => (
            <label key={s.id} className="editor-interruptor">
              <input
                type="checkbox"
                checked={r.transferirQuando.includes(s.id)}
                onChange={(e) => mudar({ transferirQuando: e.target.checked ? [...r.transferirQuando, s.id] : r.transferirQuando.filter((x) => x !== s.id) })}
              />{' '}
              {s.rotulo}
            </label>
          ))}
          <p className="editor-nota">O menu sempre oferece a opção de falar com uma pessoa da equipe.</p>
          <label className="editor-campo-grupo">
            Para quem a conversa vai
            <select className="editor-campo" value={r.destino} onChange={(e) => mudar({ destino: e.target.value })}>
              <option value="">Nenhum destino: avisar o atendente</option>
              {destinos.map((d) => (
                <option key={d.chave} value={d.chave}>
                  {d.tipo === 'setor' ? `Setor ${d.nome}` : d.nome}
                </option>
              ))}
            </select>
          </label>
        </>
      )}
      {passo === 4 && (
        <>
          <div className="editor-horario">
            <label className="editor-campo-grupo">
              Das
              <input className="editor-campo" type="time" value={r.inicio} onChange={(e) => mudar({ inicio: e.target.value })} />
            </label>
            <label className="editor-campo-grupo">
              Até
              <input className="editor-campo" type="time" value={r.fim} onChange={(e) => mudar({ fim: e.target.value })} />
            </label>
          </div>
          {campo('Dias de atendimento', r.dias, (dias) => mudar({ dias }), LIMITES.dias)}
        </>
      )}
      {achados.length > 0 && (
        <ul className="editor-nota editor-nota-erro" role="alert">
          {achados.map((a) => (
            <li key={a}>{a}</li>
          ))}
        </ul>
      )}
      {falha && (
        <p className="editor-nota editor-nota-erro" role="alert">
          {falha}
        </p>
      )}
    </Dialogo>
  );
}
