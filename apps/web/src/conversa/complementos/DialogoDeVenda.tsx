import { useMutation } from '@tanstack/react-query';
import { useId, useState } from 'react';
import { Campo } from '../../ui/Campo';
import { mostrarToast } from '../../ui/toasts';
import { DialogoDeAcao } from './DialogoDeAcao';
import { textoDoErro, useRequisicoes } from './useComplementos';
import { centavosDeReais, formatarReais } from './valor';

/** Records a sale closed in this conversation. */
export function DialogoDeVenda({ conversationId, aoFechar }: { conversationId: string; aoFechar: () => void }) {
  const requisicoes = useRequisicoes();
  const id = useId();
  const [valor, setValor] = useState('');
  const [descricao, setDescricao] = useState('');
  const [erroDoValor, setErroDoValor] = useState<string | null>(null);
  const registro = useMutation({
    mutationFn: (centavos: number) => requisicoes.registrarVenda(conversationId, centavos, descricao.trim()),
    onSuccess: (venda) => {
      mostrarToast({ tom: 'sucesso', titulo: 'Venda registrada.', texto: `${formatarReais(venda.valorCentavos)} nesta conversa.` });
      aoFechar();
    },
  });
  const enviar = () => {
    const centavos = centavosDeReais(valor);
    setErroDoValor(centavos === null ? 'Informe um valor maior que zero, como 1.250,00.' : null);
    if (centavos !== null) registro.mutate(centavos);
  };
  return (
    <DialogoDeAcao titulo="Registrar venda" aoFechar={aoFechar} aoEnviar={enviar} rotuloDeEnvio="Registrar venda" rotuloEnviando="Registrando…" enviando={registro.isPending}>
      <Campo id={`${id}-valor`} rotulo="Valor (R$)" inputMode="decimal" autoComplete="off" value={valor} onChange={(e) => setValor(e.target.value)} erro={erroDoValor} />
      <Campo id={`${id}-descricao`} rotulo="Descrição (opcional)" maxLength={500} value={descricao} onChange={(e) => setDescricao(e.target.value)} dica="Por exemplo: cozinha planejada, 1ª etapa." />
      {registro.isError && (
        <p className="mensagem mensagem-perigo" role="alert">
          {textoDoErro(registro.error, 'Não foi possível registrar a venda agora.')}
        </p>
      )}
    </DialogoDeAcao>
  );
}
