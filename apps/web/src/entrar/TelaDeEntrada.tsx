import { useEffect, useRef, useState, type FormEvent } from 'react';
import { Link, Navigate } from 'react-router';
import { ApiError } from '../api/erros';
import { useAplicacao, useEstadoDaSessao } from '../aplicacao/contexto';
import type { Desafio } from '../sessao/esquemas';
import { CHAVE_DO_AVISO_DE_SAIDA } from '../sessao/sessao';
import { Campo } from '../ui/Campo';
import { NovaSenha } from '../ui/NovaSenha';
import { CODIGO_VAZIO, CodigoDeSeisDigitos } from '../ui/CodigoDeSeisDigitos';
import { avisoDeEntrada, type Aviso } from './erros';
import { Mensagens, MolduraDeEntrada } from './MolduraDeEntrada';
import { useTempoDoCodigo, ValidadeDoCodigo } from './tempoDoCodigo';
import { useTituloDaTela } from '../rotas/anuncio';
import './entrar.css';

type Passo = 'credenciais' | 'codigo' | 'ativacao-codigo' | 'ativacao-senha';

interface DesafioAtivo extends Desafio {
  enviadoEm: number;
}

// Read while rendering, removed after: the notice of a lost session shows once.
function lerAvisoDeSaida(): Aviso | null {
  try {
    const texto = sessionStorage.getItem(CHAVE_DO_AVISO_DE_SAIDA);
    return texto ? { tom: 'perigo', texto } : null;
  } catch {
    return null;
  }
}

function esquecerAvisoDeSaida(): void {
  try {
    sessionStorage.removeItem(CHAVE_DO_AVISO_DE_SAIDA);
  } catch {
    // nothing stored
  }
}

