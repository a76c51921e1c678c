// The composer: text with the Enter preference, the "/" quick-reply picker and panel, one pending attachment, a quoted message.
import { useEffect, useId, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { chavesDePreferencia } from '../lib/preferencias';
import { usePreferencia } from '../lib/usePreferencia';
import { ApiError, fraseDoServidor } from '../api/erros';
import { useAtalhos, useInserirResposta, type RespostaRapida } from './api';
import { AnexoPendente, anexoRecusadoPeloWhatsApp, FORMATO_NAO_ACEITO } from './AnexoPendente';
import { recusaDoAnexo, TIPOS_ACEITOS } from './anexos';
import { descartarMidia, type Envios } from './envio';
import { inserirEmLinha } from './insercao';
import type { Citacao } from './locais';
import { origemDoEnvio } from './origemDoEnvio';
import { PainelDeRespostas } from './PainelDeRespostas';
import './ferramentas.css';
import { acaoDoEnter, dicaDoEnter, enviaComATecla, sistemaApple } from './teclado';

const ATALHO = /^\/([a-z0-9_-]*)$/i;
const FALHA_DA_MIDIA = 'Não foi possível enviar a mídia agora. Verifique a conexão do WhatsApp e tente novamente.';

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
  const [texto, setTexto] = useState('');
  const [anexo, setAnexo] = useState<File | null>(null);
  const [erro, setErro] = useState<string | null>(null);
  const [enviandoMidia, setEnviandoMidia] = useState(false);
  const [pendentes, setPendentes] = useState<{ chave: string; rotulo: string }[]>([]);
  const [escolhida, setEscolhida] = useState(0);
  const [pickerFechado, setPickerFechado] = useState(false);
  const [painelAberto, setPainelAberto] = useState(false);
  // Where a ready-made text goes when the field has no focus (a tool button took it).
  const [selecao, setSelecao] = useState<[number, number] | null>(null);
  const insercao = useInserirResposta(conversationId);
  const campo = useRef<HTMLTextAreaElement>(null);
  // Focus, and the cursor after an insertion, once the new text is in the field.
  const [pedidoDeFoco, setPedidoDeFoco] = useState<{ cursor: number | null } | null>(null);
  useEffect(() => {
    if (!pedidoDeFoco || !campo.current) return;
    campo.current.focus();
    if (pedidoDeFoco.cursor !== null) campo.current.setSelectionRange(pedidoDeFoco.cursor, pedidoDeFoco.cursor);
  }, [pedidoDeFoco]);
  const arquivo = useRef<HTMLInputElement>(null);
  const [preferencia] = usePreferencia(chavesDePreferencia.acaoDoEnter);
  const acao = acaoDoEnter(preferencia);
  const apple = sistemaApple();
  const idDica = useId();
  const idPicker = useId();

  const atalho = ATALHO.exec(texto)?.[1]?.toLowerCase() ?? null;
  const pickerAberto = atalho !== null && !pickerFechado;
  const respostas = useAtalhos(atalho ?? '', pickerAberto);
  const opcoes = pickerAberto ? (respostas.data ?? []) : [];

  const pendentesNoTexto = pendentes.filter((p) => texto.includes(`{${p.chave}}`));

  /** At the cursor on a line of its own; a "/shortcut" that is the whole text is replaced instead. */
  function inserirTrecho(trecho: string) {
    const [inicio, fim] = selecao ?? [texto.length, texto.length];
    const r = ATALHO.test(texto) ? { texto: trecho, cursor: trecho.length } : inserirEmLinha(texto, inicio, fim, trecho);
    setTexto(r.texto);
    setSelecao([r.cursor, r.cursor]);
    setPedidoDeFoco({ cursor: r.cursor });
  }

  async function inserir(r: RespostaRapida) {
    setPickerFechado(true);
    setPainelAberto(false);
    try {
      const { resolvida, arquivo } = await insercao.mutateAsync(r);
      if (arquivo) {
        setAnexo(arquivo);
        if (ATALHO.test(texto)) setTexto('');
      }
      if (resolvida.texto) {
        inserirTrecho(resolvida.texto);
        setPendentes(resolvida.pendentes);
      } else setPedidoDeFoco({ cursor: null });
      setErro(null);
    } catch (e) {
      setErro(
        e instanceof ApiError && e.status === 410
          ? 'Esta resposta foi arquivada e não pode mais ser inserida.'
          : e instanceof ApiError && e.status === 403
            ? 'Esta resposta não está mais disponível para você.'
            : 'Não foi possível inserir esta resposta agora',
      );
    }
  }

  async function enviar() {
    const limpo = texto.trim();
    if (anexo && anexoRecusadoPeloWhatsApp(anexo)) return setErro(FORMATO_NAO_ACEITO);
    if (anexo) {
      setEnviandoMidia(true);
      setErro(null);
      try {
        await envios.midia(conversationId, anexo, limpo);
        setAnexo(null);
        setTexto('');
      } catch (e) {
        setErro(fraseDoServidor(e, FALHA_DA_MIDIA));
      } finally {
        setEnviandoMidia(false);
      }
      return;
    }
    if (!limpo) return;
    if (pendentesNoTexto.length) {
      setErro(`Complete as variáveis antes de enviar: ${pendentesNoTexto.map((p) => p.rotulo).join(', ')}.`);
      return;
    }
    setTexto('');
    setErro(null);
    setPendentes([]);
    aoCancelarCitacao();
    await envios.texto(conversationId, limpo, origemDoEnvio(limpo, sugestaoInserida), citacao);
  }

  function aoTeclar(e: KeyboardEvent<HTMLTextAreaElement>) {
    const composicao = e.nativeEvent.isComposing || e.keyCode === 229;
    if (pickerAberto && opcoes.length && !composicao) {
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        setEscolhida((i) => (i + (e.key === 'ArrowDown' ? 1 : opcoes.length - 1)) % opcoes.length);
        return;
      }
      if (e.key === 'Enter') {
        e.preventDefault();
        void inserir(opcoes[Math.min(escolhida, opcoes.length - 1)]!);
        return;
      }
    }
    if (pickerAberto && e.key === 'Escape') {
      e.preventDefault();
      setPickerFechado(true);
      return;
    }
    if (enviaComATecla({ key: e.key, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey, metaKey: e.metaKey, isComposing: composicao }, acao, apple)) {
      e.preventDefault();
      void enviar();
    }
  }

  function escolherArquivo(f: File | undefined) {
    if (!f) return;
    const recusa = recusaDoAnexo(f);
    setErro(recusa);
    if (!recusa) setAnexo(f);
  }

  return (
    <div className="compositor">
      {topo?.({
        texto,
        inserir: (t) => {
          setTexto(t);
          setPedidoDeFoco({ cursor: t.length });
        },
      })}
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
      {anexo && (
        <AnexoPendente
          arquivo={anexo}
          ocupado={enviandoMidia}
          aoRemover={() => {
            descartarMidia(conversationId, anexo, texto.trim());
            setAnexo(null);
            setErro(null);
          }}
        />
      )}
      {painelAberto && (
        <PainelDeRespostas
          conversationId={conversationId}
          aoEscolher={(r) => void inserir(r)}
          aoFechar={() => {
            setPainelAberto(false);
            setPedidoDeFoco({ cursor: null });
          }}
        />
      )}
      {pickerAberto && (
        <div className="compositor-picker">
          <ul id={idPicker} role="listbox" aria-label="Respostas rápidas" className="picker-lista">
            {opcoes.map((r, i) => (
              // eslint-disable-next-line jsx-a11y/click-events-have-key-events -- the keyboard works from the text field
              <li key={r.id} role="option" aria-selected={i === escolhida} className="picker-item" onClick={() => void inserir(r)}>
                <span className="picker-atalho">/{r.atalho}</span> <span>{r.titulo}</span>
              </li>
            ))}
            {respostas.isSuccess && opcoes.length === 0 && <li className="picker-vazio">Nenhuma resposta com esse atalho.</li>}
          </ul>
          <p className="compositor-dica">↑↓ escolher · Enter insere no campo · Esc cancela. Nada é enviado sozinho.</p>
        </div>
      )}
      {pendentesNoTexto.length > 0 && (
        <p className="compositor-pendentes">Complete antes de enviar: {pendentesNoTexto.map((p) => p.rotulo).join(', ')}</p>
      )}
      {erro && (
        <p className="compositor-erro" role="alert">
          {erro}
        </p>
      )}
      <div className="compositor-linha">
        <input ref={arquivo} type="file" hidden accept={TIPOS_ACEITOS} onChange={(e) => (escolherArquivo(e.target.files?.[0]), (e.target.value = ''))} />
        <button type="button" className="botao-icone" aria-label="Anexar arquivo" onClick={() => arquivo.current?.click()} disabled={enviandoMidia}>
          <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
            <path d="M8 12.5l6.4-6.4a3 3 0 114.2 4.2l-8 8a5 5 0 01-7-7L11 4" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round" />
          </svg>
        </button>
        {ferramentas}
        <textarea
          ref={campo}
          className="campo compositor-campo"
          rows={2}
          value={texto}
          aria-label="Mensagem"
          aria-describedby={idDica}
          aria-controls={pickerAberto ? idPicker : undefined}
          placeholder={anexo ? 'Adicione uma legenda (opcional)' : 'Escreva uma mensagem ou / para respostas rápidas'}
          onSelect={(e) => setSelecao([e.currentTarget.selectionStart, e.currentTarget.selectionEnd])}
          onChange={(e) => {
            setTexto(e.target.value);
            setSelecao([e.target.selectionStart, e.target.selectionEnd]);
            setPickerFechado(false);
            setEscolhida(0);
          }}
          onKeyDown={aoTeclar}
        />
        <button
          type="button"
          className="botao botao-primario"
          onClick={() => void enviar()}
          disabled={enviandoMidia || (!texto.trim() && !anexo) || (anexo !== null && anexoRecusadoPeloWhatsApp(anexo))}
        >
          {enviandoMidia ? 'Enviando mídia…' : 'Enviar'}
        </button>
      </div>
      <div className="compositor-ferramentas">
        <button type="button" className="botao-texto botao-pequeno" aria-expanded={painelAberto} onClick={() => setPainelAberto((a) => !a)}>
          Respostas rápidas
        </button>
        {ferramentasDeTexto?.(inserirTrecho)}
      </div>
      <p id={idDica} className="compositor-dica">
        {dicaDoEnter(acao, apple)}
      </p>
    </div>
  );
}
