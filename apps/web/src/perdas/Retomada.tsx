// A case's recovery: the open plan with its transitions, draft and activity, the earlier plans, and the preparation.
import { useId, useState, type FormEvent } from 'react';
import { Link } from 'react-router';
import { CRM } from '../crm/abas';
import { textoDoErro } from '../crm/regras';
import { mostrarToast } from '../ui/toasts';
import { useAtividadeDoPlano, useCriarPlano, useEditarPlano, useTransicao, type DetalheDoCaso, type Plano } from './api';
import { Selo } from './Selo';
import { PLANO, botoesDoPlano, data, planoAberto, planoEditavel, prazoAoMeioDia, rotulo, textoDoValor } from './regras';
import type { EstadoDaTela } from './url';

const erro = (e: unknown) => mostrarToast({ tom: 'erro', titulo: textoDoErro(e) });

export function Retomada({ d, estado }: { d: DetalheDoCaso; estado: EstadoDaTela }) {
  const aberto = d.planos.find((p) => planoAberto(p.status));
  const anteriores = d.planos.filter((p) => p !== aberto);
  const preparando = estado.valor('preparar') === '1';
  const pode = d.capacidades;
  return (
    <section className="perdas-retomada" aria-labelledby="perdas-retomada-titulo">
      <h3 id="perdas-retomada-titulo">Retomada comercial</h3>
      {aberto ? (
        <>
          <p className="crm-fraco">A aprovação do plano não envia mensagens. O contato é realizado pela conversa, com a elegibilidade revalidada.</p>
          <PlanoDoCaso key={aberto.id} p={aberto} d={d} />
        </>
      ) : d.caso.invalidada ? (
        <p>Registro invalidado: sem retomada.</p>
      ) : !pode.planejar ? (
        <p>Sem permissão para preparar retomada.</p>
      ) : preparando ? (
        <Preparar d={d} fechar={() => estado.mudar({ preparar: null })} />
      ) : (
        <button type="button" className="botao botao-primario" onClick={() => estado.mudar({ preparar: '1' })}>
          Preparar retomada
        </button>
      )}
      {anteriores.length > 0 && (
        <details>
          <summary>{`Planos anteriores (${anteriores.length})`}</summary>
          {anteriores.map((p) => <ResumoDoPlano key={p.id} p={p} />)}
        </details>
      )}
    </section>
  );
}

function Preparar({ d, fechar }: { d: DetalheDoCaso; fechar: () => void }) {
  const id = useId();
  const criar = useCriarPlano();
  const inicial = d.caso.condicaoDeRetomada ?? d.analise?.resultado?.recoveryAssessment?.conditionsToVerify[0] ?? '';
  const [condicao, definirCondicao] = useState(inicial);
  const [acao, definirAcao] = useState('');
  const [prazo, definirPrazo] = useState('');
  const invalida = condicao.trim().length < 3 || condicao.length > 500 || acao.length > 500;
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    if (invalida) return;
    criar.mutate(
      { casoId: d.caso.id, condicao: condicao.trim(), acaoPreparatoria: acao.trim() || null, prazo: prazo ? prazoAoMeioDia(prazo) : null },
      {
        onSuccess: (p) => {
          mostrarToast(p.status === 'bloqueado' ? { tom: 'aviso', titulo: 'Plano criado como bloqueado.' } : { tom: 'sucesso', titulo: 'Plano criado em rascunho.' });
          fechar();
        },
        onError: erro,
      },
    );
  };
  return (
    <form className="perdas-formulario" aria-labelledby={`${id}-t`} onSubmit={enviar} noValidate>
      <h4 id={`${id}-t`}>Preparar retomada</h4>
      <label className="campo">
        <span className="rotulo">Condição verificável que justifica a retomada</span>
        <textarea className="entrada" value={condicao} minLength={3} maxLength={500} onChange={(e) => definirCondicao(e.target.value)} />
      </label>
      <label className="campo">
        <span className="rotulo">Ação preparatória (estoque, prazo, gestor, política)</span>
        <textarea className="entrada" value={acao} maxLength={500} onChange={(e) => definirAcao(e.target.value)} />
      </label>
      <label className="campo perdas-campo-curto">
        <span className="rotulo">Prazo</span>
        <input className="entrada" type="date" value={prazo} onChange={(e) => definirPrazo(e.target.value)} />
      </label>
      <p className="crm-fraco">O rascunho formal é gerado sem desconto, prazo ou garantia fora da política. Você revisa antes de qualquer aprovação.</p>
      <div className="perdas-linha-de-botoes">
        <button type="button" className="botao botao-secundario" onClick={fechar}>Cancelar</button>
        <button type="submit" className="botao botao-primario" disabled={invalida || criar.isPending}>Criar plano</button>
      </div>
    </form>
  );
}

