import { useId, useState } from 'react';
import { Campo } from '../../ui/Campo';
import { mostrarToast } from '../../ui/toasts';
import { DialogoDeAcao } from './DialogoDeAcao';
import { fraseDoServidor } from '../../api/erros';
import { useRegistrarVenda } from './api';
import { centavosDeReais, formatarReais } from './valor';

/** Records a sale closed in this conversation. */
export function DialogoDeVenda({ conversationId, aoFechar }: { conversationId: string; aoFechar: () => void }) {
  const id = useId();
  const [valor, setValor] = useState('');
  const [descricao, setDescricao] = useState('');
  const [erroDoValor, setErroDoValor] = useState<string | null>(null);
  const registro = useRegistrarVenda(conversationId);
  const enviar = () => {
    const centavos = centavosDeReais(valor);
    setErroDoValor(centavos === null ? 'Informe um valor maior que zero, como 1.250,00.' : null);
    if (centavos !== null)
      registro.mutate(
        { centavos, descricao: descricao.trim() },
        {
          onSuccess: (venda) => {
            mostrarToast({ tom: 'sucesso', titulo: 'Venda registrada.', texto: `${formatarReais(venda.valorCentavos)} nesta conversa.` });
            aoFechar();
          },
        },
      );
  };
  return (
    <DialogoDeAcao titulo="Registrar venda" aoFechar={aoFechar} aoEnviar={enviar} rotuloDeEnvio="Registrar venda" rotuloEnviando="Registrando…" enviando={registro.isPending}>
      <Campo id={`${id}-valor`} rotulo="Valor (R$)" inputMode="decimal" autoComplete="off" value={valor} onChange={(e) => setValor(e.target.value)} erro={erroDoValor} />
      <Campo id={`${id}-descricao`} rotulo="Descrição (opcional)" maxLength={500} value={descricao} onChange={(e) => setDescricao(e.target.value)} dica="Por exemplo: cozinha planejada, 1ª etapa." />
      {registro.isError && (
        <p className="mensagem mensagem-perigo" role="alert">
          {fraseDoServidor(registro.error, 'Não foi possível registrar a venda agora.')}
        </p>
      )}
    </DialogoDeAcao>
  );
}
