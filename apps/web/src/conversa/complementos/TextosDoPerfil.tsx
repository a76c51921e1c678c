import { useTextosDoPerfil } from './api';

/** "Inserir sua assinatura" and "Inserir mensagem de encerramento": the person's profile texts, at the cursor. */
export function TextosDoPerfil({ aoInserir }: { aoInserir: (trecho: string) => void }) {
  const textos = useTextosDoPerfil();
  const botao = (rotulo: string, trecho: string | null | undefined, semTexto: string) => (
    <button
      type="button"
      className="botao-texto botao-pequeno"
      disabled={!trecho}
      title={textos.isSuccess && !trecho ? semTexto : undefined}
      onClick={() => trecho && aoInserir(trecho)}
    >
      {rotulo}
    </button>
  );
  return (
    <>
      {botao('Inserir sua assinatura', textos.data?.assinatura, 'Você ainda não tem assinatura no perfil.')}
      {botao('Inserir mensagem de encerramento', textos.data?.mensagemDeEncerramento, 'Nenhuma mensagem de encerramento no perfil nem na empresa.')}
    </>
  );
}
