// Sending a template approved by Meta: choose, fill the variables (checked after trimming), send once per key.
import { useState } from 'react';
import { ApiError } from '../api/erros';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useModelos } from './api';
import { descartarModelo, type Envios } from './envio';
import { fraseDoErroDeEnvio } from './complementos/errosDaMeta';
import { aparar, MAXIMO_DA_VARIAVEL, previaDoModelo, problemaDasVariaveis } from './modelos';

const FALHA = 'Não foi possível enviar o modelo agora. Verifique a conexão do WhatsApp e tente novamente.';

function fraseDoEnvio(erro: unknown): string {
  if (erro instanceof ApiError && erro.status === 403 && !erro.mensagemDoServidor) return 'Você não tem permissão para enviar mensagens nesta conversa.';
  return fraseDoErroDeEnvio(erro) ?? FALHA;
}

interface Props {
  conversationId: string;
  envios: Envios;
  aoFechar: () => void;
}

export function ModeloDialogo({ conversationId, envios, aoFechar }: Props) {
  const modelos = useModelos();
  const usaveis = (modelos.data ?? []).filter((m) => m.usable && m.status === 'APPROVED');
  const [escolhido, setEscolhido] = useState<string | null>(null);
  const [valores, setValores] = useState<string[]>([]);
  const [erro, setErro] = useState<string | null>(null);
  const [enviando, setEnviando] = useState(false);
  const modelo = usaveis.find((m) => m.id === escolhido) ?? null;

  const escolher = (id: string) => {
    const m = usaveis.find((x) => x.id === id);
    setEscolhido(id);
    setValores(Array.from({ length: m?.variableCount ?? 0 }, () => ''));
    setErro(null);
  };

  async function enviar() {
    if (!modelo) return;
    const problema = problemaDasVariaveis(valores);
    if (problema) return setErro(problema);
    setEnviando(true);
    setErro(null);
    try {
      await envios.modelo(conversationId, modelo.id, valores.map(aparar));
      mostrarToast({ tom: 'sucesso', titulo: 'Modelo enviado.' });
      aoFechar();
    } catch (e) {
      setErro(fraseDoEnvio(e));
    } finally {
      setEnviando(false);
    }
  }

  const cancelar = () => {
    // Giving up frees the key: a later send of the same template is a new one.
    if (modelo) descartarModelo(conversationId, modelo.id, valores.map(aparar));
    aoFechar();
  };

  let corpo;
  if (modelos.isPending) corpo = <p role="status">Carregando os modelos aprovados…</p>;
  else if (modelos.isError) corpo = <p role="alert">Não foi possível carregar os modelos agora. Tente novamente em instantes.</p>;
  else if (usaveis.length === 0)
    corpo = <p>Nenhum modelo aprovado pela Meta está disponível para o seu número. Crie ou sincronize os modelos em Marketing e tente novamente.</p>;
  else
    corpo = (
      <div className="modelo-corpo">
        <label className="rotulo" htmlFor="modelo-escolha">
          Escolha um modelo aprovado
        </label>
        <select id="modelo-escolha" className="campo" value={escolhido ?? ''} onChange={(e) => escolher(e.target.value)}>
          <option value="" disabled>
            Escolha um modelo aprovado
          </option>
          {usaveis.map((m) => (
            <option key={m.id} value={m.id}>
              {m.name ?? m.id}
            </option>
          ))}
        </select>
        {modelo && (
          <>
            <div className="modelo-previa" aria-label="Prévia do modelo">
              {modelo.bodyText ? previaDoModelo(modelo.bodyText, valores) : 'Este modelo não tem texto no corpo.'}
            </div>
            {valores.map((v, i) => (
              <div key={i} className="modelo-variavel">
                <label className="rotulo" htmlFor={`modelo-var-${i}`}>{`Variável {{${i + 1}}}`}</label>
                <input
                  id={`modelo-var-${i}`}
                  className="campo"
                  value={v}
                  maxLength={MAXIMO_DA_VARIAVEL}
                  onChange={(e) => setValores((atual) => atual.map((x, j) => (j === i ? e.target.value : x)))}
                />
              </div>
            ))}
          </>
        )}
        {erro && (
          <p className="compositor-erro" role="alert">
            {erro}
          </p>
        )}
      </div>
    );

  return (
    <Dialogo
      titulo="Enviar modelo aprovado"
      aoCancelar={enviando ? undefined : cancelar}
      rodape={<RodapeDeConfirmacao rotulo="Enviar modelo" rotuloOcupado="Enviando…" ocupado={enviando} desabilitado={!modelo} aoCancelar={cancelar} aoConfirmar={() => void enviar()} />}
    >
      {corpo}
    </Dialogo>
  );
}
