import { useId, useState } from 'react';
import { canais, comparacoes, rotuloDoTipo, tipoDe, type Campo, type Etapa } from '../fluxo';
import { ajudaDe } from './ajudas';
import { useCanvas } from './contexto';
import { EscolhaDeCadastro } from './EscolhaDeCadastro';

const ROTULOS: Record<string, string> = {
  canais: 'Canais', titulo: 'Título', dias: 'Dias da semana', inicio: 'Das', fim: 'Até', campo: 'Campo', operador: 'Comparação',
  valor: 'Valor', regras: 'Respostas esperadas', quantidade: 'Quantidade', unidade: 'Unidade', dataHora: 'Data e hora',
  saidas: 'Número de grupos', janelaHoras: 'Horas desde a última resposta', condicao: 'Condição', etiquetas: 'Etiquetas',
  setor: 'Setor', canal: 'Canal', atendente: 'Pessoa da equipe', estado: 'Situação do atendente', palavras: 'Palavras',
  modo: 'Como verificar', expressao: 'Expressão', mensagem: 'Mensagem', nota: 'Anotação', acao: 'Ação', agente: 'Agente',
  pergunta: 'Pergunta', opcoes: 'Opções', salvarEm: 'Guardar a resposta como', template: 'Mensagem aprovada',
  formulario: 'Formulário', fluxo: 'Fluxo', status: 'Situação', ativo: 'Mensagem de espera ativa', visibilidade: 'Visibilidade',
  metodo: 'Método', url: 'Endereço do sistema',
};
const OPCOES_SEM_ROTULO: Record<string, string> = {
  segundos: 'Segundos', minutos: 'Minutos', horas: 'Horas', dias: 'Dias', possui: 'Possui', nao_possui: 'Não possui',
  adicionar: 'Adicionar', remover: 'Remover', privar: 'Restringir', liberar: 'Liberar', esperando: 'Esperando',
  em_atendimento: 'Em atendimento', visivel: 'Visível', oculta: 'Oculta',
};

const rotuloDo = (campo: Campo) => ('rotulo' in campo && campo.rotulo) || ROTULOS[campo.chave] || campo.chave;

function Tags({ rotulo, valor, aoMudar }: { rotulo: string; valor: unknown; aoMudar: (v: string[]) => void }) {
  const itens = Array.isArray(valor) ? valor.map(String) : [];
  const [novo, setNovo] = useState('');
  const id = useId();
  const acrescentar = () => {
    if (!novo.trim()) return;
    aoMudar([...itens, novo.trim()]);
    setNovo('');
  };
  return (
    <fieldset className="editor-campo-grupo">
      <legend>{rotulo}</legend>
      {itens.map((item, i) => (
        <div key={i} className="editor-tag">
          <input
            className="editor-campo"
            aria-label={`${rotulo} ${i + 1}`}
            value={item}
            onChange={(e) => aoMudar(itens.map((v, j) => (j === i ? e.target.value : v)))}
          />
          <button type="button" className="botao botao-secundario" aria-label={`Remover ${item || `${rotulo} ${i + 1}`}`} onClick={() => aoMudar(itens.filter((_, j) => j !== i))}>
            ×
          </button>
        </div>
      ))}
      <div className="editor-tag">
        <input
          id={id}
          className="editor-campo"
          aria-label={`Nova entrada em ${rotulo}`}
          value={novo}
          onChange={(e) => setNovo(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') {
              e.preventDefault();
              acrescentar();
            }
          }}
        />
        <button type="button" className="botao botao-secundario" onClick={acrescentar}>
          Adicionar
        </button>
      </div>
    </fieldset>
  );
}

