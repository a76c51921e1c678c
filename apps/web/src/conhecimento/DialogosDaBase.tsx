// The dialogs of the company knowledge screen: a new base, a new question, a source's extraction, the answer test.
import { useState, type FormEvent } from 'react';
import { useAgentes } from '../agentes/api';
import { fraseDoServidor } from '../api/erros';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { podeTestar, useAcrescentarPergunta, useCriarBase, usePrevia, useTestarResposta, type NovaBase } from './bases';
import { apoioDe, apoioMudou, lembrarTeste, lerTestes, type TesteLembrado } from './testesLembrados';

export function DialogoNovaBase({ gestao, aoCriar, aoFechar }: { gestao: boolean; aoCriar: (id: string) => void; aoFechar: () => void }) {
  const criar = useCriarBase();
  const [base, setBase] = useState<NovaBase>({ nome: '', descricao: '', escopo: 'pessoal' });
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    criar.mutate(base, {
      onSuccess: ({ id }) => {
        aoCriar(id);
        aoFechar();
      },
      onError: (erro) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(erro, 'Não foi possível criar a base.') }),
    });
  };
  return (
    <Dialogo
      titulo="Nova base"
      aoCancelar={criar.isPending ? undefined : aoFechar}
      rodape={<RodapeDeConfirmacao rotulo="Criar base" formulario="nova-base" aoCancelar={aoFechar} ocupado={criar.isPending} desabilitado={!base.nome.trim()} />}
    >
      <form id="nova-base" className="conhecimento-formulario" onSubmit={enviar}>
        <p>Uma base reúne o que as suas IAs consultam sobre um assunto.</p>
        <label className="campo">
          Nome
          <input className="entrada" required maxLength={80} value={base.nome} onChange={(e) => setBase({ ...base, nome: e.target.value })} />
        </label>
        <label className="campo">
          Descrição (opcional)
          <textarea className="entrada" maxLength={500} rows={3} value={base.descricao} onChange={(e) => setBase({ ...base, descricao: e.target.value })} />
        </label>
        <fieldset className="conhecimento-modos">
          <legend>Quem consulta</legend>
          {(
            [
              ['pessoal', 'Somente eu'],
              ['empresa', 'A empresa'],
            ] as const
          ).map(([escopo, rotulo]) => (
            <label key={escopo} className="conhecimento-opcao">
              <input type="radio" name="escopo" disabled={escopo === 'empresa' && !gestao} checked={base.escopo === escopo} onChange={() => setBase({ ...base, escopo })} />
              <span className="conhecimento-opcao-rotulo">{rotulo}</span>
            </label>
          ))}
          <p className="conhecimento-opcao-nota">
            Cada fonte mantém suas permissões — quem consulta a base não ganha acesso a documento restrito. {!gestao && 'Só a gestão cria bases da empresa.'}
          </p>
        </fieldset>
        <p className="dialogo-nota">A base nasce vazia e em rascunho — nada é publicado automaticamente.</p>
      </form>
    </Dialogo>
  );
}

export function DialogoNovaPergunta({ baseId, aoFechar }: { baseId: string; aoFechar: () => void }) {
  const acrescentar = useAcrescentarPergunta();
  const [p, setP] = useState({ pergunta: '', resposta: '', variacoes: '' });
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    acrescentar.mutate(
      { baseId, ...p },
      {
        onSuccess: (fonte) => {
          if (fonte.avisoDeDuplicidade) mostrarToast({ tom: 'aviso', titulo: fonte.avisoDeDuplicidade });
          aoFechar();
        },
        onError: (erro) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(erro, 'Não foi possível salvar a pergunta.') }),
      },
    );
  };
  return (
    <Dialogo
      titulo="Nova pergunta e resposta"
      aoCancelar={acrescentar.isPending ? undefined : aoFechar}
      rodape={
        <RodapeDeConfirmacao rotulo="Salvar" formulario="nova-pergunta" aoCancelar={aoFechar} ocupado={acrescentar.isPending} desabilitado={!p.pergunta.trim() || !p.resposta.trim()} />
      }
    >
      <form id="nova-pergunta" className="conhecimento-formulario" onSubmit={enviar}>
        <p>A resposta oficial da empresa para uma pergunta que os clientes fazem.</p>
        <label className="campo">
          Pergunta
          <input className="entrada" required maxLength={500} value={p.pergunta} onChange={(e) => setP({ ...p, pergunta: e.target.value })} />
        </label>
        <div className="campo">
          <label htmlFor="pergunta-resposta">Resposta</label>
          <textarea
            id="pergunta-resposta"
            className="entrada"
            required
            maxLength={8_000}
            rows={5}
            aria-describedby="pergunta-resposta-dica"
            value={p.resposta}
            onChange={(e) => setP({ ...p, resposta: e.target.value })}
          />
          <span id="pergunta-resposta-dica" className="dica-do-campo">Texto simples, sem marcação.</span>
        </div>
        <div className="campo">
          <label htmlFor="pergunta-variacoes">Outras formas de perguntar (uma por linha, opcional)</label>
          <textarea
            id="pergunta-variacoes"
            className="entrada"
            rows={3}
            aria-describedby="pergunta-variacoes-dica"
            value={p.variacoes}
            onChange={(e) => setP({ ...p, variacoes: e.target.value })}
          />
          <span id="pergunta-variacoes-dica" className="dica-do-campo">Servem só para a busca encontrar a pergunta — não viram resposta.</span>
        </div>
        <p className="dialogo-nota">A resposta entra como rascunho e só responde depois que você revisar e publicar.</p>
      </form>
    </Dialogo>
  );
}

