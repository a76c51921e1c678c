// The sign-in screen's state: the step, the fields, the security code's challenge and what each step sends.
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { ApiError } from '../api/erros';
import { useAplicacao, useEstadoDaSessao } from '../aplicacao/contexto';
import type { Desafio } from '../sessao/esquemas';
import { CHAVE_DO_AVISO_DE_SAIDA } from '../sessao/sessao';
import { CODIGO_VAZIO } from '../ui/CodigoDeSeisDigitos';
import { avisoDeEntrada, type Aviso } from './erros';
import { useTempoDoCodigo } from './tempoDoCodigo';

// An address to check: nothing typed, or not in the form someone@somewhere.tld.
function erroDoEmail(email: string): string | undefined {
  if (!email.trim()) return 'Informe seu e-mail';
  return /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email.trim()) ? undefined : 'E-mail inválido';
}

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

export function useEntrada() {
  const { sessao } = useAplicacao();
  const { status } = useEstadoDaSessao();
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
      email: erroDoEmail(email),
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

  // A complaint about the address goes as soon as it is corrected, not at the next submit.
  const mudarEmail = (valor: string) => {
    setEmail(valor);
    setErrosDosCampos((erros) => (erros.email && !erroDoEmail(valor) ? { ...erros, email: undefined } : erros));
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

  return {
    autenticado: status === 'autenticado',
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
  };
}
