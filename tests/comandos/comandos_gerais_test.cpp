#include <gtest/gtest.h>

#include "base/base64.hpp"
#include "comandos/gerais/comandos.hpp"
#include "configuracao.hpp"
#include "fakes/portas_gerais_falsas.hpp"
#include "fakes/respostas.hpp"

namespace vorlane {
namespace {

using teste::Respostas;

Args args(std::map<std::string, std::string, std::less<>> valores) { return Args(std::move(valores)); }

// Doubling keeps the 70 MB fixtures quick to build in sanitizer builds.
std::string repetir(std::string_view pedaco, std::size_t vezes) {
  if (vezes == 0) return {};
  std::string s(pedaco);
  s.reserve(pedaco.size() * vezes);
  while (s.size() * 2 <= pedaco.size() * vezes) s += s;
  s.append(s, 0, pedaco.size() * vezes - s.size());
  return s;
}

// notificar

struct Notificar : ::testing::Test {
  teste::NotificacoesFalsas notificacoes;
  std::string chamar(std::string titulo, std::string corpo) {
    Respostas r;
    notificar(args({{"titulo", std::move(titulo)}, {"corpo", std::move(corpo)}}), notificacoes, r.responder());
    return r.texto();
  }
};

TEST_F(Notificar, MedeOsBytesRecebidosAntesDeLimpar) {
  EXPECT_EQ(chamar(std::string(960, 'a'), std::string(4000, 'b')), "null");
  EXPECT_EQ(chamar(std::string(961, ' '), "x"), "recusa: notificação grande demais");
  EXPECT_EQ(chamar("t", std::string(4001, ' ')), "recusa: notificação grande demais");
  EXPECT_EQ(chamar(repetir("ç", 481), ""), "recusa: notificação grande demais");  // 481 characters, 962 bytes
  ASSERT_EQ(notificacoes.mostradas.size(), 1u);
  EXPECT_EQ(notificacoes.mostradas[0].first, std::string(120, 'a'));
  EXPECT_EQ(notificacoes.mostradas[0].second, std::string(500, 'b'));
}

TEST_F(Notificar, TituloVazioDepoisDaLimpezaERecusado) {
  EXPECT_EQ(chamar(" \t\n ", "corpo"), "recusa: notificação sem título");
  EXPECT_TRUE(notificacoes.mostradas.empty());
}

TEST_F(Notificar, MostraTituloECorpoLimposECorpoVazioPassa) {
  EXPECT_EQ(chamar("a\tb\n c", " \t\n "), "null");
  EXPECT_EQ(chamar("Nova mensagem", "linha 1  \n\n  linha 2"), "null");
  ASSERT_EQ(notificacoes.mostradas.size(), 2u);
  EXPECT_EQ(notificacoes.mostradas[0], std::make_pair(std::string("a b c"), std::string("")));
  EXPECT_EQ(notificacoes.mostradas[1].second, "linha 1 \n\n linha 2");
}

TEST_F(Notificar, ServicoQueRecusaViraRecusa) {
  notificacoes.aceita = false;
  EXPECT_EQ(chamar("titulo", "corpo"), "recusa: não foi possível notificar");
}

// copiar_texto

TEST(CopiarTexto, LimiteNulEFalhaDaAreaDeTransferencia) {
  struct Caso {
    std::string texto;
    bool aceita;
    std::string esperado;
  };
  const Caso casos[] = {
      {std::string(1'048'576, 'x'), true, "null"},
      {std::string(1'048'577, 'x'), true, "recusa: texto grande demais para copiar"},
      {std::string("a\0b", 3), true, "recusa: texto inválido"},
      {"", true, "null"},
      {"olá <mundo> & tchau", true, "null"},
      {"texto", false, "recusa: não foi possível copiar"},
  };
  for (const auto& c : casos) {
    teste::AreaDeTransferenciaFalsa area;
    area.aceita = c.aceita;
    auto resposta = copiar_texto(args({{"texto", c.texto}}), area);
    EXPECT_EQ(teste::texto(resposta), c.esperado) << c.texto.size() << " bytes";
    bool copiou = c.esperado == "null";
    EXPECT_EQ(area.conteudo, copiou ? std::optional(c.texto) : std::nullopt);
  }
}

// salvar_arquivo

struct SalvarArquivo : ::testing::Test {
  teste::DialogoDeSalvarFalso dialogo;
  teste::GravadorFalso gravador;
  Respostas respostas;
  void chamar(std::string nome, std::string base64) {
    salvar_arquivo(args({{"nome", std::move(nome)}, {"conteudoBase64", std::move(base64)}}), dialogo, gravador,
                   respostas.responder());
  }
};

TEST_F(SalvarArquivo, NadaEGravadoAntesDeODialogoDevolverUmCaminho) {
  chamar("C:\\temp\\relatorio:final?.pdf", base64_codificar("conteúdo"));
  ASSERT_EQ(dialogo.sugeridos, std::vector<std::string>{"relatorio_final_.pdf"});
  EXPECT_TRUE(respostas.recebidas.empty());
  EXPECT_TRUE(gravador.gravados.empty());

  dialogo.fechar(std::filesystem::path("/home/ana/relatorio_final_.pdf"));
  EXPECT_EQ(respostas.texto(), "true");
  ASSERT_EQ(gravador.gravados.size(), 1u);
  EXPECT_EQ(gravador.gravados[0].first, "/home/ana/relatorio_final_.pdf");
  std::string gravado(gravador.gravados[0].second.begin(), gravador.gravados[0].second.end());
  EXPECT_EQ(gravado, "conteúdo");
}

TEST_F(SalvarArquivo, CancelarDaFalseENaoGrava) {
  chamar("a.txt", "");
  dialogo.fechar(Cancelado{});
  EXPECT_EQ(respostas.texto(), "false");
  EXPECT_TRUE(gravador.gravados.empty());
}

TEST_F(SalvarArquivo, DestinoSemCaminhoLocalERecusado) {
  chamar("a.txt", "QQ==");
  dialogo.fechar(DestinoNaoLocal{});
  EXPECT_EQ(respostas.texto(), "recusa: destino inválido");
  EXPECT_TRUE(gravador.gravados.empty());
}

TEST_F(SalvarArquivo, FalhaAoGravarViraRecusa) {
  gravador.aceita = false;
  chamar("a.txt", "QQ==");
  dialogo.fechar(std::filesystem::path("/tmp/a.txt"));
  EXPECT_EQ(respostas.texto(), "recusa: não foi possível salvar o arquivo");
}

// What salvar_arquivo answers before the dialog; "" when the dialog opened. Moves the 70 MB texts, never copies.
std::string antes_do_dialogo(std::string nome, std::string base64) {
  std::map<std::string, std::string, std::less<>> valores;
  valores.emplace("nome", std::move(nome));
  valores.emplace("conteudoBase64", std::move(base64));
  teste::DialogoDeSalvarFalso dialogo;
  teste::GravadorFalso gravador;
  Respostas r;
  salvar_arquivo(Args(std::move(valores)), dialogo, gravador, r.responder());
  if (r.recebidas.empty() && dialogo.sugeridos.size() == 1) return "";
  return r.texto();
}

constexpr std::size_t kBase64De50MiB = 69'905'068;
constexpr const char* kGrandeDemais = "recusa: arquivo grande demais para salvar pelo aplicativo";

TEST(SalvarArquivoRecusas, Base64Estrito) {
  EXPECT_EQ(antes_do_dialogo("a.bin", "QQ"), "recusa: conteúdo inválido");          // no padding
  EXPECT_EQ(antes_do_dialogo("a.bin", "QUFB\nQUFB"), "recusa: conteúdo inválido");  // line break inside
  EXPECT_EQ(antes_do_dialogo("a.bin", "QR=="), "recusa: conteúdo inválido");        // bits left over
  EXPECT_EQ(antes_do_dialogo("a.bin", "-_-_"), "recusa: conteúdo inválido");        // URL alphabet
  EXPECT_EQ(antes_do_dialogo("a.bin", "QUFB"), "");
  EXPECT_EQ(antes_do_dialogo("a.bin", ""), "");
}

TEST(SalvarArquivoRecusas, LimitesDe50MiBNaOrdemCerta) {
  // The name rule runs first, so a refused type wins even over oversized content.
  EXPECT_EQ(antes_do_dialogo("setup.EXE", std::string(kBase64De50MiB + 1, 'A')),
            "recusa: tipo de arquivo não permitido");
  // The text length is tested before decoding: this is not Base64 at all.
  EXPECT_EQ(antes_do_dialogo("a.bin", std::string(kBase64De50MiB + 1, 'A')), kGrandeDemais);
  // "f39/" is the Base64 of three 0x7F bytes and "f38=" of two: 52,428,801 and 52,428,800 bytes in the
  // longest text allowed, so only the decoded size tells them apart.
  EXPECT_EQ(antes_do_dialogo("a.bin", repetir("f39/", kBase64De50MiB / 4)), kGrandeDemais);
  EXPECT_EQ(antes_do_dialogo("a.bin", repetir("f39/", kBase64De50MiB / 4 - 1) + "f38="), "");
}

// abrir_link

TEST(AbrirLink, AceitaOuRecusaComoARegraManda) {
  struct Caso {
    std::string url;
    std::string esperado;  // "abre: <href>" or the answer
  };
  const std::string longo = "https://exemplo.com.br/" + std::string(2048 - 23, 'a');
  const std::string longo_em_ce = "https://a.com/" + repetir("ç", 1017);  // 2048 bytes, 1031 characters
  const Caso casos[] = {
      {"https://exemplo.com.br/caminho?q=1#f", "abre: https://exemplo.com.br/caminho?q=1#f"},
      {"  https://exemplo.com.br/a  ", "abre: https://exemplo.com.br/a"},
      {"\u00A0\u3000https://exemplo.com.br/\u2003\n", "abre: https://exemplo.com.br/"},
      {"HTTPS://EXEMPLO.COM.BR", "abre: https://exemplo.com.br/"},
      {"https://exemplo.com.br:443/a b", "abre: https://exemplo.com.br/a%20b"},
      {"mailto:ana@exemplo.com.br?subject=Oi", "abre: mailto:ana@exemplo.com.br?subject=Oi"},
      {"tel:+5511999990000", "abre: tel:+5511999990000"},
      {"mailto://ana:segredo@exemplo.com.br", "abre: mailto://ana:segredo@exemplo.com.br"},
      {longo, "abre: " + longo},
      {longo + "a", "recusa: endereço longo demais"},
      {longo_em_ce, "abre: https://a.com/" + repetir("%C3%A7", 1017)},
      {longo_em_ce + "a", "recusa: endereço longo demais"},
      {"http://exemplo.com.br", "recusa: endereço recusado: esquema http"},
      {"javascript:alert(1)", "recusa: endereço recusado: esquema javascript"},
      {"file:///etc/passwd", "recusa: endereço recusado: esquema file"},
      {"JavaScript:alert(1)", "recusa: endereço recusado: esquema javascript"},
      {"https://ana@exemplo.com.br", "recusa: endereço recusado: credencial embutida"},
      {"https://:segredo@exemplo.com.br", "recusa: endereço recusado: credencial embutida"},
      {"https://ana:segredo@exemplo.com.br", "recusa: endereço recusado: credencial embutida"},
      {"exemplo.com.br", "recusa: endereço inválido"},
      {"", "recusa: endereço inválido"},
      {"   ", "recusa: endereço inválido"},
      {"https://", "recusa: endereço inválido"},
      {"https://exa mple.com", "recusa: endereço inválido"},
  };
  for (const auto& c : casos) {
    teste::AbridorFalso abridor;
    auto resposta = teste::texto(abrir_link(args({{"url", c.url}}), abridor));
    if (c.esperado.starts_with("abre: ")) {
      EXPECT_EQ(resposta, "null") << c.url;
      ASSERT_EQ(abridor.abertos.size(), 1u) << c.url;
      EXPECT_EQ("abre: " + abridor.abertos[0], c.esperado);
    } else {
      EXPECT_EQ(resposta, c.esperado) << c.url;
      EXPECT_TRUE(abridor.abertos.empty()) << c.url;
    }
  }
}

TEST(AbrirLink, FalhaDoAbridorViraRecusa) {
  teste::AbridorFalso abridor;
  abridor.aceita = false;
  EXPECT_EQ(teste::texto(abrir_link(args({{"url", "https://exemplo.com.br"}}), abridor)),
            "recusa: não foi possível abrir o endereço");
}

// info_do_app

// The same sources build for both systems; each build names its own.
#if defined(_WIN32)
constexpr std::string_view kPlataformaDaConstrucao = "windows";
#else
constexpr std::string_view kPlataformaDaConstrucao = "linux";
#endif

TEST(InfoDoApp, QuatroCamposNaOrdem) {
  EXPECT_EQ(info_do_app("2.50.6").dump(), "{\"versao\":\"" + std::string(config::kVersao) + "\",\"plataforma\":\"" +
                                              std::string(kPlataformaDaConstrucao) +
                                              "\",\"arquitetura\":\"x86_64\",\"motor\":\"2.50.6\"}");
}

// Registration: the names and argument keys the page uses reach the bodies.

TEST(RegistroDosComandosGerais, CadaNomeChegaAoSeuCorpo) {
  teste::NotificacoesFalsas notificacoes;
  teste::AreaDeTransferenciaFalsa area;
  teste::DialogoDeSalvarFalso dialogo;
  teste::GravadorFalso gravador;
  teste::AbridorFalso abridor;
  Ponte ponte;
  registrar_comandos_gerais(ponte, {notificacoes, area, dialogo, gravador, abridor}, "2.50.6");

  struct Caso {
    const char* nome;
    Json args;
    std::string esperado;
  };
  const Caso casos[] = {
      {"notificar", {{"titulo", "Oi"}, {"corpo", "tudo bem?"}}, "null"},
      {"pedir_notificacao", Json::object(), "true"},
      {"notificacao_permitida", Json::object(), "true"},
      {"copiar_texto", {{"texto", "copiado"}}, "null"},
      {"abrir_link", {{"url", "tel:+55119"}}, "null"},
      {"info_do_app", Json::object(), info_do_app("2.50.6").dump()},
      {"reiniciar_para_atualizar", Json::object(), "recusa: comando desconhecido"},
  };
  for (const auto& c : casos) {
    Respostas r;
    ponte.despachar(c.nome, c.args, r.responder());
    EXPECT_EQ(r.texto(), c.esperado) << c.nome;
  }
  Respostas r;
  ponte.despachar("salvar_arquivo", {{"nome", "a.txt"}, {"conteudoBase64", "QQ=="}}, r.responder());
  dialogo.fechar(Cancelado{});
  EXPECT_EQ(r.texto(), "false");

  EXPECT_EQ(notificacoes.mostradas.size(), 1u);
  EXPECT_EQ(area.conteudo, "copiado");
  EXPECT_EQ(abridor.abertos, std::vector<std::string>{"tel:+55119"});
}

}  // namespace
}  // namespace vorlane
