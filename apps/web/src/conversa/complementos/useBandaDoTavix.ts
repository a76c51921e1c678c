// The sales assistant band's state: the analysis, the suggestion and what the person does with it.
import { useState, useSyncExternalStore } from 'react';
import { ApiError, fraseDoServidor } from '../../api/erros';
import type { Conversa } from '../../conversas/api';
import { useAlternativaDoTavix, useDispensarOrientacao, useEstadoDoTavix, useMarcarInserida, useOrientacao, type Orientacao } from './api';

const JANELA_BAIXA = '(max-height: 600px)';

function assinarJanela(avisar: () => void) {
  if (typeof window.matchMedia !== 'function') return () => undefined;
  const consulta = window.matchMedia(JANELA_BAIXA);
  consulta.addEventListener('change', avisar);
  return () => consulta.removeEventListener('change', avisar);
}
const janelaBaixa = () => typeof window.matchMedia === 'function' && window.matchMedia(JANELA_BAIXA).matches;

function situacaoDaAnalise(processando: boolean, o: Orientacao | undefined, falhou: boolean): string | null {
  if (falhou) return 'Análise indisponível no momento';
  if (processando) return 'Tavix analisando a conversa';
  if (!o) return null;
  if (o.estado === 'desatualizada') return 'Sugestão desatualizada — a conversa mudou';
  if (o.estado === 'retida') return 'Sugestão retida pelas regras de publicação';
  if (o.estado === 'pendente') return 'Informação pendente';
  return null;
}

/** `aoInserir` puts the suggestion into the composer, whose text `textoDoComposer` is. */
export function useBandaDoTavix(agentId: string, conversa: Conversa, textoDoComposer: string, aoInserir: (texto: string) => void) {
  const baixa = useSyncExternalStore(assinarJanela, janelaBaixa);
  const [aberta, setAberta] = useState(false);
  const [confirmarSubstituir, setConfirmarSubstituir] = useState(false);
  const [avaliando, setAvaliando] = useState(false);
  const [vendendo, setVendendo] = useState(false);
  const [aviso, setAviso] = useState<string | null>(null);

  const estado = useEstadoDoTavix(agentId, conversa.id);
  const processando = estado.data?.status === 'processing';
  const orientacao = useOrientacao(agentId, conversa.id, processando);
  const alternativa = useAlternativaDoTavix(agentId, conversa.id);
  const dispensa = useDispensarOrientacao(agentId, conversa.id);
  const marcarInserida = useMarcarInserida(agentId, conversa.id);
  const pedirAlternativa = () => {
    setAviso(null);
    alternativa.mutate(undefined, {
      onError: (erro) =>
        setAviso(
          erro instanceof ApiError && erro.status === 429
            ? 'Limite de novas sugestões atingido. Aguarde alguns minutos.'
            : fraseDoServidor(erro, 'Não foi possível pedir outra sugestão agora.'),
        ),
    });
  };

  const naoDisponivel = estado.isError && estado.error instanceof ApiError && estado.error.status === 404;
  const o = orientacao.data;
  const situacao = situacaoDaAnalise(processando, o, estado.isError || orientacao.isError);
  const sugestao = o?.situacao === 'dispensada' ? null : (o?.sugestao?.texto ?? null);

  const inserir = (forcar = false) => {
    if (!o || !sugestao) return;
    if (textoDoComposer.trim() && !forcar) return setConfirmarSubstituir(true);
    setConfirmarSubstituir(false);
    aoInserir(sugestao);
    marcarInserida(o);
  };

  return {
    naoDisponivel,
    baixa,
    aberta,
    setAberta,
    confirmarSubstituir,
    setConfirmarSubstituir,
    avaliando,
    setAvaliando,
    vendendo,
    setVendendo,
    aviso,
    processando,
    orientacao,
    o,
    situacao,
    sugestao,
    inserir,
    pedirAlternativa,
    alternativa,
    dispensa,
  };
}
