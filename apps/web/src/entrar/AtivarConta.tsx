import { useState, type FormEvent } from 'react';
import { Link, useSearchParams } from 'react-router';
import { ApiError, fraseDoServidor } from '../api/erros';
import { useTituloDaTela } from '../rotas/anuncio';
import { Campo } from '../ui/Campo';
import { NovaSenha } from '../ui/NovaSenha';
import { useConcluirAtivacao, useConvite, usePedirNovoLink, type Convite } from './api';
import type { Aviso } from './erros';
import { Mensagens, MolduraDeEntrada } from './MolduraDeEntrada';
import { useTempoDoCodigo } from './tempoDoCodigo';


const MUITAS = 'Muitas tentativas. Aguarde alguns instantes e tente de novo.';

/** A fresh link by e-mail, at most once a minute. */
function PedirNovoLink() {
  const pedir = usePedirNovoLink();
  const [email, setEmail] = useState('');
  const [enviadoEm, setEnviadoEm] = useState<number | null>(null);
  const [aviso, setAviso] = useState<Aviso | null>(null);
  const [sucesso, setSucesso] = useState<string | null>(null);
  const ocupado = pedir.isPending;
  const { esperaReenvio } = useTempoDoCodigo(enviadoEm, 60_000);

  const enviar = (e: FormEvent) => {
    e.preventDefault();
    setAviso(null);
    pedir.mutate(email.trim(), {
      onSuccess: () => {
        setEnviadoEm(Date.now());
        setSucesso('Se houver uma conta pendente de ativação para este e-mail, enviamos um novo link.');
      },
      onError: (erro) =>
        setAviso({
          tom: 'aviso',
          texto:
            erro instanceof ApiError && erro.status === 429 ? 'Muitas tentativas. Aguarde alguns instantes.' : 'Não foi possível enviar agora. Tente novamente em instantes.',
        }),
    });
  };

  return (
    <form className="entrar-form" onSubmit={enviar} noValidate>
      <Mensagens aviso={aviso} sucesso={sucesso} />
      <Campo id="email-convite" rotulo="E-mail" type="email" autoComplete="username" value={email} onChange={(e) => setEmail(e.target.value)} />
      <button type="submit" className="botao botao-secundario botao-largo" disabled={ocupado || !email.trim() || esperaReenvio > 0}>
        {esperaReenvio > 0 ? `Enviar novo link em ${esperaReenvio}s` : 'Enviar novo link'}
      </button>
      <Link className="entrar-link-central" to="/entrar">
        Voltar ao login
      </Link>
    </form>
  );
}

export default function AtivarConta() {
  const [parametros] = useSearchParams();
  const token = parametros.get('token');
  useTituloDaTela('Ativar conta');
  const convite = useConvite(token);
  const [ativada, setAtivada] = useState(false);
  const [invalidado, setInvalidado] = useState(false);

  if (!token || invalidado || convite.isError) {
    return (
      <MolduraDeEntrada>
        <div className="entrar-form">
          <h1>{!token ? 'Link de ativação incompleto' : 'Este link não vale mais'}</h1>
          <p className="entrar-texto">
            {!token
              ? 'Abra o link exatamente como chegou no seu e-mail, ou peça um novo abaixo.'
              : 'O link de ativação expirou ou já foi usado. Informe seu e-mail para receber um novo.'}
          </p>
        </div>
        <PedirNovoLink />
      </MolduraDeEntrada>
    );
  }
  if (!convite.data) {
    return (
      <MolduraDeEntrada>
        <div className="entrar-form" role="status">
          <span className="girando" aria-hidden="true" />
          <h1>Abrindo sua ativação…</h1>
          <p className="entrar-texto">Só um instante enquanto conferimos o link.</p>
        </div>
      </MolduraDeEntrada>
    );
  }
  if (ativada) {
    return (
      <MolduraDeEntrada>
        <div className="entrar-form">
          <h1>Conta ativada!</h1>
          <p className="entrar-texto">Sua senha foi criada e sua conta VORLANE já está ativa.</p>
          <button type="button" className="botao botao-primario botao-largo" onClick={() => window.location.assign('/choose')}>
            Entrar no VORLANE
          </button>
        </div>
      </MolduraDeEntrada>
    );
  }
  return <FormularioDeAtivacao token={token} convite={convite.data} aoAtivar={() => setAtivada(true)} aoInvalidar={() => setInvalidado(true)} />;
}

interface PropsDoFormulario {
  token: string;
  convite: Convite;
  aoAtivar: () => void;
  aoInvalidar: () => void;
}

function FormularioDeAtivacao({ token, convite, aoAtivar, aoInvalidar }: PropsDoFormulario) {
  const concluir = useConcluirAtivacao();
  const [nome, setNome] = useState(convite.name);
  const [senha, setSenha] = useState('');
  const [confirmacao, setConfirmacao] = useState('');
  const [termos, setTermos] = useState(false);
  const [aviso, setAviso] = useState<Aviso | null>(null);
  const pronto = senha.length >= 8 && senha === confirmacao && termos;

  const enviar = (e: FormEvent) => {
    e.preventDefault();
    if (!pronto) return;
    setAviso(null);
    const nomeEditado = nome.trim() && nome.trim() !== convite.name ? { name: nome.trim() } : {};
    concluir.mutate(
      { token, password: senha, ...nomeEditado },
      {
        onSuccess: aoAtivar,
        onError: (erro) => {
          if (erro instanceof ApiError && erro.status === 401) aoInvalidar();
          else if (erro instanceof ApiError && erro.status === 429) setAviso({ tom: 'aviso', texto: MUITAS });
          else setAviso({ tom: 'perigo', texto: fraseDoServidor(erro, 'Não foi possível ativar agora. Tente novamente.') });
        },
      },
    );
  };

  return (
    <MolduraDeEntrada>
      <form className="entrar-form" onSubmit={enviar} noValidate>
        <h1>Ative sua conta</h1>
        <p className="entrar-texto">Confira os dados, crie sua senha e você já entra.</p>
        <Mensagens aviso={aviso} />
        <dl className="dados-do-convite">
          <dt>E-mail</dt>
          <dd>{convite.email}</dd>
          <dt>Empresa</dt>
          <dd>{convite.companyName}</dd>
          {convite.planId && (
            <>
              <dt>Plano</dt>
              <dd>{convite.planId}</dd>
            </>
          )}
        </dl>
        <Campo id="nome" rotulo="Nome" autoComplete="name" value={nome} onChange={(e) => setNome(e.target.value)} />
        <NovaSenha
          id="senha-nova"
          rotulo="Senha"
          placeholder="Pelo menos 8 caracteres"
          senha={senha}
          aoMudarSenha={setSenha}
          confirmacao={{ rotulo: 'Confirmar senha', valor: confirmacao, aoMudar: setConfirmacao, textoDiferentes: 'As senhas não conferem.' }}
        />
        <label className="caixa-de-marcar-bloco">
          <input type="checkbox" checked={termos} onChange={(e) => setTermos(e.target.checked)} />
          Li e aceito os termos de uso e a política de privacidade.
        </label>
        <button type="submit" className="botao botao-primario botao-largo" disabled={!pronto || concluir.isPending}>
          {concluir.isPending && <span className="girando" aria-hidden="true" />}
          Ativar conta
        </button>
      </form>
    </MolduraDeEntrada>
  );
}