function ResumoDoPlano({ p }: { p: Plano }) {
  return (
    <div className="perdas-plano">
      <p className="perdas-selos">
        <Selo tom={p.status === 'bloqueado' ? 'aviso' : 'neutro'}>{rotulo(PLANO, p.status)}</Selo>
        <span>{`Responsável: ${p.responsavel?.nome ?? '—'}`}{p.prazo && ` · prazo ${data(p.prazo)}`}</span>
      </p>
      {p.motivoDoBloqueio && <p className="crm-aviso">{p.motivoDoBloqueio}</p>}
      <p><strong>Condição: </strong>{p.condicao}</p>
      {p.acaoPreparatoria && <p><strong>Antes do contato: </strong>{p.acaoPreparatoria}</p>}
      {p.elegibilidade && (
        <p className="crm-fraco">
          {`Elegibilidade em ${data(p.elegibilidade.avaliadoEm)}: ${p.elegibilidade.bloqueios.length === 0 ? 'sem bloqueios' : p.elegibilidade.bloqueios.map((b) => b.explicacao).join(' ')}`}
          {p.elegibilidade.canais.map((c) => ` · ${c.explicacao}`).join('')}
        </p>
      )}
      {p.limitesComerciais && <p className="crm-fraco">{`Limites: ${p.limitesComerciais}`}</p>}
      {p.resultado && <p>{`Resultado observado: ${textoDoValor(p.resultado.valor, p.resultado.moeda)} em ${data(p.resultado.em)}. Observação, não efeito causal do plano.`}</p>}
    </div>
  );
}

function PlanoDoCaso({ p, d }: { p: Plano; d: DetalheDoCaso }) {
  const id = useId();
  const transicao = useTransicao();
  const editar = useEditarPlano();
  const atividade = useAtividadeDoPlano();
  const pode = d.capacidades;
  // The draft and its version are taken when the plan opens; a later read of the plan leaves them alone.
  const [rascunho, definirRascunho] = useState(p.rascunho);
  const [versaoDoRascunho, definirVersao] = useState(p.versao);
  const [base, definirBase] = useState(p.rascunho);
  const sujo = rascunho !== base;
  // Without unsaved changes the editor follows the plan as read; with them it keeps the text and says so.
  if (!sujo && (base !== p.rascunho || versaoDoRascunho !== p.versao)) {
    definirBase(p.rascunho);
    definirRascunho(p.rascunho);
    definirVersao(p.versao);
  }
  const desatualizado = sujo && versaoDoRascunho !== p.versao;
  const editavel = pode.planejar && planoEditavel(p.status);
  return (
    <div>
      <ResumoDoPlano p={p} />
      <label className="campo">
        <span className="rotulo">Rascunho formal (revisão humana obrigatória)</span>
        <textarea id={`${id}-r`} className="entrada" value={rascunho} maxLength={2000} readOnly={!editavel} onChange={(e) => definirRascunho(e.target.value)} />
      </label>
      {desatualizado && (
        <div role="alert" className="perdas-conflito">
          <p>Outra pessoa alterou este plano depois que você começou a editar. Recarregue o caso antes de salvar; o que você escreveu fica.</p>
          <button type="button" className="botao botao-secundario" onClick={() => { definirVersao(p.versao); definirBase(p.rascunho); }}>
            Recarregar o caso
          </button>
        </div>
      )}
      {editavel && sujo && (
        <button
          type="button"
          className="botao botao-secundario"
          disabled={editar.isPending}
          onClick={() =>
            editar.mutate(
              { id: p.id, versaoEsperada: versaoDoRascunho, rascunho },
              {
                onSuccess: (novo) => {
                  definirVersao(novo.versao);
                  definirBase(novo.rascunho);
                  mostrarToast({ tom: 'sucesso', titulo: 'Rascunho salvo.' });
                },
                onError: erro,
              },
            )
          }
        >
          Salvar rascunho
        </button>
      )}
      <div className="crm-acoes">
        {botoesDoPlano(p.status, pode.aprovar).map((b) => (
          <button
            key={b.para}
            type="button"
            className={b.para === 'aprovado' ? 'botao botao-primario' : 'botao botao-secundario'}
            disabled={transicao.isPending || !pode.planejar && b.para !== 'aprovado'}
            onClick={() =>
              transicao.mutate(
                { id: p.id, para: b.para, versaoEsperada: p.versao, nota: null },
                {
                  onSuccess: (novo) =>
                    mostrarToast(
                      novo.status === 'bloqueado' && b.para !== 'bloqueado'
                        ? { tom: 'aviso', titulo: 'Elegibilidade revalidada: retomada bloqueada.' }
                        : { tom: 'sucesso', titulo: b.para === 'aprovado' ? 'Plano aprovado. Nada foi enviado.' : 'Plano atualizado.' },
                    ),
                  onError: erro,
                },
              )
            }
          >
            {b.rotulo}
          </button>
        ))}
        {p.atividadeId ? (
          <Link className="botao botao-secundario" to={`${CRM}/atividades`}>Ver atividade</Link>
        ) : (
          pode.criarAtividade && p.status !== 'bloqueado' && (
            <button
              type="button"
              className="botao botao-secundario"
              disabled={atividade.isPending}
              onClick={() => atividade.mutate({ id: p.id, versaoEsperada: p.versao }, { onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Atividade criada no CRM.' }), onError: erro })}
            >
              Criar atividade
            </button>
          )
        )}
      </div>
    </div>
  );
}
