// What each step kind is for and an example, shown from the card's "?" and atop its panel.
import { AJUDA_DESCONHECIDO, tipoDe } from '../fluxo';

export interface Ajuda {
  proposito: string;
  exemplo: string;
}

const ANTIGA = 'Esta etapa faz parte da primeira versão do editor e continua funcionando como foi montada.';
const TROCAR = 'Para mudar o que ela faz, troque-a por uma etapa equivalente da lista atual.';

const ajudas: Record<string, Ajuda> = {
  inicio_canal: { proposito: 'É o ponto de partida: o fluxo começa quando o cliente envia uma mensagem.', exemplo: 'O cliente manda “Oi” no WhatsApp e o atendimento automático começa.' },
  inicio_manual: { proposito: 'O fluxo começa quando uma pessoa da equipe o aciona numa conversa.', exemplo: 'Ao encerrar um atendimento, a equipe aciona a pesquisa de satisfação.' },
  dias_semana: { proposito: 'Separa o caminho conforme o dia da semana em que a conversa acontece.', exemplo: 'De segunda a sexta segue o atendimento; no fim de semana, avisa o horário.' },
  horarios: { proposito: 'Separa o caminho conforme a conversa chega dentro ou fora do horário de atendimento.', exemplo: 'Das 08:00 às 18:00 segue para o menu; fora disso, envia o aviso de horário.' },
  definir_condicao: { proposito: 'Compara uma informação guardada da conversa com um valor e separa o caminho.', exemplo: 'Se “interesse” é igual a “compra”, segue para o time comercial.' },
  multi_condicional: { proposito: 'Cria um caminho para cada resposta esperada e um para as demais.', exemplo: 'Regras “boleto”, “cartão” e “pix”, cada uma com a sua explicação.' },
  aguardar_intervalo: { proposito: 'Espera um tempo antes de seguir para a próxima etapa.', exemplo: 'Aguarda 10 minutos e então envia a pesquisa de satisfação.' },
  aguardar_ate: { proposito: 'Espera até uma data e hora antes de seguir.', exemplo: 'Aguarda até a véspera da consulta para enviar o lembrete.' },
  distribuir_fluxo: { proposito: 'Divide os clientes igualmente entre grupos, cada um com o seu caminho.', exemplo: 'Metade recebe uma oferta, a outra metade recebe outra.' },
  contato_ativo: { proposito: 'Verifica se o cliente respondeu dentro das últimas horas.', exemplo: 'Se respondeu nas últimas 24 horas, envia uma mensagem comum; se não, uma mensagem aprovada.' },
  cond_etiquetas: { proposito: 'Verifica se o cliente tem ou não tem certas etiquetas.', exemplo: 'Clientes com a etiqueta “vip” vão direto para a equipe.' },
  e_grupo: { proposito: 'Verifica se a conversa acontece num grupo do WhatsApp.', exemplo: 'Em grupos, o fluxo não envia o menu.' },
  primeira_conversa: { proposito: 'Verifica se é a primeira vez que o cliente fala com a empresa.', exemplo: 'Quem chega pela primeira vez recebe uma apresentação da empresa.' },
  cond_campo_contato: { proposito: 'Verifica um dado do cadastro do cliente.', exemplo: 'Se o campo “cidade” existe, pula a pergunta sobre a cidade.' },
  setor_conversa: { proposito: 'Verifica em qual setor a conversa está.', exemplo: 'Conversas do Financeiro recebem o aviso de boletos.' },
  canal_conversa: { proposito: 'Verifica por qual canal a conversa chegou.', exemplo: 'Pelo Instagram, envia o endereço do site.' },
  atendente_conversa: { proposito: 'Verifica quem da equipe está com a conversa.', exemplo: 'Se a conversa é da Ana, avisa a Ana.' },
  presenca_atendente: { proposito: 'Verifica se há alguém da equipe disponível agora.', exemplo: 'Sem ninguém disponível, avisa o cliente que a resposta virá em breve.' },
  mensagem_contem: { proposito: 'Verifica se a mensagem do cliente contém certas palavras.', exemplo: 'Com “preço” ou “valor”, envia a tabela de preços.' },
  valor: { proposito: 'Compara um valor calculado a partir das informações da conversa.', exemplo: 'Se o total do pedido passa de 500, oferece frete grátis.' },
  bot_paralelo: { proposito: 'Verifica se outro atendimento automático já está em andamento na conversa.', exemplo: 'Se outro fluxo está ativo, este não envia nada.' },
  enviar_mensagem: { proposito: 'Envia uma mensagem de texto ao cliente.', exemplo: '“Olá! Que bom falar com você.”' },
  criar_nota: { proposito: 'Escreve uma anotação interna na conversa, visível só para a equipe.', exemplo: '“Cliente pediu orçamento de 3 unidades.”' },
  transferir_setor: { proposito: 'Passa a conversa para um setor da empresa.', exemplo: 'Quem escolhe “Financeiro” vai para o setor Financeiro.' },
  editar_etiquetas: { proposito: 'Adiciona ou remove etiquetas do cliente.', exemplo: 'Adiciona “lead-qualificado” a quem quer comprar ainda esta semana.' },
  transferir_atendente: { proposito: 'Passa a conversa para uma pessoa da equipe.', exemplo: 'Clientes do atacado vão direto para o Carlos.' },
  transferir_ia: { proposito: 'Passa a conversa para um agente de inteligência artificial.', exemplo: 'Dúvidas sobre produtos vão para o agente de vendas.' },
  privar_liberar: { proposito: 'Restringe a conversa a quem a atende, ou a libera para toda a equipe.', exemplo: 'Assuntos de cobrança ficam restritos ao atendente.' },
  pedir_escolher: { proposito: 'Faz uma pergunta com opções prontas. Cada opção tem o seu próprio caminho.', exemplo: '“Com o que podemos ajudar?” com “Comprar”, “Suporte” e “Financeiro”.' },
  pedir_digitar: { proposito: 'Faz uma pergunta e guarda a resposta que o cliente escrever.', exemplo: '“Qual é o seu nome completo?”, guardado como “nome”.' },
  enviar_template: { proposito: 'Envia uma mensagem aprovada pelo WhatsApp, necessária para falar com quem não respondeu nas últimas 24 horas.', exemplo: 'A mensagem aprovada “retomada_orcamento” para retomar um orçamento parado.' },
  enviar_formulario: { proposito: 'Envia um formulário do WhatsApp para o cliente preencher.', exemplo: 'Um formulário de agendamento com data e horário.' },
  acionar_fluxo: { proposito: 'Inicia outro fluxo da empresa a partir deste ponto.', exemplo: 'Depois da venda, inicia o fluxo de pós-venda.' },
  status_esperando: { proposito: 'Muda a situação da conversa para esperando ou em atendimento.', exemplo: 'Depois de pedir um documento, a conversa fica esperando o cliente.' },
  pedir_avaliar: { proposito: 'Pede ao cliente uma nota para o atendimento.', exemplo: '“De 1 a 5, como foi o seu atendimento?”' },
  pedir_feedback: { proposito: 'Pede ao cliente um comentário por escrito.', exemplo: '“Conte o que podemos melhorar.”' },
  acao_campo_contato: { proposito: 'Grava um valor num dado do cadastro do cliente.', exemplo: 'Grava “origem” como “WhatsApp”.' },
  fluxo_espera: { proposito: 'Ativa ou desativa a mensagem automática de espera da conversa.', exemplo: 'Desativa a mensagem de espera durante uma pesquisa.' },
  notificar_atendente: { proposito: 'Avisa a pessoa da equipe que está com a conversa.', exemplo: '“O cliente enviou o comprovante.”' },
  visibilidade_conversa: { proposito: 'Mostra ou oculta a conversa na lista da equipe.', exemplo: 'Oculta as conversas que só receberam a pesquisa.' },
  finalizar_conversa: { proposito: 'Encerra a conversa. Depois desta etapa, nada mais acontece.', exemplo: 'Depois da despedida, a conversa é encerrada.' },
  bloco_notas: { proposito: 'Uma anotação sobre o próprio fluxo, para quem o monta. Não é enviada ao cliente.', exemplo: '“Revisar os preços em janeiro.”' },
  webhook: { proposito: 'Consulta ou avisa um sistema externo pelo endereço informado.', exemplo: 'Consulta o sistema de pedidos para saber a situação de uma entrega.' },
};

/** The help of a kind; kinds of the first editor version and unknown ones have their own. */
export function ajudaDe(tipo: string): Ajuda {
  const conhecida = Object.prototype.hasOwnProperty.call(ajudas, tipo) ? ajudas[tipo] : undefined;
  if (conhecida) return conhecida;
  if (tipoDe(tipo)) return { proposito: ANTIGA, exemplo: TROCAR };
  return { proposito: AJUDA_DESCONHECIDO[0], exemplo: AJUDA_DESCONHECIDO[1] };
}
