// The eight general ready-made templates. Their links are plain: applying a template attaches the
// links leaving a question or a decision to its outputs in order.
import type { EtapaDoModelo, Modelo } from './tiposDosModelos.js';

const e = (tipo: string, coluna: number, linha: number, dados: Record<string, unknown> = {}): EtapaDoModelo => ({
  tipo,
  coluna,
  linha,
  dados,
});
const ligar = (...pares: [number, number][]) => pares.map(([de, para]) => ({ de, para }));
const inicio = (coluna: number, linha: number) => e('inicio_canal', coluna, linha, { canais: ['whatsapp'] });
const setor = (coluna: number, linha: number, nome: string) => e('transferir_setor', coluna, linha, { setor: nome });
const mensagem = (coluna: number, linha: number, texto: string) => e('enviar_mensagem', coluna, linha, { mensagem: texto });

export const modelosGerais: readonly Modelo[] = [
  {
    id: 'boas-vindas-menu',
    nome: 'Boas-vindas com menu',
    resumo: 'Cumprimenta o cliente e oferece um menu que leva cada assunto ao setor certo.',
    quandoUsar: 'Quando a empresa atende assuntos diferentes e quer que cada conversa chegue ao setor responsável.',
    etapas: [
      inicio(0, 1),
      mensagem(1, 1, 'Olá! 👋 Que bom falar com você.\nSou o atendimento automático e vou te direcionar em poucos segundos.'),
      e('pedir_escolher', 2, 1, {
        pergunta: 'Com o que podemos ajudar hoje?',
        opcoes: ['Quero comprar', 'Já sou cliente', 'Financeiro', 'Outro assunto'],
      }),
      setor(3, 0, 'Comercial'),
      setor(3, 1, 'Suporte'),
      setor(3, 2, 'Financeiro'),
      e('transferir_ia', 3, 3, { agente: '' }),
    ],
    ligacoes: ligar([0, 1], [1, 2], [2, 3], [2, 4], [2, 5], [2, 6]),
  },
  {
    id: 'fora-do-horario',
    nome: 'Fora do horário',
    resumo: 'Dentro do horário, encaminha ao atendimento; fora dele, avisa o cliente e deixa uma anotação para a equipe.',
    quandoUsar: 'Quando a equipe não atende o tempo todo e o cliente precisa saber quando terá resposta.',
    etapas: [
      inicio(0, 1),
      e('horarios', 1, 1, { inicio: '08:00', fim: '18:00' }),
      mensagem(2, 0, 'Olá! Recebemos a sua mensagem, e uma pessoa da nossa equipe já vai atender você.'),
      setor(3, 0, 'Atendimento'),
      mensagem(
        2,
        2,
        'Olá! No momento estamos fora do horário de atendimento, que é de segunda-feira a sexta-feira, das 8 horas às 18 horas. A sua mensagem ficou registrada e será respondida assim que o atendimento for retomado.',
      ),
      e('criar_nota', 3, 2, { nota: 'O cliente entrou em contato fora do horário de atendimento. Retornar a conversa no próximo expediente.' }),
      e('finalizar_conversa', 4, 2),
    ],
    ligacoes: ligar([0, 1], [1, 2], [1, 4], [2, 3], [4, 5], [5, 6]),
  },
  {
    id: 'qualificacao-lead',
    nome: 'Qualificação de lead',
    resumo: 'Pergunta nome, e-mail e prazo de compra, marca o cliente e leva quem tem pressa ao comercial.',
    quandoUsar: 'Quando chegam muitos contatos de anúncios e a equipe comercial precisa priorizar quem está pronto para comprar.',
    etapas: [
      inicio(0, 1),
      mensagem(1, 1, 'Olá! Que bom ter você por aqui. Vou fazer algumas perguntas rápidas para entender como podemos ajudar.'),
      e('pedir_digitar', 2, 1, { pergunta: 'Qual é o seu nome?', salvarEm: 'nome' }),
      e('pedir_digitar', 3, 1, { pergunta: 'Qual é o seu e-mail?', salvarEm: 'email' }),
      e('pedir_escolher', 4, 1, {
        pergunta: 'Quando você pretende comprar?',
        opcoes: ['Ainda esta semana', 'Neste mês', 'Estou só pesquisando'],
      }),
      e('editar_etiquetas', 5, 0, { acao: 'adicionar', etiquetas: ['lead-qualificado'] }),
      setor(6, 0, 'Comercial'),
      e('editar_etiquetas', 5, 2, { acao: 'adicionar', etiquetas: ['lead-frio'] }),
      e('transferir_ia', 6, 2, { agente: '' }),
    ],
    ligacoes: ligar([0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [4, 5], [4, 7], [5, 6], [7, 8]),
  },
  {
    id: 'duvidas-frequentes',
    nome: 'Dúvidas frequentes',
    resumo: 'Responde às perguntas sobre preço e horário de funcionamento e chama a equipe quando a dúvida é outra.',
    quandoUsar: 'Quando a maior parte das mensagens repete as mesmas perguntas sobre preço e horário.',
    etapas: [
      inicio(0, 1),
      e('mensagem_contem', 1, 1, { palavras: ['preço', 'preco', 'valor', 'quanto custa', 'orçamento'], modo: 'qualquer' }),
      mensagem(2, 0, 'Os preços variam conforme o produto ou o serviço. Conte o que você procura, e enviamos os valores atualizados.'),
      e('mensagem_contem', 2, 2, { palavras: ['horário', 'horario', 'aberto', 'funciona', 'funcionamento'], modo: 'qualquer' }),
      mensagem(3, 2, 'Atendemos de segunda-feira a sexta-feira, das 8 horas às 18 horas, e aos sábados, das 8 horas às 12 horas.'),
      e('pedir_escolher', 4, 1, { pergunta: 'Isso resolveu?', opcoes: ['Sim, obrigado', 'Quero falar com alguém'] }),
      e('finalizar_conversa', 5, 0),
      setor(5, 2, 'Atendimento'),
    ],
    ligacoes: ligar([0, 1], [1, 2], [1, 3], [3, 4], [3, 7], [2, 5], [4, 5], [5, 6], [5, 7]),
  },
  {
    id: 'agendamento',
    nome: 'Agendamento de horário',
    resumo: 'Pergunta o dia, o período e o nome do cliente e passa o pedido à equipe de agendamento.',
    quandoUsar: 'Quando o cliente marca horários (consultas, aulas, visitas) e a equipe confirma a agenda.',
    etapas: [
      inicio(0, 1),
      e('pedir_escolher', 1, 1, { pergunta: 'Para qual dia você deseja agendar?', opcoes: ['Segunda a sexta-feira', 'Sábado'] }),
      e('pedir_escolher', 2, 1, { pergunta: 'Qual período é melhor para você?', opcoes: ['Manhã', 'Tarde', 'Noite'] }),
      e('pedir_digitar', 3, 1, { pergunta: 'Qual é o seu nome completo?', salvarEm: 'nome' }),
      e('criar_nota', 4, 1, { nota: 'Pedido de agendamento recebido pelo fluxo. Confira o dia, o período e o nome informados pelo cliente.' }),
      mensagem(5, 1, 'Obrigado! Recebemos o seu pedido de agendamento. Uma pessoa da equipe vai confirmar o horário com você em instantes.'),
      setor(6, 1, 'Agendamento'),
    ],
    ligacoes: ligar([0, 1], [1, 2], [1, 2], [2, 3], [2, 3], [2, 3], [3, 4], [4, 5], [5, 6]),
  },
  {
    id: 'status-pedido',
    nome: 'Status do pedido',
    resumo: 'Pede o número do pedido, consulta o sistema da empresa e oferece falar com o suporte.',
    quandoUsar: 'Quando os clientes perguntam com frequência onde está o pedido deles.',
    etapas: [
      inicio(0, 1),
      e('pedir_digitar', 1, 1, { pergunta: 'Informe, por favor, o número do seu pedido.', salvarEm: 'pedido' }),
      e('webhook', 2, 1, { metodo: 'GET', url: '' }),
      mensagem(3, 1, 'Estamos consultando o seu pedido. Em instantes você recebe a situação atualizada.'),
      e('pedir_escolher', 4, 1, { pergunta: 'Posso ajudar em mais alguma coisa?', opcoes: ['Não, obrigado', 'Falar com o suporte'] }),
      e('finalizar_conversa', 5, 0),
      setor(5, 2, 'Suporte'),
    ],
    ligacoes: ligar([0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [4, 6]),
  },
  {
    id: 'pesquisa-satisfacao',
    nome: 'Pesquisa de satisfação',
    resumo: 'Depois do atendimento, pede uma nota e um comentário e marca o cliente que respondeu.',
    quandoUsar: 'Quando a equipe quer medir a satisfação dos clientes ao fim de cada atendimento.',
    etapas: [
      e('inicio_manual', 0, 1, { titulo: 'Encerrou o atendimento', naoListado: false }),
      e('aguardar_intervalo', 1, 1, { quantidade: 10, unidade: 'minutos' }),
      e('pedir_avaliar', 2, 1, { mensagem: 'Como você avalia o nosso atendimento, em uma nota de 1 a 5?' }),
      e('pedir_feedback', 3, 1, { pergunta: 'Conte para nós, em poucas palavras, o que podemos melhorar.' }),
      e('editar_etiquetas', 4, 1, { acao: 'adicionar', etiquetas: ['csat-respondido'] }),
      mensagem(5, 1, 'Obrigado pela sua avaliação! Ela nos ajuda a atender cada vez melhor.'),
      e('finalizar_conversa', 6, 1),
    ],
    ligacoes: ligar([0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [5, 6]),
  },
  {
    id: 'retomar-conversa',
    nome: 'Retomar conversa parada',
    resumo: 'Depois de um dia sem resposta, retoma a conversa com uma mensagem ou com uma mensagem aprovada.',
    quandoUsar: 'Quando orçamentos e propostas ficam sem resposta e a equipe quer retomar o contato.',
    etapas: [
      e('inicio_manual', 0, 1, { titulo: 'Conversa sem resposta', naoListado: false }),
      e('aguardar_intervalo', 1, 1, { quantidade: 24, unidade: 'horas' }),
      e('contato_ativo', 2, 1, { janelaHoras: 24 }),
      mensagem(3, 0, 'Olá! Passando para saber se ainda podemos ajudar. É só responder esta mensagem.'),
      e('enviar_template', 3, 2, { template: 'retomada_orcamento', templateNome: 'retomada_orcamento' }),
      e('aguardar_intervalo', 4, 2, { quantidade: 2, unidade: 'dias' }),
      e('criar_nota', 5, 2, { nota: 'O cliente não respondeu à retomada da conversa. Avalie um novo contato.' }),
      e('finalizar_conversa', 6, 1),
    ],
    ligacoes: ligar([0, 1], [1, 2], [2, 3], [2, 4], [3, 7], [4, 5], [5, 6], [6, 7]),
  },
];
