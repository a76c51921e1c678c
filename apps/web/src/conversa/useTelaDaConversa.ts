// The open conversation's state: its messages, dialogs, search, quote and the header's actions.
import { useEffect, useLayoutEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { ApiError, fraseDoServidor } from '../api/erros';
import { useEstadoDaSessao } from '../aplicacao/contexto';
import type { Conversa, Mensagem } from '../conversas/api';
import { useArmazemDeConversas, useFilasLigadas, useMensagens } from '../conversas/useConversas';
import { mostrarToast } from '../ui/toasts';
import { useAssumir } from './api';
import type { AcaoDoCabecalho } from './Cabecalho';
import { useClipesNoHistorico } from './complementos';
import { useEnvios } from './envio';
import { chaveLocal, locais, type Citacao } from './locais';
import { useJanelaDeAtendimento } from './useJanelaDeAtendimento';
import { usePaginaAtiva } from './usePaginaAtiva';

const DESTAQUE_MS = 2_200;

export function useTelaDaConversa(c: Conversa) {
  const { user, company } = useEstadoDaSessao();
  const armazem = useArmazemDeConversas();
  const navegar = useNavigate();
  const filasLigadas = useFilasLigadas();
  const envios = useEnvios();
  const assuncao = useAssumir();
  const { data: janela } = useMensagens(c.id);
  const [carregandoAnteriores, setCarregandoAnteriores] = useState(false);
  const [dialogo, setDialogo] = useState<'modelo' | 'transferencia' | null>(null);
  const [buscando, setBuscando] = useState(false);
  const [avisoDaBusca, setAvisoDaBusca] = useState<string | null>(null);
  const [destaque, setDestaque] = useState<string | null>(null);
  const [citacao, setCitacao] = useState<Citacao | null>(null);
  const [sugestao, setSugestao] = useState<{ conversationId: string; texto: string } | null>(null);
  const ativa = usePaginaAtiva();
  const janela24h = useJanelaDeAtendimento(c, janela, armazem);
  const clipes = useClipesNoHistorico(c.id);
  const pessoa = user?.id ?? '';
  const somenteLeitura = c.acesso.nivel === 'consultar';
  // Before the first paint: another person's reactions, deletions and quotes never show.
  useLayoutEffect(() => locais.paraPessoa(pessoa || null), [pessoa]);

  // Read marks go to the customer: only while someone can be reading, and again when that resumes.
  const naoLidas = c.unreadCount > 0;
  useEffect(() => {
    if (!ativa || !pessoa) return;
    armazem.esquecerNaoLida(c.id);
    if (naoLidas) void armazem.marcarLida(c.id);
  }, [ativa, naoLidas, armazem, c.id, pessoa]);

  useEffect(() => {
    if (!destaque) return;
    const t = setTimeout(() => setDestaque(null), DESTAQUE_MS);
    return () => clearTimeout(t);
  }, [destaque]);

  const carregarAnteriores = () => {
    setCarregandoAnteriores(true);
    void armazem.carregarAnteriores(c.id).finally(() => setCarregandoAnteriores(false));
  };

  async function irPara(messageId: string) {
    setAvisoDaBusca(null);
    if (await armazem.carregarAteMensagem(c.id, messageId)) setDestaque(messageId);
    else setAvisoDaBusca('Mensagem não encontrada. Ela pode ter sido removida.');
  }

  async function alterarEstado(acao: 'concluir' | 'reabrir') {
    const concluir = acao === 'concluir';
    try {
      await (concluir ? armazem.concluir(c.id) : armazem.reabrir(c.id));
      mostrarToast({ tom: 'sucesso', titulo: concluir ? 'Atendimento concluído.' : 'Atendimento reaberto.' });
    } catch (e) {
      mostrarToast({ tom: 'erro', titulo: fraseDoServidor(e, concluir ? 'Não foi possível concluir.' : 'Não foi possível reabrir.') });
    }
  }

  const assumir = () =>
    assuncao.mutate(c.id, {
      onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Atendimento assumido.', texto: 'A conversa agora é sua; a fila foi avisada.' }),
      onError: (e) =>
        mostrarToast({ tom: 'erro', titulo: e instanceof ApiError && e.status === 409 ? 'Outra pessoa assumiu antes.' : fraseDoServidor(e, 'Não foi possível assumir agora.') }),
    });

  function agir(acao: AcaoDoCabecalho) {
    if (acao === 'assumir') assumir();
    else if (acao === 'transferir') setDialogo('transferencia');
    else if (acao === 'concluir' || acao === 'reabrir') void alterarEstado(acao);
    else if (acao === 'buscar') setBuscando((b) => !b);
    else if (acao === 'fixar') armazem.fixar(c.id, !c.pinned);
    else {
      armazem.marcarNaoLida(c);
      void navegar('/onboarding/app/inbox');
    }
  }

  function agirNaMensagem(m: Mensagem, acao: string) {
    const chave = chaveLocal(m);
    if (acao.startsWith('reacao:')) locais.reagir(chave, acao.slice('reacao:'.length));
    else if (acao === 'responder') setCitacao({ autor: m.sender === 'customer' ? c.contact.name : 'Você', conteudo: m.content });
    else if (acao === 'apagar-mim') locais.mudar(chave, { apagada: 'mim' });
    else if (acao === 'apagar-todos') locais.mudar(chave, { apagada: 'todos' });
  }

  return {
    nomeDaEmpresa: company?.name ?? 'Empresa',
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
    assumindo: assuncao.isPending,
    janela24h,
    clipes,
    somenteLeitura,
    pessoa,
    agir,
    agirNaMensagem,
  };
}
