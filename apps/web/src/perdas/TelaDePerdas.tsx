import { useState } from 'react';
import { Button, Dialog, DialogTrigger, Popover } from 'react-aria-components';
import { textoDoErro } from '../crm/regras';
import { useConfigDePerdas, usePessoas, useResumo, type ConfigDePerdas } from './api';
import { AreaDeCasos } from './Casos';
import { AreaDeMelhoria } from './Melhoria';
import { AreaDePlanos } from './Planos';
import { PERIODOS, RECOMENDACAO_NO_FILTRO, REVISAO, rotulo, textoDaJanela } from './regras';
import { useEstadoDaTela, type Area, type EstadoDaTela } from './url';
import { VisaoGeralDePerdas } from './VisaoGeral';
import './perdas.css';

const AREAS: readonly [Area, string][] = [
  ['visao', 'Visão geral'],
  ['casos', 'Oportunidades perdidas'],
  ['recuperacao', 'Planos de retomada'],
  ['melhoria', 'Melhoria comercial'],
];

/** "/onboarding/app/crm/perdas": the module's states around its four areas. */
export default function TelaDePerdas() {
  const config = useConfigDePerdas();
  if (config.isPending) {
    return (
      <div className="perdas-esqueleto" role="status" aria-busy="true" aria-label="Carregando a Análise de perdas">
        <span />
        <span />
      </div>
    );
  }
  if (config.isError) {
    return (
      <section className="crm-estado" role="alert">
        <h2>Não foi possível abrir a Análise de perdas.</h2>
        <p>{textoDoErro(config.error)}</p>
        <button type="button" className="botao botao-primario" onClick={() => void config.refetch()}>
          Tentar novamente
        </button>
      </section>
    );
  }
  if (!config.data.enabled) {
    return (
      <section className="crm-estado">
        <h2>A Análise de perdas está desligada nesta instalação.</h2>
        <p>A equipe da plataforma pode ligá-la de novo no centro de controle. Enquanto isso, o CRM continua registrando as perdas.</p>
      </section>
    );
  }
  return <Tela config={config.data} />;
}

function Tela({ config }: { config: ConfigDePerdas }) {
  const estado = useEstadoDaTela(config.retomada);
  const { area, mudar } = estado;
  const areas = AREAS.filter(([a]) => a !== 'recuperacao' || config.retomada);
  return (
    <div className="perdas">
      <Cabecalho config={config} estado={estado} />
      <nav className="perdas-areas" aria-label="Áreas da Análise de perdas">
        {areas.map(([a, t]) => (
          <button key={a} type="button" className="perdas-area" aria-current={a === area ? 'page' : undefined} onClick={() => mudar({ area: a === 'visao' ? null : a, caso: null, preparar: null, pagina: null })}>
            {t}
          </button>
        ))}
      </nav>
      {area === 'visao' && <VisaoGeralDePerdas estado={estado} />}
      {area === 'casos' && <AreaDeCasos config={config} estado={estado} />}
      {area === 'recuperacao' && <AreaDePlanos estado={estado} />}
      {area === 'melhoria' && <AreaDeMelhoria estado={estado} />}
    </div>
  );
}

function Cabecalho({ config, estado }: { config: ConfigDePerdas; estado: EstadoDaTela }) {
  const { periodo, janela, filtro, mudar } = estado;
  const resumo = useResumo(filtro);
  const moedas = resumo.data?.moedas ?? [];
  const moeda = filtro.moeda ?? resumo.data?.moedaDaDistribuicao ?? moedas[0] ?? '';
  return (
    <header className="perdas-cabecalho">
      <div>
        <p className="perdas-periodo">
          {PERIODOS.find(([k]) => k === periodo)![1]} · {textoDaJanela(janela)}
        </p>
        <p className="crm-fraco">
          {config.ia
            ? 'O Tavix analisa cada perda com as evidências das conversas e do CRM. As recomendações são sugestões e passam pela revisão da equipe.'
            : 'Análise determinística das conversas e do CRM; a camada de IA do Tavix está desligada nesta instalação.'}
        </p>
      </div>
      <div className="perdas-controles">
        <label className="campo perdas-campo-curto">
          <span className="rotulo">Período</span>
          <select className="entrada" value={periodo} onChange={(e) => mudar({ periodo: e.target.value === '90' ? null : e.target.value })}>
            {PERIODOS.map(([k, t]) => (
              <option key={k} value={k}>
                {t}
              </option>
            ))}
          </select>
        </label>
        {moedas.length > 1 ? (
          <label className="campo perdas-campo-curto">
            <span className="rotulo">Moeda</span>
            <select className="entrada" value={moeda} onChange={(e) => mudar({ moeda: e.target.value })}>
              {moedas.map((m) => (
                <option key={m} value={m}>
                  {m}
                </option>
              ))}
            </select>
          </label>
        ) : (
          moedas.length === 1 && <p className="perdas-moeda">Moeda: {moedas[0]}</p>
        )}
        <Filtros config={config} estado={estado} />
      </div>
      <Chips config={config} estado={estado} />
    </header>
  );
}

