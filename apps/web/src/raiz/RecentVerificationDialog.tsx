import { useEffect, useState, useSyncExternalStore } from 'react';
import { useAplicacao } from '../aplicacao/contexto';
import { CODIGO_VAZIO, CodigoDeSeisDigitos } from '../ui/CodigoDeSeisDigitos';
import { Dialogo } from '../ui/Dialogo';
import { confirmarVerificacao, pedirVerificacao, type PedidoDeVerificacao } from '../sessao/api';
import { webauthnDisponivel } from '../sessao/webauthn';


const FALHA_AO_ENVIAR = 'Não foi possível enviar o código agora. Aguarde alguns instantes e tente novamente.';

function Conteudo({ aoConcluir }: { aoConcluir: (confirmou: boolean) => void }) {
  const { api } = useAplicacao().sessao;
  const [pedido, setPedido] = useState<PedidoDeVerificacao | null>(null);
  const [digitos, setDigitos] = useState(CODIGO_VAZIO);
  const [erro, setErro] = useState<string | null>(null);
  const [confirmando, setConfirmando] = useState(false);

  const pedirCodigo = () => {
    setErro(null);
    setDigitos(CODIGO_VAZIO);
    pedirVerificacao(api).then(setPedido, () => setErro(FALHA_AO_ENVIAR));
  };
  useEffect(() => {
    pedirVerificacao(api).then(setPedido, () => setErro(FALHA_AO_ENVIAR));
  }, [api]);

  const confirmar = async (codigo = digitos.join('')) => {
    if (!pedido || confirmando) return;
    setConfirmando(true);
    setErro(null);
    try {
      await confirmarVerificacao(api, pedido, codigo);
      aoConcluir(true);
    } catch {
      setErro(
        pedido.metodo === 'passkey'
          ? 'Não foi possível confirmar com a chave de acesso. Tente novamente.'
          : 'Código inválido ou expirado. Confira o código enviado ao seu e-mail.',
      );
      setConfirmando(false);
    }
  };

  const texto = !pedido
    ? 'Esta ação é sensível. Estamos enviando um código de verificação para o seu e-mail.'
    : pedido.metodo === 'passkey'
      ? 'Esta ação é sensível. Confirme com a sua chave de acesso para continuar.'
      : 'Esta ação é sensível. Enviamos um código de seis dígitos para o seu e-mail; digite-o abaixo para continuar.';
  const completo = digitos.every((d) => /^\d$/.test(d));
  // Asked for a passkey where there is none to use (the desktop shell): say so rather than fail.
  const semChave = pedido?.metodo === 'passkey' && !webauthnDisponivel();

  return (
    <Dialogo
      titulo="Confirme que é você"
      aoCancelar={confirmando ? undefined : () => aoConcluir(false)}
      rodape={
        <>
          <button type="button" className="botao botao-secundario" disabled={confirmando} onClick={() => aoConcluir(false)}>
            Cancelar
          </button>
          <button
            type="button"
            className="botao botao-primario"
            disabled={!pedido || confirmando || semChave || (pedido.metodo === 'codigo' && !completo)}
            onClick={() => void confirmar()}
          >
            {confirmando ? 'Confirmando...' : 'Confirmar'}
          </button>
        </>
      }
    >
      <p>{texto}</p>
      {pedido?.metodo === 'codigo' && (
        <>
          <CodigoDeSeisDigitos digitos={digitos} aoMudar={setDigitos} aoCompletar={(c) => void confirmar(c)} desabilitado={confirmando} />
          <button type="button" className="botao botao-texto" disabled={confirmando} onClick={pedirCodigo}>
            Não recebeu? Enviar um novo código
          </button>
        </>
      )}
      {semChave && <p className="mensagem mensagem-aviso">Este navegador não oferece suporte a chaves de acesso.</p>}
      {erro && (
        <p className="mensagem mensagem-perigo" role="alert">
          {erro}
        </p>
      )}
      <p className="dialogo-nota">Verificação de segurança da Vorlane. O código vale por poucos minutos.</p>
    </Dialogo>
  );
}

/** The one recent-verification dialog of the page, opened by the API client. */
export function RecentVerificationDialog() {
  const { verificacao } = useAplicacao().sessao;
  const aberto = useSyncExternalStore(verificacao.assinar, verificacao.aberto);
  return aberto ? <Conteudo aoConcluir={(c) => verificacao.concluir(c)} /> : null;
}
