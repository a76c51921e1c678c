import { useState, type FormEvent } from 'react';
import { Link, useNavigate } from 'react-router';
import { useTituloDaTela } from '../rotas/anuncio';
import { Campo } from '../ui/Campo';
import { NovaSenha } from '../ui/NovaSenha';
import { useRecuperacao } from './api';
import { CODIGO_VAZIO, CodigoDeSeisDigitos } from '../ui/CodigoDeSeisDigitos';
import { avisoDeRecuperacao, type Aviso } from './erros';
import { ForcaDaSenha } from './Forca';
import { Mensagens, MolduraDeEntrada } from './MolduraDeEntrada';
import { senhaValida } from './senha';
import { useTempoDoCodigo, ValidadeDoCodigo } from './tempoDoCodigo';

type Passo = 'email' | 'codigo' | 'senha' | 'pronto';
const VALIDADE_MS = 10 * 60_000;

export default function RecuperarSenha() {
  const recuperacao = useRecuperacao();
  useTituloDaTela('Recuperar acesso');
  const navegar = useNavigate();
  const [passo, setPasso] = useState<Passo>('email');
  const [email, setEmail] = useState('');
  const [digitos, setDigitos] = useState(CODIGO_VAZIO);
  const [enviadoEm, setEnviadoEm] = useState<number | null>(null);
  const [resetToken, setResetToken] = useState('');
  const [senha, setSenha] = useState('');
  const [confirmacao, setConfirmacao] = useState('');
  const [aviso, setAviso] = useState<Aviso | null>(null);
  const [sucesso, setSucesso] = useState<string | null>(null);
  const [ocupado, setOcupado] = useState(false);
  const tempo = useTempoDoCodigo(passo === 'codigo' ? enviadoEm : null, VALIDADE_MS);

  const executar = async (acao: () => Promise<void>, textoDoPasso: string) => {
    setOcupado(true);
    setAviso(null);
    setSucesso(null);
    try {
      await acao();
    } catch (erro) {
      setAviso(avisoDeRecuperacao(erro, textoDoPasso));
    } finally {
      setOcupado(false);
    }
  };

  // Same answer whether the account exists or not; each code restarts both timers.
  const pedirCodigo = async (aviso: string | null) => {
    await recuperacao.pedirCodigo(email.trim());
    setEnviadoEm(Date.now());
    setDigitos(CODIGO_VAZIO);
    setPasso('codigo');
    setSucesso(aviso);
  };

  const enviar = (e: FormEvent) => {
    e.preventDefault();
    if (!/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email.trim())) {
      setAviso({ tom: 'perigo', texto: 'E-mail inválido' });
      return;
    }
    void executar(() => pedirCodigo(null), 'Não foi possível enviar o código.');
  };

  const reenviar = () =>
    void executar(() => pedirCodigo('Se o e-mail existir, enviamos um novo código.'), 'Não foi possível reenviar o código.');

  const verificar = (codigo = digitos.join('')) => {
    if (ocupado || tempo.expirado) return;
    void executar(async () => {
      setResetToken(await recuperacao.verificarCodigo(email.trim(), codigo));
      setPasso('senha');
    }, 'Código inválido ou expirado.');
  };

  const salvar = (e: FormEvent) => {
    e.preventDefault();
    if (!senhaValida(senha) || senha !== confirmacao) return;
    void executar(async () => {
      await recuperacao.salvarSenha(resetToken, senha);
      setPasso('pronto');
    }, 'Sessão de recuperação expirada. Reinicie o processo.');
  };

  const rodape = 'A recuperação exige o código enviado ao seu e-mail.';

  return (
    <MolduraDeEntrada rodape={rodape}>
      {passo === 'email' && (
        <form className="entrar-form" onSubmit={enviar} noValidate>
          <h1>Recuperar acesso</h1>
          <p className="entrar-texto">Informe seu e-mail. Se houver uma conta, enviaremos um código de recuperação.</p>
          <Mensagens aviso={aviso} />
          <Campo id="email" rotulo="E-mail" type="email" autoComplete="username" placeholder="voce@suaempresa.com.br" value={email} onChange={(e) => setEmail(e.target.value)} />
          <button type="submit" className="botao botao-primario botao-largo" disabled={ocupado || !email.trim()}>
            {ocupado && <span className="girando" aria-hidden="true" />}
            Enviar código
          </button>
          <Link className="entrar-link-central" to="/entrar">
            Voltar ao login
          </Link>
        </form>
      )}

      {passo === 'codigo' && (
        <form
          className="entrar-form"
          onSubmit={(e) => {
            e.preventDefault();
            verificar();
          }}
        >
          <h1>Verifique seu e-mail</h1>
          <p className="entrar-texto">Se houver uma conta, enviamos um código de segurança. Digite-o abaixo.</p>
          <Mensagens aviso={aviso} sucesso={sucesso} />
          <CodigoDeSeisDigitos digitos={digitos} aoMudar={setDigitos} aoCompletar={verificar} desabilitado={ocupado} />
          <ValidadeDoCodigo tempo={tempo} textoExpirado="Código expirado. Reenvie para receber um novo." ocupado={ocupado} aoReenviar={reenviar} />
          <button type="submit" className="botao botao-primario botao-largo" disabled={ocupado || tempo.expirado || digitos.some((d) => !d)}>
            {ocupado && <span className="girando" aria-hidden="true" />}
            Continuar
          </button>
          <button
            type="button"
            className="botao botao-texto"
            onClick={() => {
              setPasso('email');
              setAviso(null);
              setSucesso(null);
            }}
          >
            Usar outro e-mail
          </button>
        </form>
      )}

      {passo === 'senha' && (
        <form className="entrar-form" onSubmit={salvar} noValidate>
          <h1>Crie uma nova senha</h1>
          <p className="entrar-texto">Escolha uma senha forte. Após salvar, você entrará novamente.</p>
          <Mensagens aviso={aviso} />
          <NovaSenha
            id="nova-senha"
            rotulo="Nova senha"
            senha={senha}
            aoMudarSenha={setSenha}
            abaixo={<ForcaDaSenha senha={senha} />}
            confirmacao={{ rotulo: 'Confirmar senha', valor: confirmacao, aoMudar: setConfirmacao, textoDiferentes: 'As senhas não coincidem.' }}
          />
          <button type="submit" className="botao botao-primario botao-largo" disabled={ocupado || !senhaValida(senha) || senha !== confirmacao}>
            {ocupado && <span className="girando" aria-hidden="true" />}
            Salvar nova senha
          </button>
        </form>
      )}

      {passo === 'pronto' && (
        <div className="entrar-form">
          <h1>Senha alterada</h1>
          <p className="entrar-texto">Por segurança, encerramos as sessões existentes. Entre novamente para continuar.</p>
          <button type="button" className="botao botao-primario botao-largo" onClick={() => navegar('/login')}>
            Ir para o login
          </button>
        </div>
      )}
    </MolduraDeEntrada>
  );
}
