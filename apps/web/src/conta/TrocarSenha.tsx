import { useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router';
import { fraseDoServidor } from '../api/erros';
import { useAplicacao } from '../aplicacao/contexto';
import { senhaValida } from '../entrar/senha';
import { Campo } from '../ui/Campo';
import { NovaSenha } from '../ui/NovaSenha';
import { mostrarToast } from '../ui/toasts';
import { useTrocarSenha } from './api';

const REGRA_DA_SENHA = 'Pelo menos 8 caracteres, com uma letra e um número.';

export function TrocarSenha() {
  const { sessao, consultas } = useAplicacao();
  const navegar = useNavigate();
  const trocarSenha = useTrocarSenha();
  const [atual, setAtual] = useState('');
  const [nova, setNova] = useState('');
  const [confirmacao, setConfirmacao] = useState('');
  const [erro, setErro] = useState<string | null>(null);
  const [saindo, setSaindo] = useState(false);
  const pronto = atual !== '' && senhaValida(nova) && nova === confirmacao;
  const ocupado = trocarSenha.isPending || saindo;

  const trocar = (e: FormEvent) => {
    e.preventDefault();
    if (!pronto) return;
    setErro(null);
    trocarSenha.mutate(
      { currentPassword: atual, newPassword: nova },
      {
        onSuccess: async () => {
          setSaindo(true);
          mostrarToast({ tom: 'sucesso', titulo: 'Senha alterada.', texto: 'Entre novamente para continuar.' });
          await sessao.sair(consultas, navegar);
        },
        onError: (falha) => setErro(fraseDoServidor(falha, 'Não foi possível alterar a senha.')),
      },
    );
  };

  return (
    <section className="seguranca-bloco" aria-labelledby="bloco-senha">
      <h2 id="bloco-senha">Trocar a senha</h2>
      <p>Pedimos a senha atual porque estar logado prova que existe uma sessão, não quem você é.</p>
      <form className="seguranca-form" onSubmit={trocar} noValidate>
        {erro && (
          <p className="mensagem mensagem-perigo" role="alert">
            {erro}
          </p>
        )}
        <Campo id="senha-atual" rotulo="Senha atual" type="password" autoComplete="current-password" value={atual} onChange={(e) => setAtual(e.target.value)} />
        <NovaSenha
          id="senha-nova-conta"
          rotulo="Nova senha"
          senha={nova}
          aoMudarSenha={setNova}
          regra={{ texto: REGRA_DA_SENHA, cumprida: senhaValida(nova) }}
          confirmacao={{ rotulo: 'Confirmar a nova senha', valor: confirmacao, aoMudar: setConfirmacao, textoDiferentes: 'As duas não são iguais.' }}
        />
        <p className="seguranca-nota">Ao trocar a senha, todas as sessões são encerradas, inclusive esta.</p>
        <button type="submit" className="botao botao-primario" disabled={!pronto || ocupado}>
          {ocupado && <span className="girando" aria-hidden="true" />}
          Trocar senha e sair
        </button>
      </form>
    </section>
  );
}
