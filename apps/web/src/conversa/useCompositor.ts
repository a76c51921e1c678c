// The composer's state: the text and its cursor, the quick-reply picker and panel, one pending
// attachment, and sending with the Enter preference.
import { useEffect, useState, type KeyboardEvent, type RefObject } from 'react';
import { ApiError, fraseDoServidor } from '../api/erros';
import { chavesDePreferencia } from '../lib/preferencias';
import { usePreferencia } from '../lib/usePreferencia';
import { useNotaInterna } from '../conversas/useConversas';
import { useAtalhos, useInserirResposta, type RespostaRapida } from './api';
import { anexoRecusadoPeloWhatsApp, FORMATO_NAO_ACEITO } from './AnexoPendente';
import { recusaDoAnexo } from './anexos';
import { descartarMidia, type Envios } from './envio';
import { inserirEmLinha } from './insercao';
import type { Citacao } from './locais';
import { origemDoEnvio } from './origemDoEnvio';
import { acaoDoEnter, enviaComATecla, sistemaApple } from './teclado';
import { variaveisPendentes, type Variavel } from './variaveis';

const ATALHO = /^\/([a-z0-9_-]*)$/i;
const FALHA_DA_MIDIA = 'Não foi possível enviar a mídia agora. Verifique a conexão do WhatsApp e tente novamente.';
const FALHA_DA_NOTA = 'Não foi possível registrar a nota. Tente novamente.';

interface Entrada {
  conversationId: string;
  envios: Envios;
  citacao: Citacao | null;
  aoCancelarCitacao: () => void;
  sugestaoInserida: string | null;
  /** The text field, focused (with the cursor placed) after an insertion. */
  campo: RefObject<HTMLTextAreaElement | null>;
}

export function useCompositor({ conversationId, envios, citacao, aoCancelarCitacao, sugestaoInserida, campo }: Entrada) {
  const [texto, setTexto] = useState('');
  const [anexo, setAnexo] = useState<File | null>(null);
  const [erro, setErro] = useState<string | null>(null);
  const [enviandoMidia, setEnviandoMidia] = useState(false);
  const [pendentes, setPendentes] = useState<Variavel[] | null>(null);
  const [escolhida, setEscolhida] = useState(0);
  const [pickerFechado, setPickerFechado] = useState(false);
  const [painelAberto, setPainelAberto] = useState(false);
  // Where a ready-made text goes when the field has no focus (a tool button took it).
  const [selecao, setSelecao] = useState<[number, number] | null>(null);
  const insercao = useInserirResposta(conversationId);
  // Internal-note mode: the text goes to the team's notes, never to the customer.
  const [nota, setNota] = useState(false);
  const notaInterna = useNotaInterna(conversationId);
  // Focus, and the cursor after an insertion, once the new text is in the field.
  const [pedidoDeFoco, setPedidoDeFoco] = useState<{ cursor: number | null } | null>(null);
  useEffect(() => {
    if (!pedidoDeFoco || !campo.current) return;
    campo.current.focus();
    if (pedidoDeFoco.cursor !== null) campo.current.setSelectionRange(pedidoDeFoco.cursor, pedidoDeFoco.cursor);
  }, [pedidoDeFoco, campo]);
  const [preferencia] = usePreferencia(chavesDePreferencia.acaoDoEnter);
  const acao = acaoDoEnter(preferencia);
  const apple = sistemaApple();

  const atalho = ATALHO.exec(texto)?.[1]?.toLowerCase() ?? null;
  const pickerAberto = atalho !== null && !pickerFechado;
  const respostas = useAtalhos(atalho ?? '', pickerAberto);
  const opcoes = pickerAberto ? (respostas.data ?? []) : [];

  // Null until a quick reply is inserted: only then do {tokens} in the text count as unresolved.
  const pendentesNoTexto = pendentes ? variaveisPendentes(texto, pendentes) : [];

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
        setPendentes((antes) => [...(antes ?? []), ...resolvida.pendentes]);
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
    if (nota) {
      if (!limpo || notaInterna.isPending) return;
      setErro(null);
      try {
        await notaInterna.mutateAsync(limpo);
        setTexto('');
      } catch (e) {
        setErro(fraseDoServidor(e, FALHA_DA_NOTA));
      }
      return;
    }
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
    setPendentes(null);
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

  return {
    texto,
    anexo,
    erro,
    enviandoMidia,
    pickerAberto,
    opcoes,
    semOpcoes: respostas.isSuccess && opcoes.length === 0,
    escolhida,
    painelAberto,
    pendentesNoTexto,
    acao,
    apple,
    nota,
    /** No note while a file waits: a note carries text only. */
    alternarNota: anexo ? null : (ligada: boolean) => (setNota(ligada), setErro(null)),
    podeEnviar: nota
      ? texto.trim() !== '' && !notaInterna.isPending
      : !enviandoMidia && (texto.trim() !== '' || anexo !== null) && !(anexo !== null && anexoRecusadoPeloWhatsApp(anexo)),
    inserir,
    inserirTrecho,
    enviar,
    aoTeclar,
    escolherArquivo,
    /** The assistant band replaces the whole text. */
    substituirTexto: (t: string) => {
      setTexto(t);
      setPedidoDeFoco({ cursor: t.length });
    },
    digitar: (valor: string, inicio: number, fim: number) => {
      setTexto(valor);
      setSelecao([inicio, fim]);
      setPickerFechado(false);
      setEscolhida(0);
    },
    selecionar: (inicio: number, fim: number) => setSelecao([inicio, fim]),
    removerAnexo: () => {
      if (anexo) descartarMidia(conversationId, anexo, texto.trim());
      setAnexo(null);
      setErro(null);
    },
    alternarPainel: () => setPainelAberto((a) => !a),
    fecharPainel: () => {
      setPainelAberto(false);
      setPedidoDeFoco({ cursor: null });
    },
  };
}
