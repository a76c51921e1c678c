// The composer: text with the Enter preference, the "/" quick-reply picker and panel, one pending attachment, a quoted message.
import { useId, useRef, type ReactNode } from 'react';
import { Switch } from 'react-aria-components';
import { AnexoPendente } from './AnexoPendente';
import { TIPOS_ACEITOS } from './anexos';
import type { Envios } from './envio';
import type { Citacao } from './locais';
import { PainelDeRespostas } from './PainelDeRespostas';
import { dicaDoEnter } from './teclado';
import { useCompositor } from './useCompositor';
import './ferramentas.css';

interface Props {
  conversationId: string;
  envios: Envios;
  citacao: Citacao | null;
  aoCancelarCitacao: () => void;
  /** The assistant's suggestion last inserted, for the send origin (set by the assistant band). */
  sugestaoInserida?: string | null;
  /** Above the text field: the assistant band, given the text and a way to replace it. */
  topo?: (campo: { texto: string; inserir: (texto: string) => void }) => ReactNode;
  /** Beside the attach button: the voice recorder. */
  ferramentas?: ReactNode;
  /** Under the field, beside "Respostas rápidas": tools that put a text at the cursor. */
  ferramentasDeTexto?: (inserir: (trecho: string) => void) => ReactNode;
}

export function Compositor({ conversationId, envios, citacao, aoCancelarCitacao, sugestaoInserida = null, topo, ferramentas, ferramentasDeTexto }: Props) {
  const campo = useRef<HTMLTextAreaElement>(null);
  const arquivo = useRef<HTMLInputElement>(null);
  const c = useCompositor({ conversationId, envios, citacao, aoCancelarCitacao, sugestaoInserida, campo });
  const idDica = useId();
  const idPicker = useId();

  return (
    <div className={c.nota ? 'compositor compositor-nota' : 'compositor'}>
      {topo?.({ texto: c.texto, inserir: c.substituirTexto })}
      {citacao && (
        <div className="compositor-citacao">
          <blockquote>
            <span className="bolha-autor">{citacao.autor}</span>
            {citacao.conteudo}
          </blockquote>
          <button type="button" className="botao botao-texto botao-pequeno" onClick={aoCancelarCitacao}>
            Cancelar resposta
          </button>
        </div>
      )}
      {c.anexo && <AnexoPendente arquivo={c.anexo} ocupado={c.enviandoMidia} aoRemover={c.removerAnexo} />}
      {c.painelAberto && <PainelDeRespostas conversationId={conversationId} aoEscolher={(r) => void c.inserir(r)} aoFechar={c.fecharPainel} />}
      {c.pickerAberto && (
        <div className="compositor-picker">
          <ul id={idPicker} role="listbox" aria-label="Respostas rápidas" className="picker-lista">
            {c.opcoes.map((r, i) => (
              // eslint-disable-next-line jsx-a11y/click-events-have-key-events -- the keyboard works from the text field
              <li key={r.id} role="option" aria-selected={i === c.escolhida} className="picker-item" onClick={() => void c.inserir(r)}>
                <span className="picker-atalho">/{r.atalho}</span> <span>{r.titulo}</span>
              </li>
            ))}
            {c.semOpcoes && <li className="picker-vazio">Nenhuma resposta com esse atalho.</li>}
          </ul>
          <p className="compositor-dica">↑↓ escolher · Enter insere no campo · Esc cancela. Nada é enviado sozinho.</p>
        </div>
      )}
      {c.pendentesNoTexto.length > 0 && (
        <p className="compositor-pendentes">Complete antes de enviar: {c.pendentesNoTexto.map((p) => p.rotulo).join(', ')}</p>
      )}
      {c.erro && (
        <p className="compositor-erro" role="alert">
          {c.erro}
        </p>
      )}
      {c.nota && <p className="compositor-nota-rotulo">Nota interna · só a equipe vê; o cliente não recebe.</p>}
      <div className="compositor-linha">
        <input ref={arquivo} type="file" hidden accept={TIPOS_ACEITOS} onChange={(e) => (c.escolherArquivo(e.target.files?.[0]), (e.target.value = ''))} />
        <button type="button" className="botao-icone" aria-label="Anexar arquivo" onClick={() => arquivo.current?.click()} disabled={c.enviandoMidia || c.nota}>
          <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
            <path d="M8 12.5l6.4-6.4a3 3 0 114.2 4.2l-8 8a5 5 0 01-7-7L11 4" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round" />
          </svg>
        </button>
        {ferramentas}
        <textarea
          ref={campo}
          className="campo compositor-campo"
          rows={2}
          value={c.texto}
          aria-label="Mensagem"
          aria-describedby={idDica}
          aria-controls={c.pickerAberto ? idPicker : undefined}
          placeholder={c.nota ? 'Escreva uma nota para a equipe' : c.anexo ? 'Adicione uma legenda (opcional)' : 'Escreva uma mensagem ou / para respostas rápidas'}
          onSelect={(e) => c.selecionar(e.currentTarget.selectionStart, e.currentTarget.selectionEnd)}
          onChange={(e) => c.digitar(e.target.value, e.target.selectionStart, e.target.selectionEnd)}
          onKeyDown={c.aoTeclar}
        />
        <Switch className="compositor-alternar-nota" isSelected={c.nota} onChange={c.alternarNota ?? undefined} isDisabled={!c.alternarNota}>
          <span className="compositor-alternar-trilho" aria-hidden="true" />
          Nota interna
        </Switch>
        <button
          type="button"
          className="botao botao-primario"
          onClick={() => void c.enviar()}
          disabled={!c.podeEnviar}
        >
          {c.enviandoMidia ? 'Enviando mídia…' : c.nota ? 'Registrar nota' : 'Enviar'}
        </button>
      </div>
      <div className="compositor-ferramentas">
        <button type="button" className="botao-texto botao-pequeno" aria-expanded={c.painelAberto} onClick={c.alternarPainel}>
          Respostas rápidas
        </button>
        {ferramentasDeTexto?.(c.inserirTrecho)}
      </div>
      <p id={idDica} className="compositor-dica">
        {dicaDoEnter(c.acao, c.apple)}
      </p>
    </div>
  );
}
