// "Dados do cliente": the company's custom fields of one customer, edited in place and saved together.
import { useState, type Dispatch, type SetStateAction } from 'react';
import { fraseDoServidor } from '../api/erros';
import { useFicha, useGravarFicha, type CampoDoCliente, type ValorDeCampo } from './api';
import { DADOS_INICIAIS, descartar, editar, falhou, paraEnviar, respondido, type EstadoDosDados } from './dados';

const data = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric' });

function origemDe(c: CampoDoCliente): string {
  if (!c.atualizadoEm) return 'Não preenchido';
  const quem = c.origem === 'ia' ? 'Preenchido pela IA' : c.origem === 'formulario' ? 'Respondido pelo cliente em formulário' : c.autorNome ? `Por ${c.autorNome}` : 'Atualizado';
  const d = new Date(c.atualizadoEm);
  return Number.isNaN(d.getTime()) ? quem : `${quem} em ${data.format(d)}`;
}

/** Unsaved values of one customer, held by whoever outlives the section (the list's panel moves between an aside and a drawer). */
export interface RascunhoDosDados {
  id: string;
  estado: EstadoDosDados;
}
export type GuardaDoRascunho = [RascunhoDosDados | null, Dispatch<SetStateAction<RascunhoDosDados | null>>];

export function DadosDoCliente({ id, guarda }: { id: string; guarda?: GuardaDoRascunho }) {
  const { data: campos, isPending, isError } = useFicha(id);
  const gravar = useGravarFicha(id);
  const propria = useState<RascunhoDosDados | null>(null);
  const [rascunho, definirRascunho] = guarda ?? propria;
  const estado = rascunho?.id === id ? rascunho.estado : DADOS_INICIAIS;
  // Typing always belongs to the customer shown; an answer only to the customer it was sent for, while that draft is still held.
  const definirEstado = (mudar: (e: EstadoDosDados) => EstadoDosDados) => definirRascunho((r) => ({ id, estado: mudar(r?.id === id ? r.estado : DADOS_INICIAIS) }));
  const responder = (mudar: (e: EstadoDosDados) => EstadoDosDados) => definirRascunho((r) => (r?.id === id ? { id, estado: mudar(r.estado) } : r));
  if (isPending || isError || !campos.length) return null;
  const editaveis = campos.some((c) => c.podeEditar);
  const n = estado.pendentes.size;
  const salvar = () => {
    const enviados = paraEnviar(estado, campos);
    // The promise, unlike mutate's callbacks, still answers when the section was remounted meanwhile.
    void gravar.mutateAsync(enviados).then(
      (r) => responder((e) => respondido(e, enviados, r)),
      (erro: unknown) => responder((e) => falhou(e, fraseDoServidor(erro, 'Não foi possível salvar. O que você digitou continua aqui.'))),
    );
  };
  return (
    <section className="painel-secao" aria-label="Dados do cliente">
      <div className="dados-cabecalho">
        <h3>Dados do cliente</h3>
        <span className={n ? 'dados-nao-salvos' : 'dados-salvos'} aria-live="polite">
          {n ? `${n} ${n === 1 ? 'alteração não salva' : 'alterações não salvas'}` : estado.salvo ? ' Salvo' : ''}
        </span>
      </div>
      {estado.falha && (
        <p className="painel-aviso" role="alert">
          {estado.falha}
        </p>
      )}
      <div className="dados-campos">
        {campos.map((c) => {
          const pendente = estado.pendentes.get(c.chave);
          const valor = pendente ? pendente.valor : c.valor;
          const recusa = estado.recusas.get(c.chave);
          return (
            <div key={c.chave} className="dados-campo">
              <EditorDoCampo campo={c} valor={valor} aoMudar={(v) => definirEstado((e) => editar(e, c, v))} />
              <span className={recusa ? 'erro-do-campo' : pendente ? 'dados-nao-salvos' : 'dica-do-campo'}>{recusa ?? (pendente ? 'Não salvo' : origemDe(c))}</span>
            </div>
          );
        })}
      </div>
      {editaveis && (
        <div className="dados-botoes">
          <button type="button" className="botao botao-primario botao-pequeno" disabled={!n || gravar.isPending} aria-busy={gravar.isPending || undefined} onClick={salvar}>
            {estado.falha ? 'Tentar de novo' : 'Salvar'}
          </button>
          {n > 0 && (
            <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => definirEstado(descartar)}>
              Descartar
            </button>
          )}
        </div>
      )}
    </section>
  );
}

function EditorDoCampo({ campo: c, valor, aoMudar }: { campo: CampoDoCliente; valor: ValorDeCampo; aoMudar: (v: ValorDeCampo) => void }) {
  const id = `dado-${c.chave}`;
  const rotulo = <label htmlFor={id}>{c.rotulo}</label>;
  if (!c.podeEditar)
    return (
      <>
        <span className="dados-rotulo">{c.rotulo}</span>
        <span>{c.texto ?? 'Não preenchido'}</span>
      </>
    );
  const texto = typeof valor === 'string' ? valor : '';
  const ativas = c.opcoes.filter((o) => o.ativa);
  switch (c.tipo) {
    case 'texto_longo':
      return (
        <>
          {rotulo}
          <textarea id={id} className="entrada" rows={3} value={texto} onChange={(e) => aoMudar(e.target.value || null)} />
        </>
      );
    case 'sim_nao':
      return (
        <>
          {rotulo}
          <select id={id} className="entrada" value={valor === true ? 'sim' : valor === false ? 'nao' : ''} onChange={(e) => aoMudar(e.target.value === '' ? null : e.target.value === 'sim')}>
            <option value="">Não preenchido</option>
            <option value="sim">Sim</option>
            <option value="nao">Não</option>
          </select>
        </>
      );
    case 'selecao_unica':
      return (
        <>
          {rotulo}
          <select id={id} className="entrada" value={texto} onChange={(e) => aoMudar(e.target.value || null)}>
            <option value="">Não preenchido</option>
            {ativas.map((o) => (
              <option key={o.id} value={o.id}>
                {o.rotulo}
              </option>
            ))}
          </select>
        </>
      );
    case 'selecao_multipla': {
      const marcadas = Array.isArray(valor) ? valor : [];
      return (
        <fieldset className="dados-opcoes">
          <legend>{c.rotulo}</legend>
          {ativas.map((o) => (
            <label key={o.id}>
              <input
                type="checkbox"
                checked={marcadas.includes(o.id)}
                onChange={(e) => {
                  const nova = e.target.checked ? [...marcadas, o.id] : marcadas.filter((x) => x !== o.id);
                  aoMudar(nova.length ? nova : null);
                }}
              />{' '}
              {o.rotulo}
            </label>
          ))}
        </fieldset>
      );
    }
    default:
      return (
        <>
          {rotulo}
          <input
            id={id}
            className="entrada"
            type={c.tipo === 'data' ? 'date' : 'text'}
            inputMode={c.tipo === 'numero' || c.tipo === 'monetario' ? 'decimal' : undefined}
            placeholder={c.tipo === 'monetario' ? '1.200,50' : undefined}
            value={texto}
            onChange={(e) => aoMudar(e.target.value || null)}
          />
        </>
      );
  }
}
