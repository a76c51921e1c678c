// The open conversation: header, history, and the composer or what stands in its place.
import type { ReactNode } from 'react';
import type { Conversa } from '../conversas/api';
import { BuscaNaConversa } from './BuscaNaConversa';
import { BandaDoTavix, FerramentasDeEnvio, GravadorDeVoz, TextosDoPerfil, useAcoesDaConversa } from './complementos';
import { Cabecalho } from './Cabecalho';
import { Compositor } from './Compositor';
import { Historico } from './Historico';
import { ModeloDialogo } from './ModeloDialogo';
import { TransferenciaDialogo } from './TransferenciaDialogo';
import { useTelaDaConversa } from './useTelaDaConversa';
import './conversa.css';

const NOTA_DE_CONSULTA = {
  compartilhamento:
    'Você consulta esta conversa por compartilhamento: pode ler, buscar e abrir as mídias, mas não responder. Quem compartilhou pode passar o acesso para “colaborar”.',
  fila: 'Esta conversa está na fila, sem responsável. Você a vê pela política de acesso da empresa; para responder, assuma o atendimento.',
  politica:
    'Você consulta esta conversa pela política de acesso da empresa: pode ler, buscar e abrir as mídias, mas não responder. Responder passa por transferência, compartilhamento ou pela política com “pode responder”.',
};

interface Props {
  conversa: Conversa;
  voltar: boolean;
  contexto?: { aberto: boolean; alternar: () => void };
  /** Bands above the history (the agent's). */
  faixas?: ReactNode;
}

export function TelaDaConversa({ conversa: c, voltar, contexto, faixas }: Props) {
  const acoes = useAcoesDaConversa(c);
  const {
    nomeDaEmpresa,
    filasLigadas,
    envios,
    janela,
    carregandoAnteriores,
    carregarAnteriores,
    dialogo,
    setDialogo,
    buscando,
    setBuscando,
    avisoDaBusca,
    irPara,
    destaque,
    citacao,
    setCitacao,
    sugestao,
    setSugestao,
    assumir,
    assumindo,
    janela24h,
    clipes,
    somenteLeitura,
    pessoa,
    agir,
    agirNaMensagem,
  } = useTelaDaConversa(c);

  let rodape: ReactNode;
  if (somenteLeitura) {
    const origem = c.acesso.origem === 'compartilhamento' ? 'compartilhamento' : c.acesso.origem === 'fila' ? 'fila' : 'politica';
    rodape = (
      <div className="conversa-nota-de-acesso">
        <p>{NOTA_DE_CONSULTA[origem]}</p>
        {origem === 'fila' && (
          <button type="button" className="botao botao-primario" onClick={assumir} disabled={assumindo}>
            Assumir atendimento
          </button>
        )}
      </div>
    );
  } else if (c.status === 'closed') {
    rodape = (
      <div className="conversa-nota-de-acesso">
        <p>
          <strong>Atendimento concluído.</strong> O histórico fica; para responder de novo, reabra.
        </p>
      </div>
    );
  } else if (janela24h.aberta !== true) {
    rodape = (
      <div className="conversa-faixa-modelo" role="region" aria-label="Janela de 24 horas">
        {janela24h.aberta === null ? (
          <span className="girando" role="status" aria-label="Conferindo a janela de 24 horas" />
        ) : (
          <>
            <p>Faz mais de 24 horas desde a última mensagem do cliente. Para retomar a conversa, envie um modelo aprovado pela Meta.</p>
            <button type="button" className="botao botao-primario" onClick={() => setDialogo('modelo')}>
              Enviar modelo aprovado
            </button>
          </>
        )}
      </div>
    );
  } else {
    rodape = (
      <>
        <p className="conversa-dica-modelo">
          Você também pode enviar um modelo aprovado pela Meta nesta conversa.{' '}
          <button type="button" className="botao botao-texto botao-pequeno" onClick={() => setDialogo('modelo')}>
            Enviar modelo aprovado
          </button>
        </p>
        <Compositor
          key={c.id}
          conversationId={c.id}
          envios={envios}
          citacao={citacao}
          aoCancelarCitacao={() => setCitacao(null)}
          sugestaoInserida={sugestao?.conversationId === c.id ? sugestao.texto : null}
          topo={(campo) => (
            <BandaDoTavix
              conversa={c}
              textoDoComposer={campo.texto}
              aoInserir={(texto) => {
                campo.inserir(texto);
                setSugestao({ conversationId: c.id, texto });
              }}
            />
          )}
          ferramentas={<GravadorDeVoz conversationId={c.id} />}
          ferramentasDeTexto={(inserir) => (
            <>
              <TextosDoPerfil aoInserir={inserir} />
              <FerramentasDeEnvio conversationId={c.id} />
            </>
          )}
        />
      </>
    );
  }

  return (
    <section className="painel-conversa tela-da-conversa" aria-labelledby="conversa-nome">
      <Cabecalho c={c} voltar={voltar} somenteLeitura={somenteLeitura} contexto={contexto} aoAgir={agir} extras={acoes.itens} aoEscolherExtra={acoes.escolher} />
      {acoes.dialogo}
      {buscando && (
        <BuscaNaConversa conversationId={c.id} aoEscolher={(id) => void irPara(id)} aoFechar={() => setBuscando(false)} aviso={avisoDaBusca} />
      )}
      {faixas && <div className="conversa-faixas">{faixas}</div>}
      <Historico
        janela={janela}
        carregandoAnteriores={carregandoAnteriores}
        aoCarregarAnteriores={carregarAnteriores}
        destaque={destaque}
        nomeDaEmpresa={nomeDaEmpresa}
        pessoaId={pessoa}
        podeResponder={!somenteLeitura && c.status !== 'closed'}
        aoReenviar={(m) => void envios.reenviar(c.id, m)}
        aoAgir={agirNaMensagem}
        extras={clipes}
      />
      <div className="conversa-rodape">{rodape}</div>
      {dialogo === 'modelo' && <ModeloDialogo conversationId={c.id} envios={envios} aoFechar={() => setDialogo(null)} />}
      {dialogo === 'transferencia' && (
        <TransferenciaDialogo
          conversationId={c.id}
          filasLigadas={filasLigadas}
          aoFechar={() => setDialogo(null)}
          aoTransferir={() => setDialogo(null)}
        />
      )}
    </section>
  );
}
