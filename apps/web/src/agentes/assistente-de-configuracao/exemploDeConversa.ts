// The sample conversation of step 2: a fixed reply chosen by tone and length, never generated.
export type Tom = 'formal' | 'profissional' | 'casual' | 'descontraido';
export type Ritmo = 'dinamico' | 'natural' | 'detalhado';
export type NivelDeEmoji = 'nenhum' | 'discreto' | 'natural' | 'expressivo';
type Tamanho = 'curta' | 'media' | 'longa';

export const PERGUNTA_DO_EXEMPLO = 'Oi, quanto custa o plano de vocês?';

const RESPOSTAS: Record<Tom, Record<Tamanho, string>> = {
  formal: {
    curta: 'Prezado(a), os valores variam conforme o plano. Poderia informar o porte da sua operação?',
    media: 'Prezado(a), agradeço o contato. Os valores variam conforme o plano contratado e o número de usuários. Poderia informar o porte da sua operação para que eu apresente a opção adequada?',
    longa: 'Prezado(a), agradeço o contato. Nossos planos são estruturados por número de usuários e por recursos incluídos, de modo que o investimento depende da configuração escolhida. Para apresentar a alternativa mais adequada, poderia informar quantas pessoas utilizariam a plataforma e quais funcionalidades considera indispensáveis?',
  },
  profissional: {
    curta: 'Os valores dependem do plano. Quantas pessoas usariam a plataforma?',
    media: 'Os valores dependem do plano e do número de usuários. Me conta quantas pessoas usariam a plataforma? Assim te mostro a opção que faz mais sentido.',
    longa: 'Os valores dependem do plano e do número de usuários — cada faixa inclui um conjunto diferente de recursos. Para te indicar a opção certa em vez de mandar uma tabela inteira, me conta duas coisas: quantas pessoas usariam a plataforma e o que hoje mais atrapalha no atendimento de vocês?',
  },
  casual: {
    curta: 'Depende do plano! Quantas pessoas vão usar?',
    media: 'Depende do plano e de quantas pessoas vão usar. Me conta um pouco da sua operação que eu te mostro a opção mais certa pra vocês!',
    longa: 'Boa pergunta! Depende do plano e de quantas pessoas vão usar — cada faixa vem com um conjunto de recursos. Em vez de te mandar a tabela inteira, me conta rapidinho: quantas pessoas mexeriam na plataforma e o que hoje mais trava o atendimento de vocês? Aí eu já te mostro a opção certa.',
  },
  descontraido: {
    curta: 'Depende do plano! Me conta quantas pessoas vão usar?',
    media: 'Ótima pergunta! Depende do plano e de quantas pessoas vão usar. Me conta um pouquinho de como funciona o atendimento de vocês que eu já te mostro a melhor opção!',
    longa: 'Ótima pergunta! Vou ser sincero: depende do plano e de quantas pessoas vão usar, porque cada faixa vem com um pacote diferente. Mas não quero te empurrar uma tabela gigante — me conta rapidinho quantas pessoas mexeriam na plataforma e o que mais trava hoje no atendimento de vocês. Aí eu já chego com a opção que faz sentido!',
  },
};

const EMOJIS: Record<Tom, Record<Exclude<NivelDeEmoji, 'nenhum'>, string[]>> = {
  formal: { discreto: [], natural: [], expressivo: [] },
  profissional: { discreto: [], natural: ['😊'], expressivo: ['😊', '👍'] },
  casual: { discreto: ['😊'], natural: ['😊', '🙌'], expressivo: ['😄', '🙌', '✨'] },
  descontraido: { discreto: ['😄'], natural: ['😄', '🙌'], expressivo: ['😄', '🙌', '🚀'] },
};

const TAMANHO_DO_RITMO: Record<Ritmo, Tamanho> = { dinamico: 'curta', natural: 'media', detalhado: 'longa' };
const DESCRICAO_DO_TAMANHO: Record<Tamanho, string> = {
  curta: 'Respostas curtas, uma pergunta por vez',
  media: 'Respostas de duas a três frases',
  longa: 'Respostas longas, que explicam antes de perguntar',
};
const MANEIRA: Record<Tom, string> = {
  formal: 'trata o cliente por “senhor(a)” e mantém distância',
  profissional: 'fala de você, direto ao ponto, sem gírias',
  casual: 'fala de você, com naturalidade e leveza',
  descontraido: 'fala como um colega, com entusiasmo',
};
const FRASE_DO_EMOJI: Record<Exclude<NivelDeEmoji, 'nenhum'>, string> = {
  discreto: 'com um emoji ocasional',
  natural: 'com emojis quando cabem',
  expressivo: 'com emojis em quase toda resposta',
};

export function exemploDeConversa(tom: Tom, ritmo: Ritmo, emoji: NivelDeEmoji): { resposta: string; descricao: string } {
  const tamanho = TAMANHO_DO_RITMO[ritmo];
  const emojis = emoji === 'nenhum' ? [] : EMOJIS[tom][emoji];
  const resposta = [RESPOSTAS[tom][tamanho], ...emojis].join(' ');
  const fraseDoEmoji = emoji === 'nenhum' ? 'sem emojis' : emojis.length === 0 ? `sem emojis — o tom ${tom} não os comporta` : FRASE_DO_EMOJI[emoji];
  return { resposta, descricao: `${DESCRICAO_DO_TAMANHO[tamanho]}. O agente ${MANEIRA[tom]}, ${fraseDoEmoji}.` };
}
