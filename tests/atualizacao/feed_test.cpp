/*
 * Covers reading the update feed and asking for it over HTTPS. ler_feed turns JSON text into a
 * version and, if this platform has one, a release entry. Atualizador::montar checks the
 * configuration, and consultar then fetches the primary address, falls back to the reserve when
 * that gives no usable document, and compares versions. Its result has three forms: a failure, no
 * newer release, or the release to pass on to the acceptance test.
 */
#include "atualizacao/feed.hpp"

#include <gtest/gtest.h>

#include "atualizacao/minisign.hpp"
#include "fakes/atualizacao_falsa.hpp"

namespace vorlane {
namespace {

// Order is preference: the first key present in the feed decides, even when its entry is broken
// and a later one is good.
const std::vector<std::string> kChaves = {"linux-x86_64-deb", "linux-x86_64"};

TEST(Feed, ReadsTheVersionAndTheFirstPlatformEntryPresent) {
  struct Caso {
    std::string nome;
    std::string texto;
    std::optional<std::string> versao;  // nullopt: unusable document
    // Empty with a version present means a usable document that has nothing for this platform,
    // which differs from an unusable one.
    std::optional<std::string> url;     // of the entry chosen
  } casos[] = {
      {"preferred entry",
       R"({"version":"0.1.1640","platforms":{"linux-x86_64":{"url":"https://b","signature":"s"},"linux-x86_64-deb":{"url":"https://a","signature":"s"}}})",
       "0.1.1640", "https://a"},
      {"plain entry when the preferred one is absent",
       R"({"version":"0.1.1640","notes":"n","pub_date":"2026-01-01T00:00:00Z","platforms":{"linux-x86_64":{"url":"https://b","signature":"s"}}})",
       "0.1.1640", "https://b"},
      {"no entry of this platform",
       R"({"version":"0.1.1640","platforms":{"windows-x86_64-nsis":{"url":"https://w","signature":"s"}}})", "0.1.1640",
       std::nullopt},
      {"preferred entry without signature",
       R"({"version":"0.1.1640","platforms":{"linux-x86_64-deb":{"url":"https://a"},"linux-x86_64":{"url":"https://b","signature":"s"}}})",
       std::nullopt, std::nullopt},
      {"entry not an object", R"({"version":"0.1.1640","platforms":{"linux-x86_64-deb":"https://a"}})", std::nullopt,
       std::nullopt},
      {"url not a string", R"({"version":"0.1.1640","platforms":{"linux-x86_64-deb":{"url":1,"signature":"s"}}})",
       std::nullopt, std::nullopt},
      {"version not a string", R"({"version":1640,"platforms":{}})", std::nullopt, std::nullopt},
      {"no platforms", R"({"version":"0.1.1640"})", std::nullopt, std::nullopt},
      {"not an object", R"(["0.1.1640"])", std::nullopt, std::nullopt},
      {"not JSON", "<html>502</html>", std::nullopt, std::nullopt},
      {"empty", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : casos) {
    auto doc = ler_feed(c.texto, kChaves);
    // ASSERT, because the lines below read the document and the expected version, which exist just
    // when both sides agree.
    ASSERT_EQ(doc.ok(), c.versao.has_value()) << c.nome;
    if (!doc) continue;
    EXPECT_EQ(doc->versao, *c.versao) << c.nome;
    EXPECT_EQ(doc->lancamento ? std::optional(doc->lancamento->url) : std::nullopt, c.url) << c.nome;
  }
}

struct Consulta : ::testing::Test {
  ConfiguracaoDeAtualizacao c{"0.1.1639", "", "https://a/latest.json", "https://b/latest.json", kChaves, {}};
  teste::HttpsFalso https;
  // The entry sits under the second key of kChaves, so these feeds are found through the less
  // preferred name.
  static teste::RespostaHttps feed(const std::string& versao) {
    return {{R"({"version":")" + versao + R"(","platforms":{"linux-x86_64":{"url":"https://a/p","signature":"s"}}})"}};
  }
};

// The reserve replaces a missing or unreadable document, not an unwelcome one. A primary offering
// 0.1.1639, the running version, gives "nada" although the reserve has 0.1.1641, and a newer
// version without a platform entry fails without a second request.
TEST_F(Consulta, AsksTheReserveOnlyWhenThePrimaryGaveNoUsableDocument) {
  struct Caso {
    std::string nome;
    std::optional<teste::RespostaHttps> principal, reserva;
    // The exact list of requests, in order; it proves that the reserve was left alone, which the
    // result by itself cannot show.
    std::vector<std::string> pedidos;
    std::string resultado;  // the release version, "nada", or "falha: <text>"
  } casos[] = {
      {"primary answers", feed("0.1.1640"), feed("0.1.1641"), {"https://a/latest.json"}, "0.1.1640"},
      {"primary answers: nothing newer", feed("0.1.1639"), feed("0.1.1641"), {"https://a/latest.json"}, "nada"},
      {"primary unreachable",
       std::nullopt,
       feed("0.1.1641"),
       {"https://a/latest.json", "https://b/latest.json"},
       "0.1.1641"},
      {"primary not JSON",
       teste::RespostaHttps{{"<html>"}},
       feed("0.1.1641"),
       {"https://a/latest.json", "https://b/latest.json"},
       "0.1.1641"},
      {"both unreachable",
       std::nullopt,
       std::nullopt,
       {"https://a/latest.json", "https://b/latest.json"},
       "falha: principal: não foi possível conectar a https://a/latest.json; reserva: não foi possível conectar a "
       "https://b/latest.json"},
      {"newer but no entry for this platform",
       teste::RespostaHttps{{R"({"version":"0.1.1640","platforms":{}})"}},
       std::nullopt,
       {"https://a/latest.json"},
       "falha: feed sem entrada para esta plataforma"},
      {"unreadable version goes on to the acceptance test",
       feed("0.1.x"),
       std::nullopt,
       {"https://a/latest.json"},
       "0.1.x"},
  };
  for (const auto& caso : casos) {
    teste::HttpsFalso https;
    // An address without a stored response makes the fake report that it could not connect, which
    // is how the unreachable rows work.
    if (caso.principal) https.respostas["https://a/latest.json"] = *caso.principal;
    if (caso.reserva) https.respostas["https://b/latest.json"] = *caso.reserva;
    auto r = Atualizador::montar(c)->consultar(https);
    // Outer failure first, then the empty optional for nothing newer, then the release. 0.1.x
    // comes out as a release, because refusing malformed versions is left to aceitar_lancamento.
    std::string resultado = !r ? "falha: " + r.erro().mensagem : !*r ? "nada" : (*r)->versao;
    EXPECT_EQ(resultado, caso.resultado) << caso.nome;
    EXPECT_EQ(https.pedidos, caso.pedidos) << caso.nome;
  }
}

TEST_F(Consulta, AFeedLargerThanOneMebibyteIsUnusable) {
  // 524288 + 524288 + 1 = 1048577 bytes, one more than a mebibyte. The reserve has no response
  // stored, so it cannot make up for the primary.
  https.respostas["https://a/latest.json"] = {{std::string(1 << 19, ' '), std::string(1 << 19, ' '), " "}};
  EXPECT_FALSE(Atualizador::montar(c)->consultar(https));
}

TEST_F(Consulta, SetUpRefusesABrokenConfiguration) {
  // Takes a fresh copy of the good configuration for each change, so a refusal comes from that
  // change alone. The unchanged copy is tried first to show that the starting point is accepted.
  auto com = [&](auto mudar) {
    auto outra = c;
    mudar(outra);
    return Atualizador::montar(outra).ok();
  };
  EXPECT_TRUE(com([](auto&) {}));
  EXPECT_FALSE(com([](auto& x) { x.feed_principal = "http://a/latest.json"; }));
  EXPECT_FALSE(com([](auto& x) { x.feed_reserva = ""; }));
  EXPECT_FALSE(com([](auto& x) { x.chaves_de_plataforma.clear(); }));
  // The running version has to be readable here, because consultar compares the feed's version
  // with it.
  EXPECT_FALSE(com([](auto& x) { x.versao_atual = "dev"; }));
}

TEST(Feed, AddressTextOfTheLog) {
  ConfiguracaoDeAtualizacao c{"0.1.1639", "", "https://a/latest.json", "https://b/latest.json", kChaves, {}};
  EXPECT_EQ(texto_do_feed(c), "https://a/latest.json (reserva: https://b/latest.json)");
}

// montar and ler_chave_publica are called separately because the key is read in a step of its own,
// so a good set-up does not vouch for it.
TEST(Feed, TheBuiltInConfigurationCanBeSetUpAndItsKeyIsUsable) {
  auto c = configuracao_embutida();
  EXPECT_TRUE(Atualizador::montar(c));
  EXPECT_TRUE(ler_chave_publica(c.chave_publica));
}

}  // namespace
}  // namespace vorlane