export default function TelaDeEntrada() {
  const { sessao } = useAplicacao();
  const { status } = useEstadoDaSessao();
  useTituloDaTela('Entrar');
  const [passo, setPasso] = useState<Passo>('credenciais');
  const [email, setEmail] = useState('');
  const [senha, setSenha] = useState('');
  const [verSenha, setVerSenha] = useState(false);
  const [manter, setManter] = useState(true);
  const [errosDosCampos, setErrosDosCampos] = useState<{ email?: string; senha?: string }>({});
  const [desafio, setDesafio] = useState<DesafioAtivo | null>(null);
  const [digitos, setDigitos] = useState(CODIGO_VAZIO);
  const [novaSenha, setNovaSenha] = useState('');
  const [aviso, setAviso] = useState<Aviso | null>(lerAvisoDeSaida);
  const [sucesso, setSucesso] = useState<string | null>(null);
  const [ocupado, setOcupado] = useState(false);
  const saida = useRef(new AbortController());
  const tempo = useTempoDoCodigo(desafio?.enviadoEm ?? null, (desafio?.expiresInMinutes ?? 0) * 60_000);
  const { expirado } = tempo;

  useEffect(esquecerAvisoDeSaida, []);
  useEffect(() => {
    const controle = new AbortController();
    saida.current = controle;
    return () => controle.abort();
  }, []);

  if (status === 'autenticado') return <Navigate to="/" replace />;

  const executar = async (acao: () => Promise<void>, traduzir = avisoDeEntrada) => {
    setOcupado(true);
    setAviso(null);
    setSucesso(null);
    try {
      await acao();
    } catch (erro) {
      setAviso(traduzir(erro));
    } finally {
      setOcupado(false);
    }
  };

  const iniciarDesafio = (d: Desafio, proximo: Passo) => {
    setDesafio({ ...d, enviadoEm: Date.now() });
    setDigitos(CODIGO_VAZIO);
    setPasso(proximo);
  };

  const entrar = (e: FormEvent) => {
    e.preventDefault();
    const erros = {
      email: !email.trim() ? 'Informe seu e-mail' : /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email.trim()) ? undefined : 'E-mail inválido',
      senha: senha ? undefined : 'Informe sua senha',
    };
    setErrosDosCampos(erros);
    if (erros.email || erros.senha) return;
    void executar(async () => {
      const r = await sessao.login(email.trim(), senha, manter, saida.current.signal);
      if (r.status === 'OTP_REQUIRED') iniciarDesafio(r, 'codigo');
      else if (r.status === 'ACTIVATION_REQUIRED') iniciarDesafio(r, 'ativacao-codigo');
    });
  };

  const codigoCompleto = digitos.every((d) => /^\d$/.test(d));

  const confirmarCodigo = (codigo = digitos.join('')) => {
    if (!desafio || expirado || ocupado) return;
    if (passo === 'ativacao-codigo') {
      setAviso(null);
      setPasso('ativacao-senha');
      return;
    }
    void executar(
      () => sessao.verificarCodigo(desafio.challengeId, codigo, manter, saida.current.signal),
      (erro) =>
        erro instanceof ApiError && erro.status !== null && erro.status < 500 && erro.status !== 429
          ? { tom: 'perigo', texto: 'Código inválido. Verifique e tente novamente.' }
          : avisoDeEntrada(erro),
    );
  };

  const reenviar = () => {
    if (!desafio) return;
    void executar(async () => {
      const r = await sessao.reenviarCodigo(desafio.challengeId);
      setDesafio({ ...desafio, ...r, enviadoEm: Date.now() });
      setSucesso('Enviamos um novo código de segurança para seu e-mail.');
    });
  };

  const ativar = (e: FormEvent) => {
    e.preventDefault();
    if (novaSenha.length < 8) {
      setAviso({ tom: 'perigo', texto: 'A senha precisa de pelo menos 8 caracteres' });
      return;
    }
    if (!desafio) return;
    void executar(() => sessao.ativar(desafio.challengeId, digitos.join(''), novaSenha, manter, saida.current.signal));
  };

  const usarOutraConta = () => {
    setDesafio(null);
    setDigitos(CODIGO_VAZIO);
    setAviso(null);
    setSucesso(null);
    setPasso('credenciais');
  };

  const mensagens = <Mensagens aviso={aviso} sucesso={sucesso} />;

  return (
    <MolduraDeEntrada>
      {passo === 'credenciais' && (
        <form className="entrar-form" onSubmit={entrar} noValidate>
          <p className="sobrancelha">Entrar</p>
          <h1>Que bom te ver de novo.</h1>
          <p className="entrar-texto">Entre para continuar suas conversas, negociações e sugestões do Tavix.</p>
          {mensagens}
          <Campo
            id="email"
            rotulo="E-mail"
            type="email"
            autoComplete="username"
            placeholder="voce@suaempresa.com.br"
            value={email}
            erro={errosDosCampos.email}
            onChange={(e) => setEmail(e.target.value)}
          />
          <Campo
            id="senha"
            rotulo="Senha"
            type={verSenha ? 'text' : 'password'}
            autoComplete="current-password"
            placeholder="Sua senha"
            value={senha}
            erro={errosDosCampos.senha}
            onChange={(e) => setSenha(e.target.value)}
            acao={
              <button type="button" className="botao botao-texto" onClick={() => setVerSenha(!verSenha)}>
                {verSenha ? 'Ocultar senha' : 'Mostrar senha'}
              </button>
            }
          />
          <div className="entrar-linha">
            <label className="caixa-de-marcar">
              <input type="checkbox" checked={manter} onChange={(e) => setManter(e.target.checked)} />
              Manter conectado neste dispositivo
            </label>
            <Link to="/forgot-password">Esqueci minha senha</Link>
          </div>
          <button type="submit" className="botao botao-primario botao-largo" disabled={ocupado}>
            {ocupado && <span className="girando" aria-hidden="true" />}
            Entrar
          </button>
          <p className="entrar-nota">Seus dados são tratados conforme a LGPD</p>
        </form>
      )}

      {(passo === 'codigo' || passo === 'ativacao-codigo') && desafio && (
        <form
          className="entrar-form"
          onSubmit={(e) => {
            e.preventDefault();
            confirmarCodigo();
          }}
        >
          <h1>{passo === 'codigo' ? 'Verificação em duas etapas' : 'Ative sua conta'}</h1>
          <p className="entrar-texto">
            Enviamos um código de segurança para{desafio.otpSentTo ? ` ${desafio.otpSentTo}` : ' seu e-mail'}. Ele vale por
            poucos minutos.
          </p>
          {mensagens}
          <CodigoDeSeisDigitos digitos={digitos} aoMudar={setDigitos} aoCompletar={confirmarCodigo} desabilitado={ocupado} />
          <ValidadeDoCodigo tempo={tempo} textoExpirado="Código expirado." ocupado={ocupado} aoReenviar={reenviar} />
          <button type="submit" className="botao botao-primario botao-largo" disabled={!codigoCompleto || expirado || ocupado}>
            {ocupado && <span className="girando" aria-hidden="true" />}
            {passo === 'codigo' ? 'Entrar' : 'Continuar'}
          </button>
          <button type="button" className="botao botao-texto" onClick={usarOutraConta}>
            Usar outra conta
          </button>
        </form>
      )}

      {passo === 'ativacao-senha' && (
        <form className="entrar-form" onSubmit={ativar} noValidate>
          <p className="sobrancelha">Etapa 2 de 2</p>
          <h1>Vamos proteger sua conta</h1>
          <p className="entrar-texto">
            Crie a senha definitiva. Ela substitui a provisória que você recebeu e será a sua senha a partir de agora.
          </p>
          {mensagens}
          <NovaSenha id="nova-senha" rotulo="Nova senha" placeholder="Pelo menos 8 caracteres" senha={novaSenha} aoMudarSenha={setNovaSenha} />
          <button type="submit" className="botao botao-primario botao-largo" disabled={ocupado}>
            {ocupado && <span className="girando" aria-hidden="true" />}
            Ativar conta
          </button>
          <button type="button" className="botao botao-texto" onClick={() => setPasso('ativacao-codigo')}>
            Voltar ao código
          </button>
        </form>
      )}
    </MolduraDeEntrada>
  );
}
