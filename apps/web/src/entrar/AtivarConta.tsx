import { useEffect, useState, type FormEvent } from 'react';
import { Link, useSearchParams } from 'react-router';
import { z } from 'zod';
import { ApiError } from '../api/erros';
import { useAplicacao } from '../aplicacao/contexto';
import { esquemaDeTokens } from '../sessao/esquemas';
import { Campo } from '../ui/Campo';
import type { Aviso } from './erros';
import { Mensagens, MolduraDeEntrada } from './MolduraDeEntrada';
import { useTempoDoCodigo } from './tempoDoCodigo';

const esquemaDoConvite = z.object({
  name: z.string(),
  email: z.string(),
  companyName: z.string(),
  planId: z.string().nullish(),
});
type Convite = z.infer<typeof esquemaDoConvite>;
type Estado = { tipo: 'sem-link' } | { tipo: 'abrindo' } | { tipo: 'invalido' } | { tipo: 'formulario'; convite: Convite } | { tipo: 'ativada' };

const MUITAS = 'Muitas tentativas. Aguarde alguns instantes e tente de novo.';

/** A fresh link by e-mail, at most once a minute. */
function PedirNovoLink() {
  const { sessao } = useAplicacao();
  const [email, setEmail] = useState('');
  const [enviadoEm, setEnviadoEm] = useState<number | null>(null);
  const [aviso, setAviso] = useState<Aviso | null>(null);
  const [sucesso, setSucesso] = useState<string | null>(null);
  const [ocupado, setOcupado] = useState(false);
  const { esperaReenvio } = useTempoDoCodigo(enviadoEm, 60_000);

  const enviar = async (e: FormEvent) => {
    e.preventDefault();
    setOcupado(true);
    setAviso(null);
    try {
      await sessao.api.post('/auth/activation/resend', { email: email.trim() });
      setEnviadoEm(Date.now());
      setSucesso('Se houver uma conta pendente de ativação para este e-mail, enviamos um novo link.');
    } catch (erro) {
      setAviso({
        tom: 'aviso',
        texto: erro instanceof ApiError && erro.status === 429 ? 'Muitas tentativas. Aguarde alguns instantes.' : 'Não foi possível enviar agora. Tente novamente em instantes.',
      });
    } finally {
      setOcupado(false);
    }
  };

  return (
    <form className="entrar-form" onSubmit={(e) => void enviar(e)} noValidate>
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
  const { sessao } = useAplicacao();
  const [parametros] = useSearchParams();
  const token = parametros.get('token');
  const [estado, setEstado] = useState<Estado>(token ? { tipo: 'abrindo' } : { tipo: 'sem-link' });
  const [nome, setNome] = useState('');
  const [senha, setSenha] = useState('');
  const [confirmacao, setConfirmacao] = useState('');
  const [termos, setTermos] = useState(false);
  const [aviso, setAviso] = useState<Aviso | null>(null);
  const [ocupado, setOcupado] = useState(false);

  // One inspection per link.
  useEffect(() => {
    if (!token) return;
    let vivo = true;
    sessao.api.post('/auth/activation/inspect', { token }, esquemaDoConvite).then(
      (convite) => {
        if (!vivo) return;
        setNome(convite.name);
        setEstado({ tipo: 'formulario', convite });
      },
      () => vivo && setEstado({ tipo: 'invalido' }),
    );
    return () => {
      vivo = false;
    };
  }, [sessao, token]);

  if (estado.tipo === 'sem-link' || estado.tipo === 'invalido') {
    return (
      <MolduraDeEntrada>
        <div className="entrar-form">
          <h1>{estado.tipo === 'sem-link' ? 'Link de ativação incompleto' : 'Este link não vale mais'}</h1>
          <p className="entrar-texto">
            {estado.tipo === 'sem-link'
              ? 'Abra o link exatamente como chegou no seu e-mail, ou peça um novo abaixo.'
              : 'O link de ativação expirou ou já foi usado. Informe seu e-mail para receber um novo.'}
          </p>
        </div>
        <PedirNovoLink />
      </MolduraDeEntrada>
    );
  }
  if (estado.tipo === 'abrindo') {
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
  if (estado.tipo === 'ativada') {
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

  const { convite } = estado;
  const diferentes = confirmacao !== '' && senha !== confirmacao;
  const pronto = senha.length >= 8 && senha === confirmacao && termos;

  const concluir = async (e: FormEvent) => {
    e.preventDefault();
    if (!pronto) return;
    setOcupado(true);
    setAviso(null);
    try {
      const nomeEditado = nome.trim() && nome.trim() !== convite.name ? { name: nome.trim() } : {};
      const t = await sessao.api.post(
        '/auth/activation/complete',
        { token, password: senha, acceptTerms: true, rememberMe: true, ...nomeEditado },
        esquemaDeTokens,
      );
      await sessao.tokens.persistSession(t.accessToken, t.refreshToken, true);
      setEstado({ tipo: 'ativada' });
    } catch (erro) {
      if (erro instanceof ApiError && erro.status === 401) setEstado({ tipo: 'invalido' });
      else if (erro instanceof ApiError && erro.status === 429) setAviso({ tom: 'aviso', texto: MUITAS });
      else setAviso({ tom: 'perigo', texto: (erro instanceof ApiError && erro.mensagemDoServidor) || 'Não foi possível ativar agora. Tente novamente.' });
    } finally {
      setOcupado(false);
    }
  };

  return (
    <MolduraDeEntrada>
      <form className="entrar-form" onSubmit={(e) => void concluir(e)} noValidate>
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
        <Campo
          id="senha-nova"
          rotulo="Senha"
          type="password"
          autoComplete="new-password"
          placeholder="Pelo menos 8 caracteres"
          value={senha}
          onChange={(e) => setSenha(e.target.value)}
        />
        <Campo
          id="senha-confirmacao"
          rotulo="Confirmar senha"
          type="password"
          autoComplete="new-password"
          value={confirmacao}
          erro={diferentes && 'As senhas não conferem.'}
          onChange={(e) => setConfirmacao(e.target.value)}
        />
        <label className="caixa-de-marcar-bloco">
          <input type="checkbox" checked={termos} onChange={(e) => setTermos(e.target.checked)} />
          Li e aceito os termos de uso e a política de privacidade.
        </label>
        <button type="submit" className="botao botao-primario botao-largo" disabled={!pronto || ocupado}>
          {ocupado && <span className="girando" aria-hidden="true" />}
          Ativar conta
        </button>
      </form>
    </MolduraDeEntrada>
  );
}
