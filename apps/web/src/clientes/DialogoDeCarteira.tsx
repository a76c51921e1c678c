// "Adicionar à carteira" for the selected customers: the portfolios the person may add to, searched and
// paged, or a new portfolio with them. The outcome is a toast; a failure stays in the dialog to try again.
import { useEffect, useId, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { fraseDaEscritaRepetivel, fraseDoServidor } from '../api/erros';
import { Dialogo } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useAdicionarACarteira, useCarteirasParaAdicionar, useCriarCarteira } from './api';
import { subtituloDaCarteira, toastDaCarteira } from './emMassa';

const contagem = (n: number) => `${n} ${n === 1 ? 'cliente' : 'clientes'}`;

export function DialogoDeCarteira({ ids, aoFechar }: { ids: readonly string[]; aoFechar: () => void }) {
  const [criando, definirCriando] = useState(false);
  const [digitado, definirDigitado] = useState('');
  const [termo, definirTermo] = useState('');
  const [escolhida, definirEscolhida] = useState<string | null>(null);
  const [nome, definirNome] = useState('');
  const busca = useId();
  const campoDoNome = useId();
  const formulario = useId();
  const prefixo = useId();
  const navegar = useNavigate();
  const campoAtual = useRef<HTMLInputElement>(null);
  const lista = useCarteirasParaAdicionar(termo);
  const adicionar = useAdicionarACarteira();
  const criar = useCriarCarteira();
  const ocupado = adicionar.isPending || criar.isPending;
  const carteiras = lista.data?.pages.flatMap((p) => p.itens) ?? [];
  const fechar = () => !ocupado && aoFechar();

  // The search reaches the query 300 ms after the last keystroke.
  useEffect(() => {
    const t = setTimeout(() => definirTermo(digitado.trim()), 300);
    return () => clearTimeout(t);
  }, [digitado]);
  // Between the list and the form the field in view takes the focus the pressed button had.
  const trocou = useRef(false);
  useEffect(() => {
    if (trocou.current) campoAtual.current?.focus();
    trocou.current = true;
  }, [criando]);

  const enviar = (carteiraId: string) =>
    adicionar.mutate(
      { carteiraId, customerIds: [...ids] },
      {
        onSuccess: (r) => {
          mostrarToast(toastDaCarteira(r));
          aoFechar();
        },
      },
    );

  const criarCarteira = () =>
    criar.mutate(
      { nome: nome.trim(), customerIds: [...ids] },
      {
        onSuccess: ({ id }) => {
          mostrarToast({ tom: 'sucesso', titulo: 'Carteira criada.' });
          aoFechar();
          void navegar(`/onboarding/app/carteiras/${encodeURIComponent(id)}`);
        },
      },
    );

  const rodape = criando ? (
    <>
      <button type="button" className="botao botao-secundario" disabled={ocupado} onClick={() => definirCriando(false)}>
        Voltar
      </button>
      <button type="submit" form={formulario} className="botao botao-primario" disabled={!nome.trim() || ocupado} aria-busy={criar.isPending || undefined}>
        {criar.isPending ? 'Criando…' : 'Criar carteira'}
      </button>
    </>
  ) : (
    <>
      <button type="button" className="botao botao-secundario clientes-carteira-nova" disabled={ocupado} onClick={() => definirCriando(true)}>
        Criar carteira nova
      </button>
      <button type="button" className="botao botao-secundario" disabled={ocupado} onClick={fechar}>
        Cancelar
      </button>
      <button type="button" className="botao botao-primario" disabled={!escolhida || ocupado} aria-busy={adicionar.isPending || undefined} onClick={() => escolhida && enviar(escolhida)}>
        {adicionar.isPending ? 'Adicionando…' : 'Adicionar'}
      </button>
    </>
  );

  return (
    <Dialogo titulo="Adicionar à carteira" aoCancelar={ocupado ? undefined : fechar} rodape={rodape}>
      <p className="exclusao-subtitulo">{subtituloDaCarteira(ids.length)}</p>
      {criando ? (
        <form
          id={formulario}
          onSubmit={(e) => {
            e.preventDefault();
            if (nome.trim()) criarCarteira();
          }}
        >
          <div className="campo">
            <label htmlFor={campoDoNome}>Nome da carteira</label>
            <input id={campoDoNome} className="entrada" value={nome} ref={campoAtual} maxLength={80} disabled={criar.isPending} onChange={(e) => definirNome(e.target.value)} />
          </div>
          <p className="clientes-carteiras-estado">Os selecionados entram nela, e você fica como dono.</p>
          {criar.error && (
            <p role="alert" className="mensagem mensagem-perigo">
              {fraseDoServidor(criar.error, 'Não foi possível criar a carteira.')}
            </p>
          )}
        </form>
      ) : (
        <>
          <div className="campo">
            <label htmlFor={busca}>Buscar carteira pelo nome</label>
            <input id={busca} ref={campoAtual} type="search" className="entrada" value={digitado} disabled={adicionar.isPending} onChange={(e) => definirDigitado(e.target.value)} />
          </div>
          {lista.isPending ? (
            <p className="clientes-carteiras-estado">Carregando carteiras…</p>
          ) : lista.isError && carteiras.length === 0 ? (
            <p role="alert" className="mensagem mensagem-perigo">
              {fraseDoServidor(lista.error, 'Não foi possível carregar as carteiras.')}
            </p>
          ) : carteiras.length === 0 ? (
            <p className="clientes-carteiras-estado">
              {termo
                ? 'Nenhuma carteira ativa com esse nome em que você possa adicionar clientes.'
                : 'Você ainda não tem carteira ativa em que possa adicionar clientes. Crie uma nova — os selecionados entram nela.'}
            </p>
          ) : (
            <fieldset className="clientes-carteiras" disabled={adicionar.isPending} aria-busy={lista.isFetching || undefined}>
              <legend className="sr-only">Carteiras</legend>
              {carteiras.map((k) => (
                <label key={k.id} className="clientes-carteira">
                  <input
                    type="radio"
                    name="carteira"
                    value={k.id}
                    checked={escolhida === k.id}
                    aria-labelledby={`${prefixo}${k.id}`}
                    aria-describedby={`${prefixo}${k.id}-detalhe`}
                    onChange={() => definirEscolhida(k.id)}
                  />
                  <span id={`${prefixo}${k.id}`} className="clientes-carteira-nome">
                    {k.nome}
                  </span>
                  <span id={`${prefixo}${k.id}-detalhe`} className="clientes-carteira-detalhe">
                    {k.minha ? 'Sua carteira' : `Carteira de ${k.dono.nome ?? 'outra pessoa'}`} · {contagem(k.totalClientes)}
                  </span>
                </label>
              ))}
              {lista.hasNextPage && (
                <button type="button" className="botao botao-secundario botao-pequeno" disabled={lista.isFetchingNextPage} onClick={() => void lista.fetchNextPage()}>
                  {lista.isFetchingNextPage ? 'Carregando…' : 'Carregar mais carteiras'}
                </button>
              )}
            </fieldset>
          )}
          {adicionar.error && (
            <p role="alert" className="mensagem mensagem-perigo">
              {fraseDaEscritaRepetivel(adicionar.error, 'Não foi possível adicionar.')}
            </p>
          )}
        </>
      )}
    </Dialogo>
  );
}
