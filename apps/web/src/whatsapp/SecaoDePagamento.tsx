// Meta's payment information for each WhatsApp Business Account, with the help to register a card at Meta.
import { useState } from 'react';
import { mostrarToast } from '../ui/toasts';
import type { ContaDaMeta, MetaPaymentOverview } from './api';
import { abrirLinkDaMeta, seloDoPagamento } from './regras';
import { usePagamentoDaMeta, useVerificarPagamento } from './use-whatsapp-connection';
import { ListaDePassos } from './ListaDePassos';

const MODALIDADE: Record<string, string> = {
  direta: 'Cobrança direta pela Meta',
  parceiro: 'Faturamento pelo parceiro',
  desconhecida: 'Modalidade em confirmação',
};

const DATA_E_HORA = new Intl.DateTimeFormat('pt-BR', { dateStyle: 'short', timeStyle: 'short' });

const PASSOS = [
  ['Abra o painel da Meta', 'Use o botão “Gerenciar pagamentos na Meta”.'],
  ['Confira o portfólio', 'Selecione o portfólio empresarial da sua empresa.'],
  ['Escolha a conta do WhatsApp', 'A conta vinculada ao número exibido nesta tela.'],
  ['Adicione o método', 'Nas configurações de pagamento, cadastre o cartão no ambiente da Meta.'],
] as const;

export function SecaoDePagamento() {
  const { data } = usePagamentoDaMeta();
  if (!data || data.wabas.length === 0) return null;
  const ladrilhos = [
    ['Artigo oficial da Meta', 'Passo a passo para adicionar a forma de pagamento.', data.links.ajuda],
    ['Tarifas da Meta', 'Valores por tipo de mensagem, na fonte oficial.', data.links.tarifas],
    ['Faturas de mensagens', 'Faturas e cobranças no painel de faturamento da Meta.', data.links.painel],
  ] as const;
  return (
    <section className="wa-pagamento" aria-labelledby="wa-pagamento-titulo">
      <p className="wa-kicker">Faturamento da Meta</p>
      <h2 id="wa-pagamento-titulo">Pagamento das mensagens do WhatsApp</h2>
      <p className="wa-subtitulo">As tarifas de mensagens são cobradas pela Meta, separadamente da assinatura VORLANE.</p>
      <div className="wa-contas">
        {data.wabas.map((conta) => (
          <CartaoDaConta key={conta.wabaId} conta={conta} visao={data} />
        ))}
      </div>
      <section className="wa-ajuda cartao" aria-labelledby="wa-ajuda-titulo">
        <h3 id="wa-ajuda-titulo">Como cadastrar uma forma de pagamento</h3>
        <ListaDePassos passos={PASSOS} />
        <p className="wa-nota">Os nomes dos menus podem variar. Em caso de dúvida, siga o artigo oficial da Meta.</p>
        <div className="wa-ladrilhos">
          {ladrilhos.map(([titulo, texto, link]) => (
            <button key={titulo} type="button" className="wa-ladrilho" onClick={() => abrirLinkDaMeta(link)}>
              <strong>{titulo}</strong>
              <span>{texto}</span>
            </button>
          ))}
        </div>
      </section>
    </section>
  );
}

function CartaoDaConta({ conta, visao }: { conta: ContaDaMeta; visao: MetaPaymentOverview }) {
  const verificar = useVerificarPagamento();
  const [verificando, setVerificando] = useState(false);
  const selo = seloDoPagamento(conta, visao.acessoFinanceiro);
  const direta = conta.modalidade === 'direta';
  const aoVerificar = () => {
    setVerificando(true);
    verificar.mutate(conta.wabaId, {
      onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível verificar agora.' }),
      onSettled: () => setVerificando(false),
    });
  };
  return (
    <article className="wa-conta cartao" aria-label={conta.empresa}>
      <header className="wa-conta-topo">
        <h3>{conta.empresa}</h3>
        <span className={`wa-selo wa-tom-${selo.tom}`}>{selo.rotulo}</span>
      </header>
      <div className="wa-chips">
        {(conta.numeros.length ? conta.numeros : ['Conta da empresa']).map((n) => (
          <span key={n} className="wa-chip">
            {n}
          </span>
        ))}
        <span className="wa-chip wa-chip-modalidade">{MODALIDADE[conta.modalidade] ?? MODALIDADE.desconhecida}</span>
      </div>
      <dl className="wa-fatos">
        <div>
          <dt>Quem cobra</dt>
          <dd>
            {conta.modalidade === 'parceiro' ? 'Parceiro contratado' : 'Meta'}
            <span className="wa-detalhe">{direta ? 'Direto da sua empresa para a Meta.' : 'Conforme o contrato da conta.'}</span>
          </dd>
        </div>
        <div>
          <dt>Forma de pagamento</dt>
          <dd>
            {selo.rotulo}
            <span className="wa-detalhe">{conta.verificadoEm ? `Verificado em ${DATA_E_HORA.format(new Date(conta.verificadoEm))}` : 'Ainda não verificado'}</span>
          </dd>
        </div>
        <div>
          <dt>Tarifas</dt>
          <dd>
            Por mensagem<span className="wa-detalhe">Fora da assinatura VORLANE.</span>
          </dd>
        </div>
      </dl>
      <p className={`wa-frase wa-tom-${selo.tom}`}>{selo.frase}</p>
      {direta && (
        <>
          <div className="wa-acoes">
            <button type="button" className="botao botao-primario" onClick={() => abrirLinkDaMeta(visao.links.painel)}>
              Gerenciar pagamentos na Meta
            </button>
            {conta.podeVerificar && (
              <button type="button" className="botao botao-secundario" disabled={verificando} aria-busy={verificando} onClick={aoVerificar}>
                Verificar novamente
              </button>
            )}
          </div>
          <p className="wa-nota">O painel da Meta abre em uma nova janela. Voltar da Meta ou clicar no botão não confirma o cadastro.</p>
        </>
      )}
    </article>
  );
}
