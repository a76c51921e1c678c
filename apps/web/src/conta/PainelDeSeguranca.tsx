import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router';
import { z } from 'zod';
import { ApiError } from '../api/erros';
import { useAplicacao } from '../aplicacao/contexto';
import { CODIGO_VAZIO, CodigoDeSeisDigitos } from '../entrar/CodigoDeSeisDigitos';
import { idDoDispositivo } from '../sessao/dispositivo';
import { autenticarComChave, cerimoniaCancelada, criarChave, webauthnDisponivel } from '../sessao/webauthn';
import { Campo } from '../ui/Campo';
import { mostrarToast } from '../ui/toasts';
import { dataPorExtenso, idadeDoUso, rotuloDoDispositivo } from './dispositivos';
import './conta.css';

const esquemaDasSessoes = z.array(
  z.object({
    id: z.string(),
    deviceId: z.string().nullish(),
    userAgent: z.string().nullish(),
    ip: z.string().nullish(),
    lastUsedAt: z.string(),
    createdAt: z.string(),
  }),
);

const esquemaDasChaves = z.object({
  passkeys: z.array(z.object({ id: z.string(), nickname: z.string(), createdAt: z.string(), lastUsedAt: z.string().nullish() })),
  codigosDisponiveis: z.number().default(0),
  politica: z.object({ aviso: z.string().nullish() }).nullish(),
});

const textoDoServidor = (e: unknown, padrao: string) => (e instanceof ApiError && e.mensagemDoServidor) || padrao;

function DuasEtapas() {
  return (
    <section className="seguranca-bloco" aria-labelledby="bloco-2fa">
      <h2 id="bloco-2fa">
        Verificação em duas etapas: <span className="selo-ativo">ativa</span>
      </h2>
      <p>A cada login, a VORLANE envia um código de seis dígitos para o seu e-mail. Só a senha não entra — mesmo que alguém a descubra.</p>
      <p className="seguranca-nota">
        Não há como desligar, e é de propósito: a proteção da conta vem em todos os planos, e um interruptor aqui seria só o caminho para alguém desligá-la um dia.
      </p>
    </section>
  );
}

/** Proves the person again with an e-mailed code when there is no passkey to do it. */
function ConfirmarPorCodigo({ aoConfirmar, aoCancelar }: { aoConfirmar: (codigo: string) => Promise<void>; aoCancelar: () => void }) {
  const [digitos, setDigitos] = useState(CODIGO_VAZIO);
  const [erro, setErro] = useState<string | null>(null);
  const [ocupado, setOcupado] = useState(false);
  const confirmar = async (codigo = digitos.join('')) => {
    setOcupado(true);
    setErro(null);
    try {
      await aoConfirmar(codigo);
    } catch {
      setErro('Código inválido ou expirado.');
    } finally {
      setOcupado(false);
    }
  };
  return (
    <div className="seguranca-confirmacao">
      <p>Para confirmar que é você, enviamos um código de seis dígitos para o seu e-mail.</p>
      {erro && (
        <p className="mensagem mensagem-perigo" role="alert">
          {erro}
        </p>
      )}
      <CodigoDeSeisDigitos digitos={digitos} aoMudar={setDigitos} aoCompletar={(c) => void confirmar(c)} desabilitado={ocupado} />
      <div className="linha-de-botoes">
        <button type="button" className="botao botao-primario" disabled={ocupado || digitos.some((d) => !d)} onClick={() => void confirmar()}>
          Confirmar
        </button>
        <button type="button" className="botao botao-secundario" onClick={aoCancelar}>
          Cancelar
        </button>
      </div>
    </div>
  );
}

