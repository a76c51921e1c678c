import { Link, Navigate } from 'react-router';
import { useTituloDaTela } from '../rotas/anuncio';
import { Campo } from '../ui/Campo';
import { CodigoDeSeisDigitos } from '../ui/CodigoDeSeisDigitos';
import { NovaSenha } from '../ui/NovaSenha';
import { Mensagens, MolduraDeEntrada } from './MolduraDeEntrada';
import { ValidadeDoCodigo } from './tempoDoCodigo';
import { useEntrada } from './useEntrada';
import './entrar.css';

export default function TelaDeEntrada() {
  const {
    autenticado,
    passo,
    setPasso,
    email,
    mudarEmail,
    senha,
    setSenha,
    verSenha,
    setVerSenha,
    manter,
    setManter,
    errosDosCampos,
    desafio,
    digitos,
    setDigitos,
    novaSenha,
    setNovaSenha,
    aviso,
    sucesso,
    ocupado,
    tempo,
    expirado,
    codigoCompleto,
    entrar,
    confirmarCodigo,
    reenviar,
    ativar,
    usarOutraConta,
  } = useEntrada();
  useTituloDaTela('Entrar');
  if (autenticado) return <Navigate to="/" replace />;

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
            onChange={(e) => mudarEmail(e.target.value)}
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