const plural = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

export function DialogoPrevia({ fonteId, aoFechar }: { fonteId: string; aoFechar: () => void }) {
  const previa = usePrevia(fonteId);
  const p = previa.data;
  const revisao = !p
    ? null
    : p.revisaoEmRascunho != null
      ? `Revisão ${p.revisaoEmRascunho}, em rascunho — é esta que você publica.`
      : p.revisaoPublicada != null
        ? `Revisão ${p.revisaoPublicada}, no ar.`
        : 'Sem revisão.';
  return (
    <Dialogo titulo="Prévia da extração" aoCancelar={aoFechar} rodape={<button type="button" className="botao botao-secundario" onClick={aoFechar}>Fechar</button>}>
      {previa.isPending ? (
        <p role="status">Carregando a prévia...</p>
      ) : previa.isError || !p ? (
        <p role="alert">Nada extraído ainda.</p>
      ) : (
        <>
          <p>{revisao}</p>
          <p>{plural(p.trechos, 'trecho', 'trechos')}</p>
          {p.paginas != null && p.paginasSemTexto ? (
            <p className="mensagem mensagem-aviso">{`${p.paginasSemTexto} de ${p.paginas} páginas não renderam texto (escaneadas, corrompidas ou em branco). O que está abaixo é tudo o que foi lido.`}</p>
          ) : null}
          <pre className="conhecimento-previa">{p.texto || 'Nenhum texto legível foi extraído.'}</pre>
          {p.truncado && <p className="dialogo-nota">A prévia mostra o começo da extração; o índice tem o conteúdo inteiro.</p>}
        </>
      )}
    </Dialogo>
  );
}

interface Repeticao {
  pergunta: string;
  resposta: string;
  mudou: boolean;
}

