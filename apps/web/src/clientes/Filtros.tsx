// The list's field filter and tag filter.
import { useState } from 'react';
import { Button, Dialog, DialogTrigger, Popover } from 'react-aria-components';
import { useCamposAtivos, useEtiquetasDisponiveis, type CondicaoDeCampo, type Operador } from './api';
import { condicaoDoFiltro, OPERADORES_POR_TIPO, operadorParaCampo, ROTULOS_DOS_OPERADORES } from './filtroDeCampo';
import { ChipDeEtiqueta } from './Pecas';
import type { ModoDasEtiquetas } from './useTelaDeClientes';

export function FiltroPorCampo({ aplicada, aoAplicar }: { aplicada: CondicaoDeCampo | null; aoAplicar: (c: CondicaoDeCampo | null) => void }) {
  const { data: campos = [] } = useCamposAtivos();
  const [chave, definirChave] = useState('');
  const [operador, definirOperador] = useState<Operador | null>(null);
  const [valor, definirValor] = useState('');
  const [ate, definirAte] = useState('');
  if (!campos.length) return null;
  const campo = campos.find((c) => c.chave === chave) ?? null;
  const op = campo ? operadorParaCampo(campo, operador) : null;
  const semValor = op === 'preenchido' || op === 'nao_preenchido';
  const entrada = (rotulo: string, v: string, mudar: (t: string) => void) => {
    if (!campo) return null;
    if (campo.tipo === 'sim_nao')
      return (
        <select aria-label={rotulo} className="entrada" value={v} onChange={(e) => mudar(e.target.value)}>
          <option value="">Escolha…</option>
          <option value="sim">Sim</option>
          <option value="nao">Não</option>
        </select>
      );
    if (campo.tipo === 'selecao_unica' || campo.tipo === 'selecao_multipla')
      return (
        <select aria-label={rotulo} className="entrada" value={v} onChange={(e) => mudar(e.target.value)}>
          <option value="">Escolha…</option>
          {campo.opcoes.map((o) => (
            <option key={o.id} value={o.id}>
              {o.rotulo}
              {!o.ativa && ' (desativada)'}
            </option>
          ))}
        </select>
      );
    return (
      <input
        aria-label={rotulo}
        className="entrada"
        type={campo.tipo === 'data' ? 'date' : 'text'}
        placeholder={campo.tipo === 'monetario' ? '1.200,50' : undefined}
        value={v}
        onChange={(e) => mudar(e.target.value)}
      />
    );
  };
  return (
    <div className="filtro-por-campo">
      <select aria-label="Filtrar por campo" className="entrada" value={chave} onChange={(e) => definirChave(e.target.value)}>
        <option value="">Nenhum</option>
        {campos.map((c) => (
          <option key={c.chave} value={c.chave}>
            {c.rotulo}
          </option>
        ))}
      </select>
      {campo && op && (
        <>
          <select aria-label="Condição" className="entrada" value={op} onChange={(e) => definirOperador(e.target.value as Operador)}>
            {OPERADORES_POR_TIPO[campo.tipo].map((o) => (
              <option key={o} value={o}>
                {ROTULOS_DOS_OPERADORES[o]}
              </option>
            ))}
          </select>
          {!semValor && (op === 'entre' ? (
            <>
              {entrada('De', valor, definirValor)}
              {entrada('Até', ate, definirAte)}
            </>
          ) : (
            entrada('Valor', valor, definirValor)
          ))}
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => aoAplicar(condicaoDoFiltro({ campo, operador: op, valor, ate }))}>
            Aplicar
          </button>
        </>
      )}
      {aplicada && (
        <button
          type="button"
          className="botao botao-secundario botao-pequeno"
          onClick={() => {
            definirChave('');
            aoAplicar(null);
          }}
        >
          Limpar
        </button>
      )}
    </div>
  );
}

const MODOS: [ModoDasEtiquetas, string][] = [['qualquer', 'Qualquer uma'], ['todas', 'Todas'], ['sem', 'Sem estas etiquetas']];

interface PropsDasEtiquetas {
  escolhidas: string[];
  modo: ModoDasEtiquetas;
  aoEscolher: (ids: string[]) => void;
  aoMudarModo: (m: ModoDasEtiquetas) => void;
}

export function FiltroPorEtiqueta({ escolhidas, modo, aoEscolher, aoMudarModo }: PropsDasEtiquetas) {
  const { data: disponiveis = [] } = useEtiquetasDisponiveis();
  const porId = new Map(disponiveis.map((e) => [e.id, e]));
  const n = escolhidas.length;
  return (
    <div className="filtro-por-etiqueta">
      <DialogTrigger>
        <Button className="botao botao-secundario botao-pequeno">{n ? `${n} ${n === 1 ? 'etiqueta' : 'etiquetas'}` : 'Etiquetas'}</Button>
        <Popover className="clientes-menu" placement="bottom start">
          <Dialog className="escolha-de-etiqueta" aria-label="Etiquetas">
            {disponiveis.length ? (
              <fieldset className="dados-opcoes">
                <legend className="sr-only">Etiquetas</legend>
                {disponiveis.map((e) => (
                  <label key={e.id}>
                    <input
                      type="checkbox"
                      checked={escolhidas.includes(e.id)}
                      onChange={(ev) => aoEscolher(ev.target.checked ? [...escolhidas, e.id] : escolhidas.filter((x) => x !== e.id))}
                    />{' '}
                    {e.nome}
                  </label>
                ))}
              </fieldset>
            ) : (
              <p className="painel-vazio">Nenhuma etiqueta de cliente ativa.</p>
            )}
          </Dialog>
        </Popover>
      </DialogTrigger>
      {n > 0 && (
        <>
          <select aria-label="Modo do filtro por etiqueta" className="entrada" value={modo} onChange={(e) => aoMudarModo(e.target.value as ModoDasEtiquetas)}>
            {MODOS.map(([m, r]) => (
              <option key={m} value={m}>
                {r}
              </option>
            ))}
          </select>
          {escolhidas.map((id) => {
            const e = porId.get(id);
            return <ChipDeEtiqueta key={id} etiqueta={e ? { ...e, arquivada: false } : { nome: 'Etiqueta arquivada', cor: '#64748b', arquivada: false }} />;
          })}
          <button
            type="button"
            className="botao botao-secundario botao-pequeno"
            onClick={() => {
              aoEscolher([]);
              aoMudarModo('qualquer');
            }}
          >
            Limpar filtro por etiqueta
          </button>
        </>
      )}
    </div>
  );
}
