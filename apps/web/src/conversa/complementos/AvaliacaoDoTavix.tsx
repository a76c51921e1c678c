import { useId, useState } from 'react';
import { mostrarToast } from '../../ui/toasts';
import { fraseDoServidor } from '../../api/erros';
import { useAvaliarOrientacao, type MotivoDeAvaliacao } from './api';

const MOTIVOS: [MotivoDeAvaliacao, string][] = [
  ['mais_objetivo', 'Mais objetivo'],
  ['esclarecer_ponto', 'Esclarecer um ponto'],
  ['resposta_alternativa', 'Resposta alternativa'],
  ['nao_se_aplica', 'Não se aplica'],
  ['fato_incorreto', 'Fato incorreto'],
  ['tom_inadequado', 'Tom inadequado'],
  ['ja_respondido', 'Já respondido'],
  ['momento_incorreto', 'Momento incorreto'],
];

interface Props {
  agentId: string;
  conversationId: string;
  orientacaoId: string;
  aoConcluir: () => void;
}

/** "Não relevante" with its reasons: what the assistant learns from. */
export function AvaliacaoDoTavix({ agentId, conversationId, orientacaoId, aoConcluir }: Props) {
  const id = useId();
  const [motivos, setMotivos] = useState<MotivoDeAvaliacao[]>([]);
  const envio = useAvaliarOrientacao(agentId, conversationId, orientacaoId);
  const enviar = () =>
    envio.mutate(motivos, {
      onSuccess: () => {
        mostrarToast({ tom: 'sucesso', titulo: 'Avaliação registrada. Obrigado!' });
        aoConcluir();
      },
    });
  const alternar = (m: MotivoDeAvaliacao) => setMotivos((atual) => (atual.includes(m) ? atual.filter((x) => x !== m) : [...atual, m]));
  return (
    <form
      className="avaliacao-tavix"
      aria-labelledby={`${id}-titulo`}
      onSubmit={(e) => {
        e.preventDefault();
        enviar();
      }}
    >
      <fieldset>
        <legend id={`${id}-titulo`}>O que faltou nesta sugestão?</legend>
        <div className="avaliacao-tavix-motivos">
          {MOTIVOS.map(([m, rotulo]) => (
            <label key={m} className="avaliacao-tavix-motivo">
              <input type="checkbox" checked={motivos.includes(m)} onChange={() => alternar(m)} />
              {rotulo}
            </label>
          ))}
        </div>
      </fieldset>
      {envio.isError && (
        <p className="erro-do-campo" role="alert">
          {fraseDoServidor(envio.error, 'Não foi possível registrar a avaliação agora.')}
        </p>
      )}
      <div className="avaliacao-tavix-rodape">
        <button type="button" className="botao botao-secundario botao-pequeno" onClick={aoConcluir}>
          Cancelar
        </button>
        <button type="submit" className="botao botao-primario botao-pequeno" disabled={envio.isPending}>
          Enviar avaliação
        </button>
      </div>
    </form>
  );
}
