// The customer's history in the CRM, filtered by group; entries are outside text, drawn as text.
import { useState } from 'react';
import { Link } from 'react-router';
import { textoDoErro } from '../../crm/regras';
import { TextoDaNota } from '../../crm/TextoDaNota';
import { GRUPOS_DA_LINHA, useLinhaDoCrm, type GrupoDaLinha } from './api';

const quando = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', hour: '2-digit', minute: '2-digit' });
const PONTOS: Record<string, string> = { crm: 'acento', conversas: 'info', atividades: 'sucesso', ia: 'aviso' };
const rotuloDoGrupo = (g: string | null) => GRUPOS_DA_LINHA.find(([k]) => k === g)?.[1] ?? 'Sistema';

export function LinhaDoTempo({ id }: { id: string }) {
  const [filtro, filtrar] = useState<GrupoDaLinha>('todos');
  const linha = useLinhaDoCrm(id, filtro);
  return (
    <section className="painel-secao registro-linha" aria-label="Histórico">
      <div role="group" aria-label="Filtro da timeline" className="registro-filtros">
        {GRUPOS_DA_LINHA.map(([k, rotulo]) => (
          <button key={k} type="button" className="chip-filtro" aria-pressed={filtro === k} onClick={() => filtrar(k)}>
            {rotulo}
          </button>
        ))}
      </div>
      {linha.isPending ? (
        <p className="painel-vazio">Carregando histórico...</p>
      ) : linha.isError ? (
        <p className="painel-erro" role="alert">
          {textoDoErro(linha.error, 'Não foi possível carregar o histórico.')}
        </p>
      ) : linha.data.length ? (
        <ol className="registro-entradas">
          {linha.data.map((e, i) => {
            const d = e.quando ? new Date(e.quando) : null;
            return (
              <li key={`${e.tipo}-${e.ref?.id ?? ''}-${e.quando}-${i}`} className={`registro-entrada ponto-${PONTOS[e.grupo ?? ''] ?? 'fraco'}`}>
                <strong>
                  {e.ref?.entidade === 'opportunity' ? <Link to={`/onboarding/app/crm/oportunidades?abrir=${encodeURIComponent(e.ref.id)}`}>{e.titulo}</Link> : e.titulo}
                </strong>
                {e.detalhe && (e.tipo === 'nota' ? <TextoDaNota texto={e.detalhe} /> : <span>{e.detalhe}</span>)}
                <span className="registro-nota">
                  {d && !Number.isNaN(d.getTime()) ? `${quando.format(d)} · ` : ''}
                  {rotuloDoGrupo(e.grupo)}
                </span>
              </li>
            );
          })}
        </ol>
      ) : (
        <p className="painel-vazio">Nada registrado neste filtro.</p>
      )}
    </section>
  );
}
