import { useId, useState } from 'react';
import { ApiError, fraseDoServidor } from '../../api/erros';
import { Dialogo } from '../../ui/Dialogo';
import { mostrarToast } from '../../ui/toasts';
import { useCompartilhamentos, useCompartilhar, usePessoasParaCompartilhar, type MudancaDeCompartilhamento, type Nivel } from './api';

const NIVEIS: [Nivel, string][] = [
  ['consultar', 'Consultar (só leitura)'],
  ['colaborar', 'Colaborar (pode responder)'],
];
export const REVISAO_DESATUALIZADA = 'O compartilhamento mudou enquanto você editava. Recarregue e confira.';

/** Who else reaches this conversation through a share, and at which level. */
export function DialogoDeCompartilhamento({ conversationId, aoFechar }: { conversationId: string; aoFechar: () => void }) {
  const id = useId();
  const lista = useCompartilhamentos(conversationId);
  const pessoas = usePessoasParaCompartilhar(conversationId);
  const { adicao, mudanca } = useCompartilhar(conversationId);
  const [pessoa, setPessoa] = useState('');
  const [nivel, setNivel] = useState<Nivel>('consultar');
  const [aviso, setAviso] = useState<string | null>(null);

  const adicionar = () => {
    setAviso(null);
    adicao.mutate(
      { pessoa, nivel },
      {
        onSuccess: () => {
          setPessoa('');
          mostrarToast({ tom: 'sucesso', titulo: 'Acesso compartilhado.' });
        },
        onError: (erro) => setAviso(fraseDoServidor(erro, 'Não foi possível compartilhar agora.')),
      },
    );
  };
  const mudar = (m: MudancaDeCompartilhamento) => {
    setAviso(null);
    mudanca.mutate(m, {
      onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: m.tipo === 'nivel' ? 'Nível de acesso alterado.' : 'Acesso removido.' }),
      // A stale revision means someone else changed it: say so and show the current state.
      onError: (erro) =>
        setAviso(
          erro instanceof ApiError && erro.status === 409 && erro.codigo === 'REVISAO_DESATUALIZADA'
            ? fraseDoServidor(erro, REVISAO_DESATUALIZADA)
            : fraseDoServidor(erro, 'Não foi possível alterar o compartilhamento agora.'),
        ),
    });
  };

  const nomes = new Map((pessoas.data ?? []).map((p) => [p.id, p.name]));
  const compartilhadas = new Set((lista.data ?? []).map((s) => s.userId));
  const disponiveis = (pessoas.data ?? []).filter((p) => !compartilhadas.has(p.id));
  const ocupado = adicao.isPending || mudanca.isPending;

  return (
    <Dialogo
      titulo="Compartilhar acesso"
      aoCancelar={aoFechar}
      rodape={
        <button type="button" className="botao botao-secundario" onClick={aoFechar}>
          Fechar
        </button>
      }
    >
      <p>Quem recebe o compartilhamento vê esta conversa em Compartilhamentos, no nível que você escolher.</p>
      {aviso && (
        <p className="mensagem mensagem-perigo" role="alert">
          {aviso}
        </p>
      )}
      <section aria-labelledby={`${id}-lista`}>
        <h3 id={`${id}-lista`} className="complemento-subtitulo">
          Com acesso
        </h3>
        {lista.isPending && <p role="status">Carregando os compartilhamentos…</p>}
        {lista.isError && <p className="mensagem mensagem-perigo">{fraseDoServidor(lista.error, 'Não foi possível carregar os compartilhamentos.')}</p>}
        {lista.data?.length === 0 && <p className="complemento-vazio">Esta conversa ainda não foi compartilhada.</p>}
        {!!lista.data?.length && (
          <ul className="compartilhamentos">
            {lista.data.map((s) => {
              const nome = nomes.get(s.userId) ?? 'Pessoa da equipe';
              return (
                <li key={s.id} className="compartilhamento">
                  <span className="compartilhamento-nome">{nome}</span>
                  <select
                    className="entrada entrada-compacta"
                    aria-label={`Nível de acesso de ${nome}`}
                    value={s.nivel}
                    disabled={ocupado}
                    onChange={(e) => mudar({ tipo: 'nivel', s, nivel: e.target.value as Nivel })}
                  >
                    {NIVEIS.map(([n, rotulo]) => (
                      <option key={n} value={n}>
                        {rotulo}
                      </option>
                    ))}
                  </select>
                  <button type="button" className="botao-texto" disabled={ocupado} aria-label={`Remover o acesso de ${nome}`} onClick={() => mudar({ tipo: 'remover', s })}>
                    Remover
                  </button>
                </li>
              );
            })}
          </ul>
        )}
      </section>
      <form
        className="complemento-form compartilhar-novo"
        aria-labelledby={`${id}-novo`}
        onSubmit={(e) => {
          e.preventDefault();
          if (pessoa) adicionar();
        }}
      >
        <h3 id={`${id}-novo`} className="complemento-subtitulo">
          Compartilhar com mais alguém
        </h3>
        <div className="campos-lado-a-lado">
          <div className="campo">
            <label htmlFor={`${id}-pessoa`}>Pessoa</label>
            <select id={`${id}-pessoa`} className="entrada" value={pessoa} onChange={(e) => setPessoa(e.target.value)} disabled={!pessoas.data}>
              <option value="">{pessoas.isPending ? 'Carregando a equipe…' : 'Escolha uma pessoa'}</option>
              {disponiveis.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.sectorName ? `${p.name} · ${p.sectorName}` : p.name}
                </option>
              ))}
            </select>
          </div>
          <div className="campo">
            <label htmlFor={`${id}-nivel`}>Nível</label>
            <select id={`${id}-nivel`} className="entrada" value={nivel} onChange={(e) => setNivel(e.target.value as Nivel)}>
              {NIVEIS.map(([n, rotulo]) => (
                <option key={n} value={n}>
                  {rotulo}
                </option>
              ))}
            </select>
          </div>
        </div>
        <button type="submit" className="botao botao-primario" disabled={!pessoa || ocupado}>
          {adicao.isPending ? 'Compartilhando…' : 'Compartilhar'}
        </button>
      </form>
    </Dialogo>
  );
}
