import { useMutation } from '@tanstack/react-query';
import { useId, useState } from 'react';
import { mostrarToast } from '../../ui/toasts';
import type { MotivoDeAvaliacao } from './api';
import { textoDoErro } from './useComplementos';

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
  enviar: (motivos: MotivoDeAvaliacao[]) => Promise<unknown>;
  aoConcluir: () => void;
}

/** "Não relevante" with its reasons: what the assistant learns from. */
export function AvaliacaoDoTavix({ enviar, aoConcluir }: Props) {
  const id = useId();
  const [motivos, setMotivos] = useState<MotivoDeAvaliacao[]>([]);
  const envio = useMutation({
    mutationFn: () => enviar(motivos),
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
        envio.mutate();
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
          {textoDoErro(envio.error, 'Não foi possível registrar a avaliação agora.')}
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
