import { useState, type MouseEvent } from 'react';
import { Handle, Position, type Node, type NodeProps } from '@xyflow/react';
import { ehInicio, nomeDaEtapa, rotuloDoTipo, saidasDe, tipoDe, type Etapa } from '../fluxo';
import { ajudaDe } from './ajudas';
import { useCanvas } from './contexto';
import { resumoDaEtapa, textoDosCamposEmBranco } from './resumo';

export type NoDaEtapa = Node<{ etapa: Etapa }, 'etapa'>;

// A click on a card's own button must not also count as a click on the card.
const soAqui = (fazer: () => void) => (e: MouseEvent) => {
  e.stopPropagation();
  fazer();
};

export function CartaoDaEtapa({ data: { etapa }, selected: selecionada }: NodeProps<NoDaEtapa>) {
  const { despachar, pendente, armar, destaque, abrirConfiguracao, ligadas: ligadasPorEtapa } = useCanvas();
  const [ajudaAberta, setAjudaAberta] = useState(false);
  const emDestaque = destaque === etapa.id;

  const nome = nomeDaEtapa(etapa);
  const rotulo = rotuloDoTipo(etapa.type);
  const saidas = saidasDe(etapa);
  const resumo = resumoDaEtapa(etapa);
  const ajuda = ajudaDe(etapa.type);
  const conhecido = tipoDe(etapa.type) !== undefined;
  const temEntrada = !ehInicio(etapa.type);
  const temSaida = etapa.type !== 'finalizar_conversa';
  const ligadas = ligadasPorEtapa.get(etapa.id);
  const podeReceber = pendente !== null && pendente.origem !== etapa.id && temEntrada;

  const saida = (id: string | undefined, texto: string) => {
    const armada = pendente?.origem === etapa.id && pendente.saida === id;
    return (
      <div className="cartao-saida" key={id ?? ''}>
        <button
          type="button"
          className="nodrag cartao-botao-saida"
          aria-pressed={armada}
          onClick={soAqui(() => armar(armada ? null : { origem: etapa.id, saida: id, rotulo: id === undefined ? null : texto }))}
        >
          {texto}
          {ligadas?.has(id ?? '') ? '' : ' (sem ligação)'}
        </button>
        <Handle type="source" position={Position.Right} id={id ?? null} isConnectable={false} className="cartao-alca" />
      </div>
    );
  };

  return (
    <div
      role="group"
      aria-label={nome}
      data-etapa-id={etapa.id}
      className={`cartao${selecionada ? ' cartao-selecionado' : ''}${emDestaque ? ' cartao-destaque' : ''}${podeReceber ? ' cartao-recebe' : ''}${conhecido ? '' : ' cartao-desconhecido'}`}
    >
      {temEntrada && (
        <>
          <Handle type="target" position={Position.Left} isConnectable={false} className="cartao-alca cartao-alca-entrada" />
          <button
            type="button"
            className="nodrag cartao-entrada"
            aria-label="Entrada"
            disabled={pendente !== null && !podeReceber}
            onClick={soAqui(() => {
              if (!pendente) return;
              despachar({ tipo: 'ligar', origem: pendente.origem, saida: pendente.saida, alvo: etapa.id });
              armar(null);
            })}
          />
        </>
      )}
      <div className="cartao-cabecalho">
        <span className="cartao-nome" title={nome}>{nome}</span>
        <button type="button" className="nodrag cartao-icone" aria-label="Ajuda da etapa" aria-expanded={ajudaAberta} onClick={soAqui(() => setAjudaAberta((a) => !a))}>
          ?
        </button>
        <button type="button" className="nodrag cartao-icone" aria-label="Configurar etapa" onClick={soAqui(() => abrirConfiguracao(etapa.id))}>
          <span aria-hidden="true">⚙</span>
        </button>
        <button type="button" className="nodrag cartao-icone" aria-label="Remover etapa" onClick={soAqui(() => despachar({ tipo: 'remover-etapa', id: etapa.id }))}>
          <span aria-hidden="true">×</span>
        </button>
      </div>
      {temSaida && (saidas.length > 0 ? saidas.map((s) => saida(s.id, s.rotulo)) : saida(undefined, 'Saída'))}
      <div className="cartao-corpo">
        {nome !== rotulo && <p className="cartao-tipo">{rotulo}</p>}
        <p className={`cartao-resumo${resumo.descricao ? ' cartao-resumo-descricao' : ''}`}>{resumo.texto}</p>
        {resumo.emBranco > 0 && <p className="cartao-em-branco">{textoDosCamposEmBranco(resumo.emBranco)}</p>}
        {emDestaque && <p className="cartao-etiqueta-destaque">Etapa atual da conversa</p>}
        {ajudaAberta && (
          <div className="cartao-ajuda">
            <p>{ajuda.proposito}</p>
            <p>
              <strong>Exemplo:</strong> {ajuda.exemplo}
            </p>
          </div>
        )}
      </div>
    </div>
  );
}
