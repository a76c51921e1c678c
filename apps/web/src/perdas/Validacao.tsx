// The two forms that write on a case's review state. Each keeps the version the person opened it on: a
// colleague's newer review is announced beside the form, never taken in silently, and a 409 says so.
import { useId, useState, type FormEvent } from 'react';
import { textoDoErro } from '../crm/regras';
import { mostrarToast } from '../ui/toasts';
import { useCaso, useContextualizar, useRevisar, type ConfigDePerdas, type DetalheDoCaso } from './api';
import { FONTE, rotulo } from './regras';

const LIMITE = 2000;

/** The version the form was opened on, kept until the person reloads the case; the reload keeps what was typed. */
function useVersaoAberta(d: DetalheDoCaso) {
  const caso = useCaso(d.caso.id);
  const [versao, definir] = useState(d.caso.revisaoAtual);
  const mudou = d.caso.revisaoAtual !== versao;
  const recarregar = async () => {
    const r = await caso.refetch();
    if (r.data) definir(r.data.caso.revisaoAtual);
  };
  return { versao, mudou, recarregar, recarregando: caso.isFetching };
}

function Recarregar({ mudou, recarregar, recarregando, erro }: { mudou: boolean; recarregar: () => void; recarregando: boolean; erro: unknown }) {
  return (
    <div role="alert" className="perdas-conflito" hidden={!mudou && !erro}>
      {erro ? <p>{textoDoErro(erro)}</p> : null}
      {mudou && !erro && <p>Outra pessoa atualizou este caso depois que você abriu o formulário. Recarregue o caso antes de salvar; o que você escreveu fica.</p>}
      <button type="button" className="botao botao-secundario" onClick={recarregar} disabled={recarregando}>
        Recarregar o caso
      </button>
    </div>
  );
}

export function Validacao({ d, config, fechar }: { d: DetalheDoCaso; config: ConfigDePerdas; fechar: () => void }) {
  const id = useId();
  const revisar = useRevisar();
  const versao = useVersaoAberta(d);
  const motivoAtual = [...d.revisoes].reverse().find((r) => r.correcoes)?.correcoes?.motivoPrimario ?? d.analise?.resultado?.primaryReason ?? d.caso.motivoDoVendedor?.grupo ?? '';
  // Seeded once when the form opens; re-reads of the case never touch it.
  const [motivo, definirMotivo] = useState(motivoAtual);
  const [decisao, definirDecisao] = useState<'confirmar' | 'rejeitar' | 'reanalisar'>('confirmar');
  const [texto, definirTexto] = useState('');
  const corrigindo = decisao === 'confirmar' && motivo !== motivoAtual;
  const decisaoFinal = corrigindo ? 'corrigir' : decisao;
  const precisaDeTexto = decisaoFinal === 'corrigir' || decisaoFinal === 'rejeitar';
  const semTexto = precisaDeTexto && texto.trim() === '';
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    if (semTexto || texto.length > LIMITE) return;
    revisar.mutate(
      { casoId: d.caso.id, decisao: decisaoFinal, justificativa: texto.trim(), motivoPrimario: motivo, revisaoEsperada: versao.versao },
      {
        onSuccess: () => {
          mostrarToast({ tom: 'sucesso', titulo: 'Revisão salva.' });
          fechar();
        },
      },
    );
  };
  return (
    <form className="perdas-formulario" aria-labelledby={`${id}-t`} onSubmit={enviar} noValidate>
      <h3 id={`${id}-t`}>Validação do diagnóstico</h3>
      <label className="campo">
        <span className="rotulo">Motivo da perda</span>
        <select className="entrada" value={motivo} onChange={(e) => definirMotivo(e.target.value)}>
          {!config.motivos.some((m) => m.grupo === motivoAtual) && <option value={motivoAtual}>Não determinado</option>}
          {config.motivos.map((m) => (
            <option key={m.grupo} value={m.grupo}>
              {m.rotulo}
            </option>
          ))}
        </select>
      </label>
      <fieldset className="campo">
        <legend className="rotulo">Decisão</legend>
        {([
          ['confirmar', corrigindo ? 'Corrigir o motivo' : 'Confirmar o diagnóstico'],
          ['rejeitar', 'Rejeitar a análise'],
          ['reanalisar', 'Pedir nova análise'],
        ] as const).map(([v, t]) => (
          <label key={v} className="perdas-opcao">
            <input type="radio" name={`${id}-decisao`} value={v} checked={decisao === v} onChange={() => definirDecisao(v)} /> {t}
          </label>
        ))}
      </fieldset>
      <div className="campo">
        <label className="campo">
          <span className="rotulo">Contexto da revisão</span>
          <textarea
          className="entrada"
          value={texto}
          maxLength={LIMITE}
          aria-invalid={semTexto || undefined}
          aria-describedby={`${id}-ajuda`}
          onChange={(e) => definirTexto(e.target.value)}
          />
        </label>
        <span id={`${id}-ajuda`} className={semTexto ? 'perdas-erro' : 'crm-fraco'}>
          {precisaDeTexto ? 'Para corrigir ou rejeitar, explique o motivo.' : `Até ${LIMITE} caracteres.`}
        </span>
      </div>
      <Recarregar mudou={versao.mudou} recarregar={() => void versao.recarregar().then(() => revisar.reset())} recarregando={versao.recarregando} erro={revisar.error} />
      <div className="perdas-linha-de-botoes">
        <button type="button" className="botao botao-secundario" onClick={fechar}>Cancelar</button>
        <button type="submit" className="botao botao-primario" disabled={semTexto || revisar.isPending}>Salvar revisão</button>
      </div>
    </form>
  );
}

