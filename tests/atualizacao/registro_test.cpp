/*
 * Checks the update log: how a detail is masked, how a line is built and where it is appended.
 * anotar takes the time from the clock, and its output has the same masking and layout as mascarar
 * and linha_do_registro. Logging must never disturb an update, so a folder that cannot be used
 * loses the line and nothing else.
 */
#include "atualizacao/registro.hpp"

#include <gtest/gtest.h>

#include "fakes/atualizacao_falsa.hpp"
#include "fakes/relogio_ajustavel.hpp"

namespace vorlane {
namespace {

// The whole word is replaced, not just the fragment, and case is ignored. So "secretaria" is
// masked for containing "secret", and a URL disappears along with its query. The word after a
// masked one stays, as "Bearer abc" shows. Runs of whitespace become one space, which also keeps a
// detail with line breaks on a single log line.
TEST(Registro, MasksEveryWordHoldingASecretLookingFragment) {
  struct Caso {
    std::string detalhe;
    std::string escrito;
  } casos[] = {
      {"0.1.1639", "0.1.1639"},
      {"", ""},
      {" \t\n ", ""},
      {"  a   b  ", "a b"},
      {"HTTP 401 Authorization: Bearer abc", "HTTP 401 *** Bearer abc"},
      {"x-API-KEY=1 apikey apiKey api_key", "*** *** *** api_key"},
      {"bad Signature here", "bad *** here"},
      {"https://h/latest.json?access_token=abc&x=1 falhou", "*** falhou"},
      {"tokens refreshToken TOKENIZER tok en", "*** *** *** tok en"},
      {"secretaria password1 senha", "*** *** senha"},
      {"TO\u212AEN", "***"},                        // Kelvin sign lower-cases to k
      {"a\u00a0token\u2003b\u3000c", "a *** b c"},  // Unicode whitespace splits words
      {"a\u200bb", "a\u200bb"},                     // a zero-width space is not whitespace
      {"linha1\r\nlinha2", "linha1 linha2"},
      {"bytes \xff\xfe inválidos", "bytes \uFFFD\uFFFD inválidos"},  // the log stays UTF-8
  };
  for (const auto& c : casos) EXPECT_EQ(mascarar(c.detalhe), c.escrito) << c.detalhe;
}

TEST(Registro, LineFormat) {
  struct Caso {
    std::int64_t agora_ms;
    std::string passo, detalhe, linha;
  } casos[] = {
      {1'765'000'000'999, "verificando", "0.1.1639", "[epoch:1765000000] verificando 0.1.1639\n"},
      {0, "em-dia", "0.1.1639", "[epoch:0] em-dia 0.1.1639\n"},
      {-5'000, "em-dia", "0.1.1639", "[epoch:0] em-dia 0.1.1639\n"},
      {1'000, "falha-instalacao", "", "[epoch:1] falha-instalacao \n"},
      {1'000, "falha-verificacao", "  HTTP   404 token=x ", "[epoch:1] falha-verificacao HTTP 404 ***\n"},
  };
  // Milliseconds are cut to whole seconds, so 1'765'000'000'999 gives 1765000000, and times before
  // the epoch are written as 0. An empty detail still leaves the space after the step.
  for (const auto& c : casos) EXPECT_EQ(linha_do_registro(c.agora_ms, c.passo, c.detalhe), c.linha);
}

TEST(Registro, AppendsToLogsAtualizacaoLogUnderTheLocalFolder) {
  teste::PastasTemporarias pastas;
  teste::RelogioAjustavel relogio;
  relogio.agora = 42'000;
  anotar(pastas, relogio, "verificando", "0.1.1639");
  // 43'500 ms is logged as 43, cut and not rounded.
  relogio.agora = 43'500;
  anotar(pastas, relogio, "falha-verificacao", "Authorization negada");
  EXPECT_EQ(pastas.registro(), "[epoch:42] verificando 0.1.1639\n[epoch:43] falha-verificacao *** negada\n");
}

TEST(Registro, DropsTheLineSilentlyWhenTheFolderCannotBeMade) {
  teste::PastasTemporarias pastas;
  teste::RelogioAjustavel relogio;
  std::filesystem::create_directories(pastas.local());
  // A plain file with the folder's name makes creating "logs" impossible.
  std::ofstream(pastas.local() / "logs") << "um arquivo onde a pasta deveria estar";
  anotar(pastas, relogio, "verificando", "0.1.1639");
  EXPECT_TRUE(std::filesystem::is_regular_file(pastas.local() / "logs"));

  struct SemPastas final : Pastas {
    std::filesystem::path roaming() const override { return {}; }
    std::filesystem::path local() const override { return {}; }
    std::filesystem::path dados_do_webview() const override { return {}; }
    std::filesystem::path cache_do_webview() const override { return {}; }
  } sem_pastas;
  anotar(sem_pastas, relogio, "verificando", "0.1.1639");  // no folder known: nothing to do, nothing thrown
  // Joining an empty folder with the log's relative path would point into the working directory;
  // nothing may be written there.
  EXPECT_FALSE(std::filesystem::exists("logs/atualizacao.log"));
}

}  // namespace
}  // namespace vorlane
