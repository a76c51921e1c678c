import { useState, type FormEvent } from 'react';
import { textoDoErro } from '../crm/regras';
import { useCasos, type ConfigDePerdas, type LinhaDoCaso } from './api';
import { CasoDePerda } from './Caso';
import { SITUACAO_ATUAL, Selo } from './Selo';
import { ANALISE, PLANO, REVISAO, rotulo, textoDoValor, tomDaAnalise, tomDaRevisao } from './regras';
import type { EstadoDaTela } from './url';

export function AreaDeCasos({ config, estado }: { config: ConfigDePerdas; estado: EstadoDaTela }) {
  const { filtro, pagina, valor, mudar } = estado;
  const casos = useCasos(filtro, pagina);
  const [termo, definirTermo] = useState(valor('termo'));
  const algoDefinido = Object.keys(filtro).length > 2;
  const buscar = (e: FormEvent) => {
    e.preventDefault();
    mudar({ termo: termo.trim() });
  };
  const caso = valor('caso');
  return (
    <div className="perdas-casos">
      <section className="perdas-lista" aria-label="Oportunidades perdidas">
        <form role="search" onSubmit={buscar} className="perdas-busca">
          <input className="entrada" type="search" aria-label="Buscar cliente ou oportunidade" placeholder="Buscar cliente ou oportunidade" value={termo} onChange={(e) => definirTermo(e.target.value)} />
          <button type="submit" className="botao botao-secundario">Buscar</button>
        </form>
        {casos.isPending ? (
          <div className="perdas-esqueleto" role="status" aria-busy="true" aria-label="Carregando as oportunidades perdidas"><span /><span /></div>
        ) : casos.isError ? (
          <div className="crm-estado" role="alert">
            <p>{textoDoErro(casos.error)}</p>
            <button type="button" className="botao botao-primario" onClick={() => void casos.refetch()}>Tentar novamente</button>
          </div>
        ) : casos.data.itens.length === 0 ? (
          <div className="crm-vazio">
            <p className="crm-vazio-titulo">Nenhuma oportunidade encontrada.</p>
            <p>Ajuste o período, a busca ou os filtros.</p>
            {algoDefinido && (
              <button type="button" className="botao botao-secundario" onClick={() => { definirTermo(''); mudar({ termo: null, motivo: null, revisao: null, retomada: null, responsavel: null, moeda: null }); }}>
                Limpar busca
              </button>
            )}
          </div>
        ) : (
          <>
            <ul className="perdas-linhas">
              {casos.data.itens.map((l) => (
                <Linha key={l.id} l={l} ativa={l.id === caso} href={estado.endereco({ caso: l.id, preparar: null })} abrir={() => mudar({ caso: l.id, preparar: null })} />
              ))}
            </ul>
            <Paginas total={casos.data.total} limite={casos.data.limite} pagina={casos.data.pagina} ir={(p) => mudar({ pagina: p === 1 ? null : String(p) })} />
          </>
        )}
      </section>
      <section className="perdas-detalhe" aria-label="Caso de perda">
        {caso ? <CasoDePerda key={caso} id={caso} config={config} estado={estado} /> : <p className="crm-vazio">Selecione uma oportunidade para consultar a análise.</p>}
      </section>
    </div>
  );
}

function Linha({ l, ativa, href, abrir }: { l: LinhaDoCaso; ativa: boolean; href: string; abrir: () => void }) {
  const cliente = l.cliente.name || 'Cliente sem nome';
  return (
    <li className={`perdas-linha${ativa ? ' perdas-linha-ativa' : ''}`}>
      <a
        href={href}
        aria-current={ativa ? 'true' : undefined}
        onClick={(e) => {
          e.preventDefault();
          abrir();
        }}
      >
        {`${cliente} · ${l.oportunidade.nome}`}
      </a>
      <p className="crm-fraco">
        {textoDoValor(l.valor, l.moeda)} · {l.motivo.rotulo}
        {l.motivo.revisado && ' (revisado)'} · {l.responsavel?.nome || 'Sem responsável'}
      </p>
      <p className="perdas-selos">
        {l.deteccao?.por === 'tavix' && <Selo tom="neutro">{`Tavix · ${l.deteccao.regra}`}</Selo>}
        {l.novaEvidencia && <Selo tom="aviso">Nova evidência</Selo>}
        {l.plano && <Selo tom="neutro">{rotulo(PLANO, l.plano.status)}</Selo>}
        {SITUACAO_ATUAL[l.oportunidade.statusAtual] && <Selo tom="neutro">{SITUACAO_ATUAL[l.oportunidade.statusAtual]!}</Selo>}
        <Selo tom={tomDaRevisao(l.revisao)}>{rotulo(REVISAO, l.revisao)}</Selo>
        <Selo tom={tomDaAnalise(l.analise)}>{rotulo(ANALISE, l.analise)}</Selo>
      </p>
    </li>
  );
}

function Paginas({ total, limite, pagina, ir }: { total: number; limite: number; pagina: number; ir: (p: number) => void }) {
  const paginas = Math.max(1, Math.ceil(total / limite));
  if (paginas === 1) return null;
  return (
    <nav className="perdas-paginas" aria-label="Páginas">
      <button type="button" className="botao botao-secundario" disabled={pagina <= 1} onClick={() => ir(pagina - 1)}>Anterior</button>
      <span>{`Página ${pagina} de ${paginas}`}</span>
      <button type="button" className="botao botao-secundario" disabled={pagina >= paginas} onClick={() => ir(pagina + 1)}>Próxima</button>
    </nav>
  );
}