type Rascunho = { motivo: string; revisao: string; responsavel: string; retomada: string };

function Filtros({ config, estado }: { config: ConfigDePerdas; estado: EstadoDaTela }) {
  const { valor, mudar } = estado;
  const tudo = config.capacidades.escopo === 'tudo';
  const pessoas = usePessoas(tudo);
  const atual = (): Rascunho => ({ motivo: valor('motivo'), revisao: valor('revisao'), responsavel: valor('responsavel'), retomada: valor('retomada') });
  const [rascunho, definir] = useState<Rascunho>(atual);
  const [aberto, abrir] = useState(false);
  const ativos = (['motivo', 'revisao', 'responsavel', 'retomada'] as const).filter((k) => valor(k)).length;
  const campo = (k: keyof Rascunho, titulo: string, todos: string, opcoes: [string, string][]) => (
    <label className="campo">
      <span className="rotulo">{titulo}</span>
      <select className="entrada" value={rascunho[k]} onChange={(e) => definir((r) => ({ ...r, [k]: e.target.value }))}>
        <option value="">{todos}</option>
        {opcoes.map(([v, t]) => (
          <option key={v} value={v}>
            {t}
          </option>
        ))}
      </select>
    </label>
  );
  return (
    <DialogTrigger isOpen={aberto} onOpenChange={(a) => { if (a) definir(atual()); abrir(a); }}>
      <Button className="botao botao-secundario">{ativos ? `Filtros (${ativos})` : 'Filtros'}</Button>
      <Popover placement="bottom end" className="perdas-filtros">
        <Dialog aria-label="Filtros">
          {campo('motivo', 'Motivo', 'Todos os motivos', config.motivos.map((m) => [m.grupo, m.rotulo]))}
          {campo('revisao', 'Revisão', 'Qualquer revisão', Object.entries(REVISAO))}
          {tudo &&
            campo('responsavel', 'Responsável', 'Todos os responsáveis', [...(pessoas.data ?? [])].sort((a, b) => a.name.localeCompare(b.name, 'pt-BR')).map((p) => [p.id, p.name]))}
          {campo('retomada', 'Condição de retomada', 'Qualquer condição', Object.entries(RECOMENDACAO_NO_FILTRO))}
          <div className="perdas-linha-de-botoes">
            <button type="button" className="botao botao-secundario" onClick={() => definir({ motivo: '', revisao: '', responsavel: '', retomada: '' })}>
              Limpar
            </button>
            <button type="button" className="botao botao-primario" onClick={() => { mudar(rascunho); abrir(false); }}>
              Aplicar
            </button>
          </div>
        </Dialog>
      </Popover>
    </DialogTrigger>
  );
}

function Chips({ config, estado }: { config: ConfigDePerdas; estado: EstadoDaTela }) {
  const { valor, mudar } = estado;
  const pessoas = usePessoas(config.capacidades.escopo === 'tudo');
  const chips: [string, string][] = [];
  if (valor('motivo')) chips.push(['motivo', `Motivo: ${config.motivos.find((m) => m.grupo === valor('motivo'))?.rotulo ?? valor('motivo')}`]);
  if (valor('revisao')) chips.push(['revisao', `Revisão: ${rotulo(REVISAO, valor('revisao'))}`]);
  if (valor('retomada')) chips.push(['retomada', `Retomada: ${rotulo(RECOMENDACAO_NO_FILTRO, valor('retomada'))}`]);
  if (valor('responsavel')) chips.push(['responsavel', `Responsável: ${pessoas.data?.find((p) => p.id === valor('responsavel'))?.name ?? 'pessoa selecionada'}`]);
  if (valor('termo')) chips.push(['termo', `Busca: “${valor('termo')}”`]);
  if (chips.length === 0) return null;
  return (
    <ul className="perdas-chips" aria-label="Filtros ativos">
      {chips.map(([k, t]) => (
        <li key={k}>
          <span>{t}</span>
          <button type="button" className="perdas-chip-x" aria-label={`Remover ${t}`} onClick={() => mudar({ [k]: null })}>
            ×
          </button>
        </li>
      ))}
    </ul>
  );
}
