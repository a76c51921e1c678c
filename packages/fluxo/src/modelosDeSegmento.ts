// The twelve segment templates, one per segment: hours, welcome, a four-option menu and the sectors.

export interface OpcaoDoSegmento {
  rotulo: string;
  resposta?: string;
  coleta?: { pergunta: string; salvarEm: string };
  setor?: string;
}

export interface ModeloDeSegmento {
  segmento: string;
  nome: string;
  resumo: string;
  quandoUsar: string;
  horario?: { inicio: string; fim: string; texto: string };
  boasVindas: string;
  pergunta: string;
  opcoes: readonly OpcaoDoSegmento[];
  setorPrincipal: string;
  despedida?: string;
}

export const HORARIO_PADRAO = {
  inicio: '08:00',
  fim: '18:00',
  texto: 'de segunda-feira a sexta-feira, das 8 horas às 18 horas',
};
export const DESPEDIDA_PADRAO = 'Agradecemos o seu contato. Permanecemos à disposição sempre que precisar.';

const boasVindas = (negocio: string) =>
  `Olá. Seja bem-vindo ${negocio}. Este é o atendimento automático, e vou ajudar você a encontrar a informação que procura.`;
const PERGUNTA = 'Sobre qual assunto você deseja atendimento?';

export const modelosDeSegmento: readonly ModeloDeSegmento[] = [
  {
    segmento: 'academias',
    nome: 'Academia: planos, aula experimental e matrícula',
    resumo: 'Apresenta os planos e os horários, agenda a aula experimental e encaminha matrícula e financeiro.',
    quandoUsar: 'Para academias e estúdios que recebem pedidos de aula experimental e dúvidas sobre planos.',
    horario: { inicio: '06:00', fim: '22:00', texto: 'de segunda-feira a sábado, das 6 horas às 22 horas' },
    boasVindas: boasVindas('à nossa academia'),
    pergunta: PERGUNTA,
    opcoes: [
      { rotulo: 'Conhecer os planos', resposta: 'Temos planos mensal, trimestral e anual, todos com acesso à musculação e às aulas coletivas. Na recepção, apresentamos os valores e as condições de cada plano.' },
      {
        rotulo: 'Agendar aula experimental',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo e o melhor dia e período para a aula experimental.', salvarEm: 'aula_experimental' },
        setor: 'Recepção',
      },
      { rotulo: 'Horários das aulas', resposta: 'As aulas coletivas acontecem de segunda-feira a sábado, pela manhã e à noite. A grade completa fica disponível na recepção.' },
      {
        rotulo: 'Matrícula e financeiro',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo e o assunto da matrícula ou do pagamento.', salvarEm: 'assunto_financeiro' },
        setor: 'Financeiro',
      },
    ],
    setorPrincipal: 'Recepção',
    despedida: 'Agradecemos o seu contato. Esperamos ver você em breve na academia.',
  },
  {
    segmento: 'advocacia',
    nome: 'Advocacia: consultas, processos e honorários',
    resumo: 'Agenda consultas, recebe pedidos de andamento de processo e explica as áreas de atuação.',
    quandoUsar: 'Para escritórios de advocacia que recebem novos clientes e pedidos de andamento pelo WhatsApp.',
    boasVindas: boasVindas('ao nosso escritório'),
    pergunta: PERGUNTA,
    opcoes: [
      {
        rotulo: 'Agendar uma consulta',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo e, em poucas palavras, o assunto da consulta.', salvarEm: 'assunto_consulta' },
        setor: 'Atendimento',
      },
      {
        rotulo: 'Andamento de processo',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo e o número do processo.', salvarEm: 'numero_processo' },
        setor: 'Atendimento',
      },
      { rotulo: 'Áreas de atuação', resposta: 'Atuamos nas áreas cível, trabalhista, de família e empresarial. Em uma consulta, avaliamos o seu caso com atenção.' },
      {
        rotulo: 'Honorários e pagamentos',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo e a sua dúvida sobre honorários ou pagamentos.', salvarEm: 'assunto_financeiro' },
        setor: 'Financeiro',
      },
    ],
    setorPrincipal: 'Atendimento',
  },
  {
    segmento: 'clinicas',
    nome: 'Clínica: consultas, convênios e exames',
    resumo: 'Agenda consultas, informa convênios e preparo de exames e encaminha a entrega de resultados.',
    quandoUsar: 'Para clínicas e consultórios que recebem pedidos de agendamento e dúvidas sobre exames.',
    boasVindas: boasVindas('à nossa clínica'),
    pergunta: PERGUNTA,
    opcoes: [
      {
        rotulo: 'Agendar consulta',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo, a especialidade e o melhor dia para a consulta.', salvarEm: 'pedido_consulta' },
        setor: 'Agendamento',
      },
      { rotulo: 'Convênios aceitos', resposta: 'Atendemos os principais convênios e também consultas particulares. Confirme o seu plano com a recepção no agendamento.' },
      { rotulo: 'Preparo para exames', resposta: 'Cada exame tem o seu preparo. Ao agendar, enviamos as orientações por escrito, como jejum e horário de chegada.' },
      {
        rotulo: 'Resultados de exames',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo e a data em que fez o exame.', salvarEm: 'resultado_exame' },
        setor: 'Recepção',
      },
    ],
    setorPrincipal: 'Recepção',
  },
  {
    segmento: 'construcao',
    nome: 'Construtora: orçamentos, empreendimentos e assistência',
    resumo: 'Recebe pedidos de orçamento, apresenta os empreendimentos e encaminha a assistência técnica.',
    quandoUsar: 'Para construtoras e incorporadoras que atendem compradores e proprietários.',
    boasVindas: boasVindas('à nossa construtora'),
    pergunta: PERGUNTA,
    opcoes: [
      {
        rotulo: 'Solicitar orçamento de obra',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo, a cidade e o tipo de obra.', salvarEm: 'orcamento_obra' },
        setor: 'Comercial',
      },
      { rotulo: 'Empreendimentos à venda', resposta: 'Temos empreendimentos residenciais em lançamento e prontos para morar. A equipe comercial envia plantas, valores e condições.' },
      {
        rotulo: 'Assistência técnica',
        coleta: { pergunta: 'Informe, por favor, o empreendimento, a unidade e o problema encontrado.', salvarEm: 'assistencia_tecnica' },
        setor: 'Assistência técnica',
      },
      { rotulo: 'Trabalhe conosco', resposta: 'Para trabalhar conosco, envie o seu currículo pelo site da empresa, na área Trabalhe conosco.' },
    ],
    setorPrincipal: 'Comercial',
  },
  {
    segmento: 'contabilidade',
    nome: 'Contabilidade: abertura, impostos e folha',
    resumo: 'Atende quem quer abrir uma empresa e encaminha guias, impostos e folha de pagamento.',
    quandoUsar: 'Para escritórios de contabilidade que atendem clientes e novos empreendedores.',
    boasVindas: boasVindas('ao nosso escritório de contabilidade'),
    pergunta: PERGUNTA,
    opcoes: [
      {
        rotulo: 'Abrir uma empresa',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo e a atividade da empresa que deseja abrir.', salvarEm: 'abertura_empresa' },
        setor: 'Comercial',
      },
      {
        rotulo: 'Guias e impostos',
        coleta: { pergunta: 'Informe, por favor, o nome da sua empresa e a guia ou o imposto em questão.', salvarEm: 'assunto_fiscal' },
        setor: 'Fiscal',
      },
      {
        rotulo: 'Folha de pagamento',
        coleta: { pergunta: 'Informe, por favor, o nome da sua empresa e a sua dúvida sobre a folha de pagamento.', salvarEm: 'assunto_folha' },
        setor: 'Departamento pessoal',
      },
      { rotulo: 'Documentos necessários', resposta: 'Para começar, precisamos do contrato social, do cartão do CNPJ e dos documentos dos sócios. A equipe confirma a lista conforme o serviço.' },
    ],
    setorPrincipal: 'Atendimento',
  },
  {
    segmento: 'imobiliarias',
    nome: 'Imobiliária: compra, locação e captação',
    resumo: 'Separa quem quer comprar, alugar ou anunciar um imóvel e explica os documentos de locação.',
    quandoUsar: 'Para imobiliárias e corretores que recebem interessados em comprar, alugar e anunciar.',
    boasVindas: boasVindas('à nossa imobiliária'),
    pergunta: PERGUNTA,
    opcoes: [
      {
        rotulo: 'Comprar um imóvel',
        coleta: { pergunta: 'Informe, por favor, o bairro, o tipo de imóvel e a faixa de valor que procura.', salvarEm: 'interesse_compra' },
        setor: 'Vendas',
      },
      {
        rotulo: 'Alugar um imóvel',
        coleta: { pergunta: 'Informe, por favor, o bairro, o tipo de imóvel e o valor de aluguel que procura.', salvarEm: 'interesse_locacao' },
        setor: 'Locação',
      },
      {
        rotulo: 'Anunciar o meu imóvel',
        coleta: { pergunta: 'Informe, por favor, o endereço do imóvel e se deseja vender ou alugar.', salvarEm: 'captacao_imovel' },
        setor: 'Captação',
      },
      { rotulo: 'Documentos para locação', resposta: 'Para alugar, pedimos documento com foto, comprovante de renda e comprovante de residência, além da garantia escolhida.' },
    ],
    setorPrincipal: 'Atendimento',
  },
  {
    segmento: 'metalurgia',
    nome: 'Metalurgia: cotações, pedidos e qualidade',
    resumo: 'Recebe pedidos de cotação, acompanha pedidos e encaminha questões de qualidade e de fornecedores.',
    quandoUsar: 'Para metalúrgicas e indústrias que atendem compradores e fornecedores.',
    boasVindas: boasVindas('à nossa empresa'),
    pergunta: PERGUNTA,
    opcoes: [
      {
        rotulo: 'Solicitar cotação',
        coleta: { pergunta: 'Informe, por favor, o nome da empresa, o material e a quantidade desejada.', salvarEm: 'pedido_cotacao' },
        setor: 'Comercial',
      },
      {
        rotulo: 'Acompanhar pedido',
        coleta: { pergunta: 'Informe, por favor, o número do pedido ou da nota fiscal.', salvarEm: 'numero_pedido' },
        setor: 'Logística',
      },
      {
        rotulo: 'Qualidade e certificados',
        coleta: { pergunta: 'Informe, por favor, o número do pedido e o certificado ou a ocorrência de qualidade.', salvarEm: 'assunto_qualidade' },
        setor: 'Qualidade',
      },
      { rotulo: 'Cadastro de fornecedor', resposta: 'Para se cadastrar como fornecedor, envie a apresentação da empresa e o cartão do CNPJ para o setor de compras.' },
    ],
    setorPrincipal: 'Comercial',
  },
  {
    segmento: 'odontologia',
    nome: 'Odontologia: avaliação, urgência e tratamentos',
    resumo: 'Agenda avaliações, dá prioridade a quem está com dor e apresenta os tratamentos.',
    quandoUsar: 'Para clínicas odontológicas e consultórios de dentista.',
    boasVindas: boasVindas('à nossa clínica odontológica'),
    pergunta: PERGUNTA,
    opcoes: [
      {
        rotulo: 'Agendar avaliação',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo e o melhor dia e período para a avaliação.', salvarEm: 'pedido_avaliacao' },
        setor: 'Agendamento',
      },
      {
        rotulo: 'Estou com dor',
        coleta: { pergunta: 'Informe, por favor, o seu nome completo e há quanto tempo sente dor.', salvarEm: 'urgencia' },
        setor: 'Recepção',
      },
      { rotulo: 'Tratamentos oferecidos', resposta: 'Oferecemos limpeza, clareamento, restaurações, tratamento de canal, ortodontia e implantes.' },
      { rotulo: 'Formas de pagamento', resposta: 'Aceitamos cartões de débito e de crédito, Pix e parcelamento conforme o tratamento.' },
    ],
    setorPrincipal: 'Recepção',
  },
  {
    segmento: 'restaurantes',
    nome: 'Restaurante: cardápio, pedidos e reservas',
    resumo: 'Mostra o cardápio, recebe pedidos e reservas e informa horário e endereço.',
    quandoUsar: 'Para restaurantes, lanchonetes e serviços de entrega.',
    horario: { inicio: '11:00', fim: '23:00', texto: 'todos os dias, das 11 horas às 23 horas' },
    boasVindas: boasVindas('ao nosso restaurante'),
    pergunta: PERGUNTA,
    opcoes: [
      { rotulo: 'Ver o cardápio', resposta: 'O nosso cardápio tem pratos do dia, massas, grelhados e sobremesas. Peça a versão completa, com os preços, à equipe.' },
      {
        rotulo: 'Fazer um pedido',
        coleta: { pergunta: 'Informe, por favor, o seu pedido e o endereço de entrega.', salvarEm: 'pedido' },
        setor: 'Pedidos',
      },
      {
        rotulo: 'Reservar uma mesa',
        coleta: { pergunta: 'Informe, por favor, o seu nome, o dia, o horário e o número de pessoas.', salvarEm: 'reserva' },
        setor: 'Reservas',
      },
      { rotulo: 'Horário e endereço', resposta: 'Funcionamos todos os dias, das 11 horas às 23 horas. O endereço está no nosso perfil do WhatsApp.' },
    ],
    setorPrincipal: 'Atendimento',
  },
  {
    segmento: 'transporte',
    nome: 'Transportadora: fretes, rastreio e ocorrências',
    resumo: 'Recebe cotações de frete, rastreia cargas e registra ocorrências de entrega.',
    quandoUsar: 'Para transportadoras e empresas de logística.',
    boasVindas: boasVindas('à nossa transportadora'),
    pergunta: PERGUNTA,
    opcoes: [
      {
        rotulo: 'Cotar um frete',
        coleta: { pergunta: 'Informe, por favor, a origem, o destino, o peso e as medidas da carga.', salvarEm: 'cotacao_frete' },
        setor: 'Comercial',
      },
      {
        rotulo: 'Rastrear uma carga',
        coleta: { pergunta: 'Informe, por favor, o número da nota fiscal ou do conhecimento de transporte.', salvarEm: 'rastreio' },
        setor: 'Operações',
      },
      {
        rotulo: 'Registrar ocorrência',
        coleta: { pergunta: 'Informe, por favor, o número da nota fiscal e o que aconteceu com a entrega.', salvarEm: 'ocorrencia' },
        setor: 'Operações',
      },
      { rotulo: 'Regiões atendidas', resposta: 'Atendemos as regiões Sul e Sudeste, com coletas diárias nas capitais e nas principais cidades do interior.' },
    ],
    setorPrincipal: 'Atendimento',
  },
  {
    segmento: 'varejo',
    nome: 'Varejo: produtos, pedidos e trocas',
    resumo: 'Ajuda a encontrar produtos, acompanha pedidos e explica trocas, devoluções e pagamentos.',
    quandoUsar: 'Para lojas físicas e virtuais que vendem pelo WhatsApp.',
    boasVindas: boasVindas('à nossa loja'),
    pergunta: PERGUNTA,
    opcoes: [
      {
        rotulo: 'Procurar um produto',
        coleta: { pergunta: 'Informe, por favor, o produto que procura, com o tamanho, a cor ou o modelo.', salvarEm: 'produto_procurado' },
        setor: 'Vendas',
      },
      {
        rotulo: 'Acompanhar meu pedido',
        coleta: { pergunta: 'Informe, por favor, o número do seu pedido.', salvarEm: 'numero_pedido' },
        setor: 'Atendimento',
      },
      { rotulo: 'Trocas e devoluções', resposta: 'Você pode trocar ou devolver um produto em até 7 dias após o recebimento, com a etiqueta e a nota fiscal.' },
      { rotulo: 'Formas de pagamento', resposta: 'Aceitamos Pix, boleto e cartões de débito e de crédito, com parcelamento nas compras acima do valor mínimo.' },
    ],
    setorPrincipal: 'Atendimento',
  },
  {
    segmento: 'educacao',
    nome: 'Educação: cursos, matrículas e secretaria',
    resumo: 'Apresenta os cursos, recebe matrículas e encaminha documentos e mensalidades.',
    quandoUsar: 'Para escolas, cursos livres, faculdades e autoescolas.',
    boasVindas: boasVindas('à nossa instituição de ensino'),
    pergunta: PERGUNTA,
    opcoes: [
      { rotulo: 'Cursos oferecidos', resposta: 'Temos cursos regulares e de curta duração, com turmas pela manhã, à tarde e à noite.' },
      {
        rotulo: 'Fazer matrícula',
        coleta: { pergunta: 'Informe, por favor, o nome completo do aluno e o curso desejado.', salvarEm: 'matricula' },
        setor: 'Matrículas',
      },
      {
        rotulo: 'Secretaria e documentos',
        coleta: { pergunta: 'Informe, por favor, o nome completo do aluno e o documento de que precisa.', salvarEm: 'pedido_documento' },
        setor: 'Secretaria',
      },
      {
        rotulo: 'Mensalidades',
        coleta: { pergunta: 'Informe, por favor, o nome completo do aluno e a sua dúvida sobre a mensalidade.', salvarEm: 'assunto_financeiro' },
        setor: 'Financeiro',
      },
    ],
    setorPrincipal: 'Secretaria',
  },
];