function Editor({ etapa, campo }: { etapa: Etapa; campo: Campo }) {
  const { despachar } = useCanvas();
  const id = useId();
  const valor = etapa.data[campo.chave];
  const mudar = (v: unknown) => despachar({ tipo: 'editar', id: etapa.id, chave: campo.chave, valor: v });
  const rotulo = rotuloDo(campo);
  const ajuda = 'ajuda' in campo && campo.ajuda ? <p className="editor-nota">{campo.ajuda}</p> : null;
  const texto = typeof valor === 'string' || typeof valor === 'number' ? String(valor) : '';

  switch (campo.tipo) {
    case 'cadastro':
      return (
        <EscolhaDeCadastro
          rotulo={rotulo}
          lista={campo.lista}
          dados={etapa.data}
          chave={campo.chave}
          aoEscolher={(registro) => despachar({ tipo: 'escolher', id: etapa.id, chave: campo.chave, registro })}
        />
      );
    case 'tags':
      return (
        <>
          <Tags rotulo={rotulo} valor={valor} aoMudar={mudar} />
          {ajuda}
        </>
      );
    case 'interruptor':
      return (
        <label className="editor-interruptor">
          <input type="checkbox" checked={valor === true} onChange={(e) => mudar(e.target.checked)} /> {rotulo}
        </label>
      );
    case 'multipla': {
      const marcados = Array.isArray(valor) ? valor : [];
      return (
        <fieldset className="editor-campo-grupo">
          <legend>{rotulo}</legend>
          {campo.opcoes.map((o) => (
            <label key={o.valor} className="editor-interruptor">
              <input
                type="checkbox"
                checked={marcados.includes(o.valor)}
                onChange={(e) => mudar(e.target.checked ? [...marcados, o.valor] : marcados.filter((v) => v !== o.valor))}
              />{' '}
              {o.rotulo}
            </label>
          ))}
          {ajuda}
        </fieldset>
      );
    }
    case 'escolha':
    case 'comparacao':
    case 'canal': {
      const opcoes = campo.tipo === 'escolha' ? campo.opcoes : campo.tipo === 'comparacao' ? comparacoes : canais;
      return (
        <div className="editor-campo-grupo">
          <label htmlFor={id}>{rotulo}</label>
          <select id={id} className="editor-campo" value={texto} onChange={(e) => mudar(e.target.value)}>
            {opcoes.map((o) => (
              <option key={o.valor} value={o.valor}>
                {o.rotulo === o.valor ? (OPCOES_SEM_ROTULO[o.valor] ?? o.rotulo) : o.rotulo}
              </option>
            ))}
          </select>
          {ajuda}
        </div>
      );
    }
    default:
      return (
        <div className="editor-campo-grupo">
          <label htmlFor={id}>{rotulo}</label>
          {campo.tipo === 'texto_longo' ? (
            <textarea id={id} className="editor-campo" rows={4} value={texto} onChange={(e) => mudar(e.target.value)} />
          ) : (
            <input
              id={id}
              className="editor-campo"
              type={campo.tipo === 'hora' ? 'time' : campo.tipo === 'numero' ? 'number' : 'text'}
              value={texto}
              onChange={(e) => mudar(campo.tipo === 'numero' ? (e.target.value === '' ? '' : Number(e.target.value)) : e.target.value)}
            />
          )}
          {ajuda}
        </div>
      );
  }
}

export function PainelDaEtapa({ etapa, aoFechar }: { etapa: Etapa; aoFechar: () => void }) {
  const { despachar } = useCanvas();
  const ajuda = ajudaDe(etapa.type);
  const campos = tipoDe(etapa.type)?.campos ?? [];
  const sugerido = typeof etapa.data.setorSugerido === 'string' ? etapa.data.setorSugerido : '';
  return (
    <section className="editor-painel" aria-label="Configuração da etapa">
      <div className="editor-painel-topo">
        <h2>{rotuloDoTipo(etapa.type)}</h2>
        <button type="button" className="botao botao-secundario" onClick={aoFechar}>
          Fechar
        </button>
      </div>
      <p>{ajuda.proposito}</p>
      <p className="editor-nota">
        <strong>Exemplo:</strong> {ajuda.exemplo}
      </p>
      {etapa.type === 'transferir_setor' && sugerido && (
        <p className="editor-aviso" role="note">
          O modelo sugere o setor “{sugerido}”, que a empresa ainda não possui. Escolha um setor da lista abaixo ou cadastre-o na tela Setores.
        </p>
      )}
      {campos.length === 0 ? (
        <p>Esta etapa não tem configuração: ela faz o que o nome diz, e o que muda é onde você a liga.</p>
      ) : (
        campos.map((campo) => <Editor key={campo.chave} etapa={etapa} campo={campo} />)
      )}
      <button type="button" className="botao botao-perigo" onClick={() => despachar({ tipo: 'remover-etapa', id: etapa.id })}>
        Remover esta etapa do fluxo
      </button>
    </section>
  );
}
