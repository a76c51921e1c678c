/*
 * Checks the decisions made around the app's web view: which addresses count as the app, which
 * navigations are refused, which permissions are granted, and how JSON passes between page and
 * program. The tests call free functions directly, so no window or browser is involved. Data for
 * the page becomes script text in script_de_despacho; text from the page is read by
 * carga_da_pagina and, for command calls, by ler_pedido_da_ponte.
 */
#include "webview/regras.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configuracao.hpp"

namespace vorlane {
namespace {

TEST(OrigemDoApp, SoAOrigemExataDoAppContaComoApp) {
  // The rows below spell this origin out, so with another configured value they would fail for the
  // wrong reason; the ASSERT stops first.
  ASSERT_EQ(config::kOrigemApp, "vorlane://app");
  const std::pair<const char*, bool> casos[] = {
      {"vorlane://app/", true},
      {"vorlane://app/index.html?x=1#y", true},
      {"vorlane://app", true},
      {"vorlane://app.evil/", false},
      {"vorlane://apps/", false},
      {"vorlane://app:8080/", false},
      {"vorlane://usuario@app/", false},
      {"vorlane://APP/", false},  // a non-special scheme keeps the host's case
      {"vorlane://evil/app/", false},
      {"https://app/", false},
      {"about:srcdoc", false},
      {"about:blank", false},
      {"data:text/html,<p>vorlane://app/</p>", false},
      {"", false},
      {"vorlane:app/", false},
  };
  for (const auto& [endereco, app] : casos) EXPECT_EQ(mostra_origem_do_app(endereco), app) << endereco;
  EXPECT_EQ(padrao_da_origem_do_app(), "vorlane://app/*");
}

TEST(NovaJanela, EnderecosDeForaPedindoNovaJanelaNuncaAbremNoApp) {
  struct Caso {
    const char* endereco;
    bool nova_janela;
    bool recusa;
  };
  // An outside address is refused when it asks for a new window and let through when it does not;
  // the app's own address passes either way.
  const Caso casos[] = {
      {"https://exemplo.com.br/", true, true},   {"http://exemplo.com.br/", true, true},
      {"mailto:ana@exemplo.com.br", true, true}, {"tel:+5511999999999", true, true},
      {"https://exemplo.com.br/", false, false}, {"vorlane://app/ajuda", true, false},
      {"vorlane://app/ajuda", false, false},
  };
  for (const auto& c : casos) EXPECT_EQ(recusar_navegacao(c.endereco, c.nova_janela), c.recusa) << c.endereco;
}

TEST(Permissoes, SoOMicrofoneESoParaAOrigemDoApp) {
  struct Caso {
    PedidoDePermissao pedido;
    bool mostra_app;
    bool concede;
  };
  // Of the six combinations one is granted: the microphone alone, while the app's origin is
  // showing.
  const Caso casos[] = {
      {PedidoDePermissao::SoMicrofone, true, true}, {PedidoDePermissao::SoMicrofone, false, false},
      {PedidoDePermissao::ComCamera, true, false},  {PedidoDePermissao::ComCamera, false, false},
      {PedidoDePermissao::Outro, true, false},      {PedidoDePermissao::Outro, false, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(conceder_permissao(c.pedido, c.mostra_app), c.concede) << static_cast<int>(c.pedido) << c.mostra_app;
}

TEST(Despacho, NomeECargaChegamComoValoresJsonNuncaComoCodigo) {
  // The && makes the script do nothing in a page that has no __VORLANE_IPC__ object.
  EXPECT_EQ(script_de_despacho("vorlane://x", Json{{"a", 1}}),
            R"(window.__VORLANE_IPC__ && window.__VORLANE_IPC__.__despachar("vorlane://x", {"a":1});)");
  // Both values try to close the call's string and parenthesis. Their quotes come out as \", so
  // they stay inside the JSON strings.
  auto script = script_de_despacho(R"("); alert(1); (")", Json("</script>\"); alert(2); (\""));
  EXPECT_EQ(
      script,
      R"(window.__VORLANE_IPC__ && window.__VORLANE_IPC__.__despachar("\"); alert(1); (\"", "</script>\"); alert(2); (\"");)");
  // Invalid UTF-8 never breaks the script text.
  EXPECT_NE(script_de_despacho("x", Json(std::string("\xff\xfe"))).find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(CargaDaPagina, LimitesDeTamanhoEProfundidade) {
  // aninhada(3) is [[[]]], so n is exactly the nesting depth.
  auto aninhada = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
  EXPECT_TRUE(carga_da_pagina(aninhada(kMaiorProfundidadeDaCarga)).ok());
  EXPECT_FALSE(carga_da_pagina(aninhada(kMaiorProfundidadeDaCarga + 1)).ok());
  // Brackets inside strings do not count, escaped quotes do not end a string.
  auto em_texto = "[\"\\\"" + std::string(200, '[') + "\"]";
  ASSERT_TRUE(carga_da_pagina(em_texto).ok());
  // One escaped quote plus 200 brackets make 201 characters.
  EXPECT_EQ(carga_da_pagina(em_texto).valor()[0].get<std::string>().size(), 201u);

  // The two quotes count towards the limit, hence the minus 2. One trailing space then goes over
  // it, although the parsed value would be the same.
  auto exata = "\"" + std::string(kMaiorCargaDaPagina - 2, 'a') + "\"";
  EXPECT_TRUE(carga_da_pagina(exata).ok());
  EXPECT_FALSE(carga_da_pagina(exata + " ").ok());

  EXPECT_EQ(carga_da_pagina("1); alert(1); (").valor(), Json(nullptr));
  // Keys keep the order in which they came: b before a, not sorted.
  EXPECT_EQ(carga_da_pagina(R"({"b":1,"a":2})").valor().dump(), R"({"b":1,"a":2})");
}

TEST(PedidoDaPonte, SoObjetosComNomeDeComandoEmTextoSaoChamadas) {
  auto pedido = ler_pedido_da_ponte(R"({"id":1,"comando":"info_do_app"})");
  ASSERT_TRUE(pedido);
  EXPECT_EQ(pedido->comando, "info_do_app");
  // Without args the command still receives an empty object, not null.
  EXPECT_EQ(pedido->args, Json::object());
  EXPECT_EQ(ler_pedido_da_ponte(R"({"id":2,"comando":"x","args":{"a":"b"}})")->args, (Json{{"a", "b"}}));
  // In the last row comando is valid and the call is refused because of its args.
  const std::vector<std::string> recusados = {
      "",
      "[]",
      "\"comando\"",
      R"({"comando":1})",
      R"({"args":{}})",
      "{",
      "null",
      R"({"comando":"x","args":)" + std::string(100, '[') + std::string(100, ']') + "}"};
  for (const auto& texto : recusados) EXPECT_FALSE(ler_pedido_da_ponte(texto)) << texto;
}

}  // namespace
}  // namespace vorlane