/** `ultimaPublicacao` of the base: tests asked before it are offered again. */
export function DialogoTeste({ baseId, ultimaPublicacao, aoFechar }: { baseId: string; ultimaPublicacao: string | null | undefined; aoFechar: () => void }) {
  const agentes = useAgentes();
  const testar = useTestarResposta();
  const [escolhido, setEscolhido] = useState<string | null>(null);
  const [pergunta, setPergunta] = useState('');
  const [lembrados, setLembrados] = useState<TesteLembrado[]>(() => lerTestes(baseId));
  const [repeticoes, setRepeticoes] = useState<Repeticao[] | null>(null);
  const [repetindo, setRepetindo] = useState(false);
  const agenteId = escolhido ?? agentes.data?.[0]?.id ?? null;
  const r = testar.data;
  const publicadaEm = ultimaPublicacao ? Date.parse(ultimaPublicacao) : NaN;
  const antesDaPublicacao = lembrados.filter((t) => t.em < publicadaEm);
  const rodar = () => {
    if (!podeTestar(agenteId, pergunta)) return;
    testar.mutate(
      { pergunta, agenteId: agenteId! },
      {
        onSuccess: (res) => setLembrados(lembrarTeste(baseId, { pergunta: pergunta.trim(), agenteId: agenteId!, apoio: apoioDe(res.trechos), em: Date.now() })),
        onError: (e) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(e, 'O teste não respondeu. Tente de novo.') }),
      },
    );
  };
  // One question after another, each compared with what supported it before.
  const repetir = async () => {
    setRepetindo(true);
    const feitas: Repeticao[] = [];
    for (const t of antesDaPublicacao) {
      try {
        const res = await testar.mutateAsync({ pergunta: t.pergunta, agenteId: t.agenteId });
        const apoio = apoioDe(res.trechos);
        feitas.push({ pergunta: t.pergunta, resposta: res.resposta, mudou: apoioMudou(t.apoio, apoio) });
        lembrarTeste(baseId, { ...t, apoio, em: Date.now() });
      } catch (e) {
        feitas.push({ pergunta: t.pergunta, resposta: fraseDoServidor(e, 'O teste não respondeu. Tente de novo.'), mudou: false });
      }
    }
    setLembrados(lerTestes(baseId));
    setRepeticoes(feitas);
    setRepetindo(false);
  };
  return (
    <Dialogo titulo="Testar respostas" aoCancelar={aoFechar} rodape={<button type="button" className="botao botao-secundario" onClick={aoFechar}>Fechar</button>}>
      <p>Um teste: a mesma recuperação e o mesmo prompt do agente, sem enviar nada a ninguém.</p>
      <label className="campo">
        Testar como
        <select className="entrada" value={agenteId ?? ''} disabled={!agentes.data?.length} onChange={(e) => setEscolhido(e.target.value)}>
          {agentes.data?.length ? agentes.data.map((a) => <option key={a.id} value={a.id}>{a.name}</option>) : <option value="">Nenhum agente cadastrado</option>}
        </select>
      </label>
      <div className="conhecimento-teste">
        <label className="campo">
          Pergunta
          <input
            className="entrada"
            maxLength={1_000}
            value={pergunta}
            onChange={(e) => setPergunta(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Enter') {
                e.preventDefault();
                rodar();
              }
            }}
          />
        </label>
        <button type="button" className="botao botao-primario" disabled={!podeTestar(agenteId, pergunta) || testar.isPending} onClick={rodar}>
          Testar
        </button>
      </div>
      <p className="dialogo-nota">O teste usa exatamente o que este agente consultaria — só as fontes publicadas — e não envia mensagem nem cria ação nenhuma.</p>
      {antesDaPublicacao.length > 0 && (
        <p>
          <button type="button" className="botao botao-secundario botao-pequeno" disabled={repetindo} onClick={() => void repetir()}>
            {`Repetir os testes (${antesDaPublicacao.length})`}
          </button>{' '}
          <span className="dialogo-nota">Houve publicação depois destes testes.</span>
        </p>
      )}
      {repeticoes && (
        <section className="conhecimento-resultado" aria-label="Testes repetidos">
          <ul className="conhecimento-lista">
            {repeticoes.map((t, i) => (
              <li key={i} className="conhecimento-trecho">
                <p className="conhecimento-item-nome">{t.pergunta}</p>
                <p className="conhecimento-item-detalhes">{t.resposta}</p>
                {t.mudou && <p className="mensagem mensagem-aviso">Os trechos que sustentam esta resposta mudaram.</p>}
              </li>
            ))}
          </ul>
        </section>
      )}
      {r && (
        <section className="conhecimento-resultado" aria-label="Resultado do teste">
          {r.avisos.map((a) => (
            <p key={a} className="mensagem mensagem-aviso">{a}</p>
          ))}
          <h3 className="conhecimento-secao-titulo">Resposta do teste</h3>
          <p>{r.resposta}</p>
          <h3 className="conhecimento-secao-titulo">{`O que sustentou a resposta (${r.trechos.length})`}</h3>
          <ul className="conhecimento-lista">
            {r.trechos.map((t, i) => (
              <li key={`${t.fonteId}-${i}`} className="conhecimento-trecho">
                <p className="conhecimento-item-nome">{`${t.titulo} · ${t.baseNome}${t.revisao != null ? ` · revisão ${t.revisao}` : ''}`}</p>
                <p className="conhecimento-item-detalhes">{t.trecho}</p>
              </li>
            ))}
          </ul>
          <p className="dialogo-nota">{`${r.uso.entrada ?? '—'} tokens de entrada, ${r.uso.saida ?? '—'} de saída · ${r.uso.latenciaMs ?? '—'} ms`}</p>
        </section>
      )}
    </Dialogo>
  );
}
