import { useState } from 'react';
import { CODIGO_VAZIO, CodigoDeSeisDigitos } from '../ui/CodigoDeSeisDigitos';
import { webauthnDisponivel } from '../sessao/webauthn';
import { mostrarToast } from '../ui/toasts';
import { useChavesDeAcesso, useRenomearChave, type ChaveDeAcesso } from './api';
import { dataPorExtenso } from './dispositivos';
import { useOperacaoConfirmada } from './useOperacaoConfirmada';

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
function LinhaDaChave({ chave, aoRevogar }: { chave: ChaveDeAcesso; aoRevogar: () => void }) {
  const [nome, setNome] = useState<string | null>(null);
  const renomear = useRenomearChave(chave.id);
  if (nome !== null) {
    return (
      <li>
        <input className="entrada" aria-label="Novo nome da chave" maxLength={60} value={nome} onChange={(e) => setNome(e.target.value)} />
        <div className="linha-de-botoes">
          <button
            type="button"
            className="botao botao-primario"
            disabled={!nome.trim() || renomear.isPending}
            onClick={() => renomear.mutate(nome.trim(), { onSuccess: () => setNome(null) })}
          >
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

function CodigosNovos({ codigos, aoGuardar }: { codigos: string[]; aoGuardar: () => void }) {
  const copiar = () =>
    void navigator.clipboard?.writeText(codigos.join('\n')).then(() => mostrarToast({ tom: 'sucesso', titulo: 'Códigos copiados.' }));
  return (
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
        <button type="button" className="botao botao-secundario" onClick={copiar}>
          Copiar os códigos
        </button>
        <button type="button" className="botao botao-primario" onClick={aoGuardar}>
          Já guardei os códigos
        </button>
      </div>
    </div>
  );
}

export function ChavesDeAcesso() {
  const suportado = webauthnDisponivel();
  const { data } = useChavesDeAcesso();
  const [apelido, setApelido] = useState('');
  const chavesDeAcesso = data?.passkeys ?? [];
  const disponiveis = data?.codigosDisponiveis ?? 0;
  const operacao = useOperacaoConfirmada(chavesDeAcesso.length > 0, (op) => op.tipo === 'cadastrar' && setApelido(''));

  return (
    <section className="seguranca-bloco" aria-labelledby="bloco-chaves">
      <h2 id="bloco-chaves">Chaves de acesso (passkeys)</h2>
      <p>
        Com uma chave de acesso, o segundo fator do login passa a ser a digital, o reconhecimento facial ou o PIN do seu dispositivo, no lugar do código por
        e-mail. Ela não pode ser usada em sites falsos.
      </p>
      {data?.politica?.aviso && <p className="mensagem mensagem-aviso">{data.politica.aviso}</p>}
      {chavesDeAcesso.length === 0 ? (
        <p className="seguranca-vazio">Nenhuma chave de acesso cadastrada.</p>
      ) : (
        <ul className="seguranca-lista">
          {chavesDeAcesso.map((c) => (
            <LinhaDaChave key={c.id} chave={c} aoRevogar={() => void operacao.iniciar({ tipo: 'revogar', id: c.id })} />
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
          disabled={!suportado || !apelido.trim() || operacao.pendente}
          onClick={() => void operacao.iniciar({ tipo: 'cadastrar', apelido: apelido.trim() })}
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
        disabled={chavesDeAcesso.length === 0 && disponiveis === 0}
        onClick={() => void operacao.iniciar({ tipo: 'gerar-codigos' })}
      >
        Gerar novos códigos de recuperação
      </button>
      {operacao.pendente && <ConfirmarPorCodigo aoConfirmar={operacao.confirmarCodigo} aoCancelar={operacao.cancelarCodigo} />}
      {operacao.codigos && <CodigosNovos codigos={operacao.codigos} aoGuardar={operacao.esquecerCodigos} />}
    </section>
  );
}