/** A passkey's line, with its inline rename. */
function LinhaDaChave({ chave, aoRevogar }: { chave: { id: string; nickname: string; createdAt: string; lastUsedAt?: string | null }; aoRevogar: () => void }) {
  const { sessao } = useAplicacao();
  const consultas = useQueryClient();
  const [nome, setNome] = useState<string | null>(null);
  const renomear = useMutation({
    mutationFn: (apelido: string) => sessao.api.patch(`/auth/passkeys/${encodeURIComponent(chave.id)}`, { apelido }),
    onSuccess: () => {
      setNome(null);
      void consultas.invalidateQueries({ queryKey: ['passkeys'] });
    },
    onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível renomear a chave de acesso.' }),
  });
  if (nome !== null) {
    return (
      <li>
        <input className="entrada" aria-label="Novo nome da chave" maxLength={60} value={nome} onChange={(e) => setNome(e.target.value)} />
        <div className="linha-de-botoes">
          <button type="button" className="botao botao-primario" disabled={!nome.trim() || renomear.isPending} onClick={() => renomear.mutate(nome.trim())}>
            Salvar
          </button>
          <button type="button" className="botao botao-secundario" onClick={() => setNome(null)}>
            Cancelar
          </button>
        </div>
      </li>
    );
  }
  return (
    <li>
      <div>
        <strong>{chave.nickname}</strong>
        <span>
          Cadastrada em {dataPorExtenso(chave.createdAt)}. Último uso: {chave.lastUsedAt ? dataPorExtenso(chave.lastUsedAt) : 'nunca'}.
        </span>
      </div>
      <div className="linha-de-botoes">
        <button type="button" className="botao botao-secundario" onClick={() => setNome(chave.nickname)}>
          Renomear
        </button>
        <button type="button" className="botao botao-secundario" onClick={aoRevogar}>
          Revogar
        </button>
      </div>
    </li>
  );
}

type Operacao = { tipo: 'cadastrar'; apelido: string } | { tipo: 'gerar-codigos' } | { tipo: 'revogar'; id: string };

const esquemaDasOpcoes = z.object({ challengeId: z.string(), opcoes: z.record(z.string(), z.unknown()) });
const esquemaDosCodigos = z.object({ codigosDeRecuperacao: z.array(z.string()).optional() });

