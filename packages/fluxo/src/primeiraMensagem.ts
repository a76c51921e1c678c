// The first message a guaranteed-mode agent sends, previewed with its self-introduction.
import { executarModoGarantido } from './interpretador.js';
import { contemPalavras, dobrar, normalizarResposta } from './texto.js';

const JA_SE_IDENTIFICA = [
  'assistente virtual',
  'assistente digital',
  'assistente automatico',
  'assistente de inteligencia artificial',
  'atendente virtual',
  'atendente digital',
  'atendente automatico',
  'atendimento automatico',
  'chatbot',
  'robo',
  'robozinho',
  'inteligencia artificial',
];

/** The text of the first send of a new conversation that says "Olá", or null. */
export function primeiraMensagemDoFluxo(fluxo: unknown, agora?: unknown): string | null {
  try {
    const { acoes } = executarModoGarantido({
      fluxo,
      mensagem: 'Olá',
      agora,
      contexto: {
        fusoHorario: 'America/Sao_Paulo',
        canal: 'whatsapp',
        primeiraConversa: true,
        chaveDeDistribuicao: 'previa',
        foraDoRoteiro: 'pessoa',
        classificador: () => null,
      },
    });
    const envio = acoes.find((acao) => acao.tipo === 'enviar');
    return envio && envio.tipo === 'enviar' ? envio.texto : null;
  } catch {
    return null;
  }
}

export function apresentacao(empresa: string | null | undefined, rotulo?: string | null): string {
  const daEmpresa = empresa?.trim() ? `da ${empresa.trim()}` : 'desta empresa';
  const nome = rotulo?.trim() ?? '';
  if (nome && dobrar(nome) !== 'assistente virtual') return `Sou ${nome}, assistente virtual ${daEmpresa}.`;
  return `Sou o assistente virtual ${daEmpresa}.`;
}

export const jaSeIdentifica = (mensagem: string): boolean =>
  JA_SE_IDENTIFICA.some((termo) => contemPalavras(normalizarResposta(mensagem), termo));

const SAUDACAO = /^\s*(ola|oi|bom dia|boa tarde|boa noite|seja bem-vind[oa]|bem-vind[oa])\b/;

/** Where the greeting sentence at the start of the message ends (after its mark), or -1. */
function fimDaSaudacao(mensagem: string): number {
  const marca = mensagem.slice(0, 60).search(/[.!?]/);
  if (marca < 0) return -1;
  const frase = mensagem.slice(0, marca).normalize('NFD').replace(/\p{M}+/gu, '').toLowerCase();
  const inicio = SAUDACAO.exec(frase);
  return inicio && frase.length - inicio[0].length <= 40 ? marca + 1 : -1;
}

export interface PreviaDaPrimeiraMensagem {
  texto: string;
  /** True when the flow's message already says it is automated and goes out as written. */
  enviadaComoEscrita: boolean;
}

export function previaDaPrimeiraMensagem(mensagem: string | null, introducao: string): PreviaDaPrimeiraMensagem {
  if (mensagem && jaSeIdentifica(mensagem)) return { texto: mensagem, enviadaComoEscrita: true };
  if (!mensagem) return { texto: `Olá! ${introducao}`, enviadaComoEscrita: false };
  const fim = fimDaSaudacao(mensagem);
  if (fim < 0) return { texto: `Olá! ${introducao}\n${mensagem}`, enviadaComoEscrita: false };
  const resto = mensagem.slice(fim).replace(/^[ \t]+/, '');
  const juncao = resto === '' || resto.startsWith('\n') ? '' : ' ';
  return { texto: `${mensagem.slice(0, fim).trim()} ${introducao}${juncao}${resto}`, enviadaComoEscrita: false };
}
