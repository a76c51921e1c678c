/*
 * Covers the download of a package: the progress figure, the transfer into a package object with a
 * size limit, and the removal of packages left by earlier runs. baixar_pacote takes pieces from
 * the HTTPS port, writes them to the package, reports a percentage after each one, and marks the
 * package as concluded at the end. A broken or oversized transfer returns an error and leaves that
 * mark unset. The first tests use fakes in memory; the removal test works on real temporary
 * folders.
 */
#include "atualizacao/download.hpp"

#include <gtest/gtest.h>

#include "fakes/atualizacao_falsa.hpp"

namespace vorlane {
namespace {
namespace fs = std::filesystem;

// The figure is received times 100 divided by the total, cut to a whole number and capped at 100:
// 2 of 3 gives 66. The row with 2^62 bytes guards the multiplication, as 2^62 times 100 does not
// fit in 64 bits.
TEST(Download, PercentageOfEachPiece) {
  struct Caso {
    std::uint64_t recebido;
    std::optional<std::uint64_t> total;
    int percentual;
  } casos[] = {
      {300, 1000, 30},
      {600, 1000, 60},
      {1000, 1000, 100},
      {1, 3, 33},  // truncated, not rounded
      {2, 3, 66},
      {999, 1000, 99},
      {1500, 1000, 100},  // more than announced: never above 100
      {std::uint64_t{1} << 62, 1, 100},
      {0, 1000, 0},
      {300, std::nullopt, 0},
      {300, 0, 0},  // no usable length
  };
  for (const auto& c : casos)
    EXPECT_EQ(percentual(c.recebido, c.total), c.percentual) << c.recebido << "/" << c.total.value_or(0);
}

TEST(Download, WritesEveryPieceThenEndsTheWritingAndReportsEachOne) {
  teste::HttpsFalso https;
  // The running sums 300, 600 and 1000 of the announced 1000 give the 30, 60 and 100 expected
  // below.
  https.respostas["https://h/p"] = {{std::string(300, 'a'), std::string(300, 'b'), std::string(400, 'c')}, 1000};
  std::vector<int> vistos;
  teste::PacoteNaMemoria pacote;
  ASSERT_TRUE(baixar_pacote(https, "https://h/p", pacote, [&](int pct) { vistos.push_back(pct); }));
  EXPECT_EQ(vistos, (std::vector<int>{30, 60, 100}));
  EXPECT_EQ(pacote.bytes, std::string(300, 'a') + std::string(300, 'b') + std::string(400, 'c'));
  EXPECT_TRUE(pacote.concluido);
}

TEST(Download, FailuresLeaveThePackageUnfinished) {
  struct Caso {
    std::string nome;
    teste::RespostaHttps resposta;
    std::string erro;
  } casos[] = {
      {"broken transfer", {{"abc"}, std::nullopt, "conexão encerrada antes do fim"}, "conexão encerrada antes do fim"},
      {"announced above the limit", {{"abc"}, 1001}, "pacote maior que 1000 bytes"},
      {"more than the limit without a length",
       {{std::string(600, 'a'), std::string(401, 'b')}},
       "pacote maior que 1000 bytes"},
      {"more than the limit it announced",
       {{std::string(600, 'a'), std::string(401, 'b')}, 900},
       "pacote maior que 1000 bytes"},
  };
  // The limit of 1000 is passed as the last argument. 600 + 401 = 1001 goes over it whether no
  // length or a false one of 900 was announced, so the bytes received are counted as well as the
  // announced length.
  for (const auto& c : casos) {
    teste::HttpsFalso https;
    https.respostas["https://h/p"] = c.resposta;
    teste::PacoteNaMemoria pacote;
    auto r = baixar_pacote(
        https, "https://h/p", pacote, [](int) {}, 1000);
    ASSERT_FALSE(r) << c.nome;
    EXPECT_EQ(r.erro().mensagem, c.erro) << c.nome;
    EXPECT_FALSE(pacote.concluido) << c.nome;
    // The piece that would cross the limit is not written: after 600 bytes, the 401 more must stay
    // out of the package.
    EXPECT_LE(pacote.bytes.size(), 1000u) << c.nome;
  }
  // Exactly the limit is fine.
  teste::HttpsFalso https;
  https.respostas["https://h/p"] = {{std::string(600, 'a'), std::string(400, 'b')}, 1000};
  teste::PacoteNaMemoria pacote;
  EXPECT_TRUE(baixar_pacote(
      https, "https://h/p", pacote, [](int) {}, 1000));
  // 536870912 bytes, the figure that the installation's error text for an oversized package
  // carries.
  EXPECT_EQ(kPacoteMaximo, 512u * 1024 * 1024);
}

TEST(Download, StartUpRemovesPackagesOfEarlierRunsOnly) {
  teste::PastasTemporarias pastas;
  auto pasta = pasta_dos_pacotes(pastas);
  EXPECT_EQ(pasta, pastas.local() / "atualizacao");
  remover_pacotes_antigos(pastas);  // no folder yet: nothing to do
  fs::create_directories(pasta);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the removal runs.
  std::ofstream(pasta / "pacote-0123456789abcdef") << "instalador antigo";
  std::ofstream(pasta / "pacote-fedcba9876543210") << "meio download";
  std::ofstream(pastas.local() / "vizinho") << "fica";
  remover_pacotes_antigos(pastas);
  // The folder itself survives and is just emptied; is_empty would throw if it were gone.
  EXPECT_TRUE(fs::is_empty(pasta));
  EXPECT_TRUE(fs::exists(pastas.local() / "vizinho"));

#if !defined(_WIN32)  // mingw's std::filesystem makes no links; Windows' own port keeps its folder private
  // A link in the folder's place leads nowhere: what it points at stays.
  teste::PastasTemporarias outras;
  fs::create_directories(outras.raiz / "alvo");
  std::ofstream(outras.raiz / "alvo" / "arquivo") << "fica";
  // The link's parent must exist first, since creating a link makes no folders.
  fs::create_directories(outras.local());
  fs::create_directory_symlink(outras.raiz / "alvo", pasta_dos_pacotes(outras));
  remover_pacotes_antigos(outras);
  EXPECT_TRUE(fs::exists(outras.raiz / "alvo" / "arquivo"));
#endif
}

}  // namespace
}  // namespace vorlane
