// "Números de WhatsApp atendidos": which of the company's numbers this agent answers.
import { useState } from 'react';
import { Link } from 'react-router';
import { ApiError, fraseDoServidor } from '../../api/erros';
import { Dialogo, RodapeDeConfirmacao } from '../../ui/Dialogo';
import { mostrarToast } from '../../ui/toasts';
import { useEscolherNumeros, useNumerosDoAgente } from './api';
import { explicacaoDosNumeros, situacaoDoNumero, textoDaTransferencia } from './textosDosNumeros';

type Conflito = { numero: string | null; agente: { nome: string } | null };

const conflitosDe = (erro: unknown): Conflito[] | null => {
  if (!(erro instanceof ApiError) || erro.status !== 409 || erro.code !== 'NUMERO_DE_OUTRO_AGENTE') return null;
  const lista = (erro.corpo as { conflitos?: unknown } | null)?.conflitos;
  return Array.isArray(lista) ? (lista as Conflito[]) : [];
};

export function NumerosAtendidos({ agenteId }: { agenteId: string }) {
  const consulta = useNumerosDoAgente(agenteId);
  const escolher = useEscolherNumeros(agenteId);
  const [marcados, setMarcados] = useState<Set<string> | null>(null);
  const [conflitos, setConflitos] = useState<Conflito[] | null>(null);
  const dados = consulta.data;
  const guardados = new Set((dados?.numeros ?? []).filter((n) => n.vinculadoAEsteAgente).map((n) => n.connectionId));
  const escolhidos = marcados ?? guardados;
  const mudou = escolhidos.size !== guardados.size || [...escolhidos].some((id) => !guardados.has(id));

  const salvar = (transferir: boolean) =>
    escolher.mutate(
      { connectionIds: [...escolhidos], transferir },
      {
        onSuccess: () => {
          setMarcados(null);
          setConflitos(null);
          mostrarToast({ tom: 'sucesso', titulo: 'Números de WhatsApp atualizados.' });
        },
        onError: (erro) => {
          const lista = conflitosDe(erro);
          if (lista && !transferir) return setConflitos(lista);
          setConflitos(null);
          mostrarToast({ tom: 'erro', titulo: fraseDoServidor(erro, 'Não foi possível salvar os números de WhatsApp.') });
        },
      },
    );

  return (
    <section aria-labelledby="assistente-numeros" className="assistente-numeros" aria-busy={consulta.isPending || undefined}>
      <h3 id="assistente-numeros">Números de WhatsApp atendidos</h3>
      <Link to="/onboarding/app/whatsapp">Conexões do WhatsApp →</Link>
      {consulta.isPending ? (
        <>
          <p role="status" className="assistente-nota">Carregando os números de WhatsApp…</p>
          {/* The shape of two numbers while they load. */}
          <span className="assistente-esqueleto-barra campo" aria-hidden="true" />
          <span className="assistente-esqueleto-barra campo" aria-hidden="true" />
        </>
      ) : consulta.isError || !dados ? (
        <p role="alert">{fraseDoServidor(consulta.error, 'Não foi possível carregar os números de WhatsApp.')}</p>
      ) : dados.numeros.length === 0 ? (
        <p>Nenhum número de WhatsApp está conectado à empresa. Conecte um número na tela de conexões do WhatsApp para escolher quem o atende.</p>
      ) : (
        <>
          <p>{explicacaoDosNumeros(dados.agentePadrao?.nome ?? null)}</p>
          {dados.numeros.map((n) => {
            const marcado = escolhidos.has(n.connectionId);
            return (
              <label key={n.connectionId} className="assistente-opcao">
                <input
                  type="checkbox"
                  checked={marcado}
                  disabled={!n.podeAlterar}
                  onChange={(e) => {
                    const novo = new Set(escolhidos);
                    if (e.target.checked) novo.add(n.connectionId);
                    else novo.delete(n.connectionId);
                    setMarcados(novo);
                  }}
                />
                <span>
                  <strong>{n.numero ?? 'Número ainda não confirmado pela Meta'}</strong> {n.nomeVerificado} · Responsável: {n.responsavel?.nome ?? '—'}
                  <br />
                  {situacaoDoNumero(n)}
                  {marcado && n.agenteAtual && ` Ao salvar, este número deixará de ser atendido por “${n.agenteAtual.nome}”.`}
                </span>
              </label>
            );
          })}
          {dados.agente.situacao !== 'active' && escolhidos.size > 0 && (
            <p className="assistente-nota">
              Enquanto este agente não estiver ativo, os números escolhidos ficam sem resposta automática, e as conversas seguem para a equipe. Elas não são encaminhadas a outro agente.
            </p>
          )}
          <button type="button" className="botao botao-secundario" disabled={!mudou || escolher.isPending} onClick={() => salvar(false)}>
            {escolher.isPending ? 'Salvando…' : 'Salvar números'}
          </button>
        </>
      )}
      {conflitos && (
        <Dialogo
          titulo="Transferir números para este agente?"
          aoCancelar={() => setConflitos(null)}
          rodape={<RodapeDeConfirmacao rotulo="Transferir para este agente" ocupado={escolher.isPending} aoCancelar={() => setConflitos(null)} aoConfirmar={() => salvar(true)} />}
        >
          <p>{textoDaTransferencia(conflitos)}</p>
        </Dialogo>
      )}
    </section>
  );
}