function ChavesDeAcesso() {
  const { sessao } = useAplicacao();
  const consultas = useQueryClient();
  const suportado = webauthnDisponivel();
  const { data } = useQuery({ queryKey: ['passkeys'], queryFn: () => sessao.api.get('/auth/passkeys', esquemaDasChaves) });
  const [apelido, setApelido] = useState('');
  const [pendente, setPendente] = useState<{ op: Operacao; challengeId: string } | null>(null);
  const [codigos, setCodigos] = useState<string[] | null>(null);
  const chaves = data?.passkeys ?? [];
  const disponiveis = data?.codigosDisponiveis ?? 0;

  const concluir = async (op: Operacao, ticket: string) => {
    if (op.tipo === 'cadastrar') {
      const { challengeId, opcoes } = await sessao.api.post('/auth/passkeys/registro/opcoes', { ticket }, esquemaDasOpcoes);
      const resposta = await criarChave(opcoes as never);
      const r = await sessao.api.post('/auth/passkeys/registro', { challengeId, resposta, apelido: op.apelido }, esquemaDosCodigos);
      if (r.codigosDeRecuperacao?.length) setCodigos(r.codigosDeRecuperacao);
      setApelido('');
      mostrarToast({ tom: 'sucesso', titulo: 'Chave de acesso cadastrada.' });
    } else if (op.tipo === 'revogar') {
      await sessao.api.post(`/auth/passkeys/${encodeURIComponent(op.id)}/revogar`, { ticket });
      mostrarToast({ tom: 'sucesso', titulo: 'Chave de acesso revogada.' });
    } else {
      const r = await sessao.api.post('/auth/passkeys/codigos-de-recuperacao', { ticket }, z.object({ codigosDeRecuperacao: z.array(z.string()) }));
      setCodigos(r.codigosDeRecuperacao);
      mostrarToast({ tom: 'sucesso', titulo: 'Novos códigos de recuperação gerados.' });
    }
    await consultas.invalidateQueries({ queryKey: ['passkeys'] });
  };

  const executar = (op: Operacao, ticket: string) =>
    concluir(op, ticket).catch((erro) =>
      mostrarToast({
        tom: 'erro',
        titulo: cerimoniaCancelada(erro) ? 'A operação foi cancelada no dispositivo.' : 'Não foi possível concluir a operação. Tente novamente.',
      }),
    );

  // A passkey proves the person when there is one and WebAuthn works here; otherwise an e-mailed code does.
  const iniciar = async (op: Operacao) => {
    try {
      if (suportado && chaves.length > 0) {
        const { challengeId, opcoes } = await sessao.api.post('/auth/passkeys/confirmacao/opcoes', undefined, esquemaDasOpcoes);
        const resposta = await autenticarComChave(opcoes as never);
        const { ticket } = await sessao.api.post('/auth/passkeys/confirmacao', { challengeId, resposta }, z.object({ ticket: z.string() }));
        await executar(op, ticket);
        return;
      }
      const r = await sessao.api.post('/auth/passkeys/confirmacao/codigo', undefined, z.object({ challengeId: z.string() }));
      setPendente({ op, challengeId: r.challengeId });
    } catch (erro) {
      mostrarToast({
        tom: 'erro',
        titulo: cerimoniaCancelada(erro) ? 'A operação foi cancelada no dispositivo.' : 'Não foi possível confirmar a sua identidade. Tente novamente.',
      });
    }
  };

  const confirmarCodigo = async (codigo: string) => {
    if (!pendente) return;
    const { ticket } = await sessao.api.post('/auth/passkeys/confirmacao', { challengeId: pendente.challengeId, codigo }, z.object({ ticket: z.string() }));
    const op = pendente.op;
    setPendente(null);
    await executar(op, ticket);
  };

  return (
    <section className="seguranca-bloco" aria-labelledby="bloco-chaves">
      <h2 id="bloco-chaves">Chaves de acesso (passkeys)</h2>
      <p>
        Com uma chave de acesso, o segundo fator do login passa a ser a digital, o reconhecimento facial ou o PIN do seu dispositivo, no lugar do código por
        e-mail. Ela não pode ser usada em sites falsos.
      </p>
      {data?.politica?.aviso && <p className="mensagem mensagem-aviso">{data.politica.aviso}</p>}
      {chaves.length === 0 ? (
        <p className="seguranca-vazio">Nenhuma chave de acesso cadastrada.</p>
      ) : (
        <ul className="seguranca-lista">
          {chaves.map((c) => (
            <LinhaDaChave key={c.id} chave={c} aoRevogar={() => void iniciar({ tipo: 'revogar', id: c.id })} />
          ))}
        </ul>
      )}
      <div className="seguranca-linha">
        <input
          className="entrada"
          aria-label="Nome da chave de acesso"
          placeholder="Ex.: Notebook do escritório"
          maxLength={60}
          value={apelido}
          disabled={!suportado}
          onChange={(e) => setApelido(e.target.value)}
        />
        <button
          type="button"
          className="botao botao-primario"
          disabled={!suportado || !apelido.trim() || pendente !== null}
          onClick={() => void iniciar({ tipo: 'cadastrar', apelido: apelido.trim() })}
        >
          Cadastrar chave de acesso
        </button>
      </div>
      {!suportado && <p className="seguranca-nota">Este navegador não oferece suporte a chaves de acesso.</p>}

      <h3>Códigos de recuperação</h3>
      <p>
        Servem para entrar se você perder as suas chaves de acesso. Cada código pode ser usado uma única vez. Você tem {disponiveis}{' '}
        {disponiveis === 1 ? 'código disponível' : 'códigos disponíveis'}.
      </p>
      <button
        type="button"
        className="botao botao-secundario"
        disabled={chaves.length === 0 && disponiveis === 0}
        onClick={() => void iniciar({ tipo: 'gerar-codigos' })}
      >
        Gerar novos códigos de recuperação
      </button>
      {pendente && <ConfirmarPorCodigo aoConfirmar={confirmarCodigo} aoCancelar={() => setPendente(null)} />}
      {codigos && (
        <div className="seguranca-codigos">
          <p>Eles são mostrados uma única vez. Guarde-os em um lugar seguro, fora deste dispositivo. Se havia códigos anteriores, eles deixaram de valer.</p>
          <ul>
            {codigos.map((c) => (
              <li key={c}>
                <code>{c}</code>
              </li>
            ))}
          </ul>
          <div className="linha-de-botoes">
            <button
              type="button"
              className="botao botao-secundario"
              onClick={() => void navigator.clipboard?.writeText(codigos.join('\n')).then(() => mostrarToast({ tom: 'sucesso', titulo: 'Códigos copiados.' }))}
            >
              Copiar os códigos
            </button>
            <button type="button" className="botao botao-primario" onClick={() => setCodigos(null)}>
              Já guardei os códigos
            </button>
          </div>
        </div>
      )}
    </section>
  );
}