export function Contextualizar({ d, config, fechar }: { d: DetalheDoCaso; config: ConfigDePerdas; fechar: () => void }) {
  const id = useId();
  const enviarContexto = useContextualizar();
  const versao = useVersaoAberta(d);
  const [natureza, definirNatureza] = useState(config.naturezasDaFonte[0] ?? '');
  const [texto, definirTexto] = useState('');
  const curto = texto.trim().length < 3;
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    if (curto || !natureza) return;
    enviarContexto.mutate(
      { casoId: d.caso.id, texto: texto.trim(), natureza, revisaoEsperada: versao.versao },
      {
        onSuccess: () => {
          mostrarToast({ tom: 'sucesso', titulo: 'Contexto registrado. Uma nova versão da análise foi solicitada.' });
          fechar();
        },
      },
    );
  };
  return (
    <form className="perdas-formulario" aria-labelledby={`${id}-t`} onSubmit={enviar} noValidate>
      <h3 id={`${id}-t`}>Contextualizar a perda</h3>
      <label className="campo">
        <span className="rotulo">Origem da informação</span>
        <select className="entrada" value={natureza} onChange={(e) => definirNatureza(e.target.value)}>
          {config.naturezasDaFonte.map((n) => (
            <option key={n} value={n}>
              {rotulo(FONTE, n)}
            </option>
          ))}
        </select>
      </label>
      <label className="campo">
        <span className="rotulo">O que aconteceu</span>
        <textarea className="entrada" value={texto} minLength={3} maxLength={LIMITE} onChange={(e) => definirTexto(e.target.value)} aria-describedby={`${id}-nota`} />
      </label>
      <p id={`${id}-nota`} className="crm-fraco">Seu contexto entra como declaração do vendedor, com a origem indicada. A gestão revisa.</p>
      <Recarregar mudou={versao.mudou} recarregar={() => void versao.recarregar().then(() => enviarContexto.reset())} recarregando={versao.recarregando} erro={enviarContexto.error} />
      <div className="perdas-linha-de-botoes">
        <button type="button" className="botao botao-secundario" onClick={fechar}>Cancelar</button>
        <button type="submit" className="botao botao-primario" disabled={curto || enviarContexto.isPending}>Enviar contexto</button>
      </div>
    </form>
  );
}
