/*
 * Checks how a named command with JSON arguments is accepted, run or refused, and how the built-in
 * window and event operations behave behind that gate. Each test registers its operations on its
 * own Ponte and then calls them through chamar, which hands back the answer as a value. The
 * fixture puts a fake window under "main" and records event deliveries as text, so the effect of a
 * call is read from the window's requests, the deliveries or the listeners.
 */
#include "comandos/ponte.hpp"

#include <gtest/gtest.h>

#include "comandos/eventos.hpp"
#include "comandos/operacoes_embutidas.hpp"
#include "fakes/janela_falsa.hpp"
#include "webview/regras.hpp"

namespace vorlane {
namespace {

// The callback writes into a local variable, so this helper only suits operations that answer
// before despachar returns.
Resposta chamar(const Ponte& ponte, std::string_view nome, const Json& args) {
  std::optional<Resposta> resposta;
  ponte.despachar(nome, args, [&](Resposta r) { resposta = std::move(r); });
  EXPECT_TRUE(resposta.has_value());
  return *resposta;
}

bool recusada(const Resposta& r) { return std::holds_alternative<Recusa>(r); }

TEST(Ponte, RecusaAntesDoCorpoNomesDesconhecidosChavesFaltandoEValoresQueNaoSaoTexto) {
  Ponte ponte;
  // Counts runs of the body, which shows that a refused call was stopped before it and not merely
  // answered with a refusal.
  int execucoes = 0;
  ponte.registrar({"copiar_texto", {"texto"}, sincrono([&](const Args& a) -> Resposta {
                     ++execucoes;
                     return Json(a.texto("texto"));
                   })});
  struct Caso {
    const char* nome;
    const char* comando;
    Json args;
  };
  const Caso casos[] = {
      {"nome desconhecido", "copiar", Json{{"texto", "x"}}},
      {"chave faltando", "copiar_texto", Json::object()},
      {"número no lugar de texto", "copiar_texto", Json{{"texto", 1}}},
      {"nulo no lugar de texto", "copiar_texto", Json{{"texto", nullptr}}},
      {"argumentos que não são objeto", "copiar_texto", Json::array({"x"})},
      {"texto no lugar do objeto", "copiar_texto", Json("x")},
  };
  for (const auto& caso : casos) EXPECT_TRUE(recusada(chamar(ponte, caso.comando, caso.args))) << caso.nome;
  EXPECT_EQ(execucoes, 0);

  // Undeclared keys do no harm, even when their value is not text; only the declared ones are
  // checked.
  auto r = chamar(ponte, "copiar_texto", Json{{"texto", "olá"}, {"extra", 3}});
  ASSERT_FALSE(recusada(r));
  EXPECT_EQ(std::get<Json>(r), "olá");
  EXPECT_EQ(execucoes, 1);
}

TEST(Ponte, ComandoSemArgumentosAceitaObjetoVazioOuNulo) {
  Ponte ponte;
  // With no keys declared there is nothing to look up, so null arguments pass here, although a
  // command that declares keys refuses arguments that are not an object.
  ponte.registrar({"info_do_app", {}, sincrono([](const Args&) -> Resposta { return Json(true); })});
  EXPECT_FALSE(recusada(chamar(ponte, "info_do_app", Json::object())));
  EXPECT_FALSE(recusada(chamar(ponte, "info_do_app", Json(nullptr))));
}

// Sets up the built-in operations over fakes that the tests can inspect. The window map points to
// the principal member, so the fixture keeps ownership of the window.
struct Embutidas : ::testing::Test {
  teste::JanelaFalsa principal;
  teste::JanelasFalsas janelas;
  std::vector<std::string> entregas;
  CanalDeEventos eventos{[this](std::string_view rotulo, std::string_view evento, const Json& carga) {
    // Each delivery becomes one line of label, event and compact JSON, for example "main x null".
    entregas.push_back(std::string(rotulo) + " " + std::string(evento) + " " + carga.dump());
  }};
  // Declared after the windows and the channel, so it is destroyed before them and its operations
  // never outlive what they were registered with.
  Ponte ponte;
  Embutidas() {
    janelas.janelas["main"] = &principal;
    registrar_operacoes_embutidas(ponte, janelas, eventos);
  }
};

TEST_F(Embutidas, AsOitoOperacoesDeJanelaAgemNaJanelaPrincipal) {
  for (const char* op : {"janela|centralizar", "janela|fechar", "janela|minimizar", "janela|alternar_maximizar",
                         "janela|desminimizar", "janela|iniciar_arrasto"})
    EXPECT_FALSE(recusada(chamar(ponte, op, Json::object()))) << op;
  // The order matters in this comparison: each operation leaves exactly one request, in the order
  // of the calls.
  EXPECT_EQ(principal.pedidos, (std::vector<std::string>{"centralizar", "fechar", "minimizar", "alternar_maximizar",
                                                         "desminimizar", "iniciar_arrasto"}));
  // This operation answers with a value, so the test sets the fake's state and reads the result.
  principal.maximizada_ = true;
  EXPECT_EQ(std::get<Json>(chamar(ponte, "janela|esta_maximizada", Json::object())), true);
}

TEST_F(Embutidas, DefinirTamanhoSoAceitaInteirosPositivos) {
  EXPECT_FALSE(recusada(chamar(ponte, "janela|definir_tamanho", {{"largura", "1560"}, {"altura", "1000"}})));
  // Sizes travel as text because the bridge accepts nothing else. "12px" catches a parser that
  // stops at the first letter, and 99999999999 does not fit in 32 bits.
  for (auto [l, a] : {std::pair{"0", "10"}, {"-5", "10"}, {"12px", "10"}, {"", "10"}, {"99999999999", "10"}})
    EXPECT_TRUE(recusada(chamar(ponte, "janela|definir_tamanho", {{"largura", l}, {"altura", a}}))) << l;
  // Only the valid call reached the window; the refused ones left no request.
  EXPECT_EQ(principal.pedidos, std::vector<std::string>{"definir_tamanho 1560x1000"});
}

TEST_F(Embutidas, OutrasOperacoesDoShellNaoExistem) {
  for (const char* op : {"janela|definir_titulo", "bandeja|criar", "area_de_transferencia|escrever", "dialogo|abrir",
                         "atualizador|verificar", "caminho|resolver"})
    EXPECT_TRUE(recusada(chamar(ponte, op, Json::object()))) << op;
}

TEST_F(Embutidas, EventosDaPaginaChegamAosOuvintesEAPaginaSoComoJsonValido) {
  std::vector<Json> ouvidos;
  eventos.ouvir("pagina://primeira-pintura", [&](const Json& c) { ouvidos.push_back(c); });
  chamar(ponte, "evento|emitir", {{"evento", "pagina://primeira-pintura"}, {"carga", R"({"b":1,"a":2})"}});
  // Text that is not JSON is delivered as null, so the raw characters never reach the page, where
  // they could run as script.
  chamar(ponte, "evento|emitir", {{"evento", "x"}, {"carga", "1); alert(1); ("}});
  chamar(ponte, "evento|emitir_para", {{"alvo", "conexao-whatsapp"}, {"evento", "y"}, {"carga", "true"}});
  ASSERT_EQ(ouvidos.size(), 1u);
  EXPECT_EQ(ouvidos[0]["b"], 1);
  // The first line keeps "b" before "a", as the page sent them. The event aimed at the other
  // window leaves no line.
  EXPECT_EQ(entregas, (std::vector<std::string>{R"(main pagina://primeira-pintura {"b":1,"a":2})", "main x null"}));
}

TEST_F(Embutidas, APaginaNaoEmiteEventosDoShell) {
  int ouvidos = 0;
  for (const char* evento : {"vorlane://atualizacao", "vorlane://conexao-whatsapp", "vorlane://janela-redimensionada",
                             "vorlane://primeira-pintura"})
    eventos.ouvir(evento, [&](const Json&) { ++ouvidos; });
  for (const char* comando : {"evento|emitir", "evento|emitir_para"})
    for (const char* evento : {"vorlane://atualizacao", "vorlane://conexao-whatsapp", "vorlane://qualquer"}) {
      auto r = chamar(ponte, comando, {{"alvo", "main"}, {"evento", evento}, {"carga", R"({"status":"available"})"}});
      // This stops the test on an accepted call, since reading the refusal out of another kind of
      // answer would throw.
      ASSERT_TRUE(recusada(r)) << comando << " " << evento;
      EXPECT_EQ(std::get<Recusa>(r).frase, "evento reservado ao aplicativo");
    }
  EXPECT_EQ(ouvidos, 0);
  EXPECT_TRUE(entregas.empty());
  // A name that merely contains the prefix further in is the page's own.
  EXPECT_FALSE(recusada(chamar(ponte, "evento|emitir", {{"evento", "x-vorlane://y"}, {"carga", "null"}})));
}

TEST_F(Embutidas, EventosDaPaginaGrandesOuAninhadosDemaisSaoRecusadosSemChegarANinguem) {
  // The two quotes put this text just over the size limit, and the next one nests a single level
  // too deep. Both are well-formed JSON, so it is the limits that refuse them; malformed text
  // would have been delivered as null.
  const std::string grande = "\"" + std::string(kMaiorCargaDaPagina, 'a') + "\"";
  const std::string funda =
      std::string(kMaiorProfundidadeDaCarga + 1, '[') + std::string(kMaiorProfundidadeDaCarga + 1, ']');
  for (const auto& [comando, carga] : {std::pair{"evento|emitir", grande},
                                       {"evento|emitir", funda},
                                       {"evento|emitir_para", grande},
                                       {"evento|emitir_para", funda}})
    EXPECT_TRUE(recusada(chamar(ponte, comando, {{"alvo", "main"}, {"evento", "x"}, {"carga", carga}}))) << comando;
  EXPECT_TRUE(entregas.empty());
}

}  // namespace
}  // namespace vorlane