function Dispositivos() {
  const { sessao, consultas } = useAplicacao();
  const navegar = useNavigate();
  const cache = useQueryClient();
  const esteDispositivo = idDoDispositivo();
  const { data: sessoes = [] } = useQuery({ queryKey: ['auth', 'sessions'], queryFn: () => sessao.api.get('/auth/sessions', esquemaDasSessoes) });
  const encerrar = useMutation({
    mutationFn: (id: string) => sessao.api.delete(`/auth/sessions/${encodeURIComponent(id)}`),
    onSuccess: () => {
      mostrarToast({ tom: 'sucesso', titulo: 'Dispositivo desconectado.' });
      void cache.invalidateQueries({ queryKey: ['auth', 'sessions'] });
    },
    onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível desconectar.' }),
  });

  return (
    <section className="seguranca-bloco" aria-labelledby="bloco-dispositivos">
      <h2 id="bloco-dispositivos">Dispositivos conectados</h2>
      <p>
        Onde a sua conta está aberta agora. A sua conta fica conectada em um dispositivo por vez: ao entrar em outro, a sessão anterior é encerrada. Não
        reconhece algum? Encerre.
      </p>
      {sessoes.length === 0 ? (
        <p className="seguranca-vazio">Nenhuma sessão ativa além desta.</p>
      ) : (
        <ul className="seguranca-lista">
          {sessoes.map((s) => {
            const esta = !!s.deviceId && s.deviceId === esteDispositivo;
            return (
              <li key={s.id}>
                <div>
                  <strong>
                    {rotuloDoDispositivo(s.userAgent)}
                    {esta && <span className="selo-este"> este dispositivo</span>}
                  </strong>
                  <span>
                    {s.ip ?? 'endereço desconhecido'} · {idadeDoUso(s.lastUsedAt)}
                  </span>
                </div>
                {!esta && (
                  <button type="button" className="botao botao-secundario" disabled={encerrar.isPending} onClick={() => encerrar.mutate(s.id)}>
                    Encerrar
                  </button>
                )}
              </li>
            );
          })}
        </ul>
      )}
      {sessoes.length > 1 && (
        <button type="button" className="botao botao-secundario" onClick={() => void sessao.sair(consultas, navegar, true)}>
          Encerrar todas
        </button>
      )}
    </section>
  );
}

// The hint turns into the error when the new password breaks it.
const REGRA_DA_SENHA = 'Pelo menos 8 caracteres, com uma letra e um número.';

function TrocarSenha() {
  const { sessao, consultas } = useAplicacao();
  const navegar = useNavigate();
  const [atual, setAtual] = useState('');
  const [nova, setNova] = useState('');
  const [confirmacao, setConfirmacao] = useState('');
  const [erro, setErro] = useState<string | null>(null);
  const [ocupado, setOcupado] = useState(false);
  const fraca = nova !== '' && !(nova.length >= 8 && /\p{L}/u.test(nova) && /\d/.test(nova));
  const diferentes = confirmacao !== '' && nova !== confirmacao;
  const pronto = atual !== '' && nova.length >= 8 && !fraca && nova === confirmacao;

  const trocar = async (e: FormEvent) => {
    e.preventDefault();
    if (!pronto) return;
    setOcupado(true);
    setErro(null);
    try {
      await sessao.api.post('/auth/change-password', { currentPassword: atual, newPassword: nova });
      mostrarToast({ tom: 'sucesso', titulo: 'Senha alterada.', texto: 'Entre novamente para continuar.' });
      await sessao.sair(consultas, navegar);
    } catch (falha) {
      setErro(textoDoServidor(falha, 'Não foi possível alterar a senha.'));
      setOcupado(false);
    }
  };

  return (
    <section className="seguranca-bloco" aria-labelledby="bloco-senha">
      <h2 id="bloco-senha">Trocar a senha</h2>
      <p>Pedimos a senha atual porque estar logado prova que existe uma sessão, não quem você é.</p>
      <form className="seguranca-form" onSubmit={(e) => void trocar(e)} noValidate>
        {erro && (
          <p className="mensagem mensagem-perigo" role="alert">
            {erro}
          </p>
        )}
        <Campo id="senha-atual" rotulo="Senha atual" type="password" autoComplete="current-password" value={atual} onChange={(e) => setAtual(e.target.value)} />
        <Campo
          id="senha-nova-conta"
          rotulo="Nova senha"
          type="password"
          autoComplete="new-password"
          value={nova}
          dica={REGRA_DA_SENHA}
          erro={fraca && REGRA_DA_SENHA}
          onChange={(e) => setNova(e.target.value)}
        />
        <Campo
          id="senha-confirmacao-conta"
          rotulo="Confirmar a nova senha"
          type="password"
          autoComplete="new-password"
          value={confirmacao}
          erro={diferentes && 'As duas não são iguais.'}
          onChange={(e) => setConfirmacao(e.target.value)}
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

export function PainelDeSeguranca() {
  return (
    <div className="seguranca">
      <DuasEtapas />
      <ChavesDeAcesso />
      <Dispositivos />
      <TrocarSenha />
    </div>
  );
}
