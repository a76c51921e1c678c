#include "atualizacao/download.hpp"

#include <gtest/gtest.h>

#include "fakes/atualizacao_falsa.hpp"

namespace vorlane {
namespace {
namespace fs = std::filesystem;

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

TEST(Download, WritesThePiecesToANewFileAndReportsEachOne) {
  teste::PastasTemporarias pastas;
  auto pasta = pasta_privada(pastas.local());
  ASSERT_TRUE(pasta);
  teste::HttpsFalso https;
  https.respostas["https://h/p"] = {{std::string(300, 'a'), std::string(300, 'b'), std::string(400, 'c')}, 1000};
  std::vector<int> vistos;
  auto p1 = baixar_pacote(https, "https://h/p", *pasta, [&](int pct) { vistos.push_back(pct); });
  auto p2 = baixar_pacote(https, "https://h/p", *pasta, [](int) {});
  ASSERT_TRUE(p1);
  ASSERT_TRUE(p2);
  EXPECT_EQ(vistos, (std::vector<int>{30, 60, 100}));
  EXPECT_EQ(teste::ler_arquivo(*p1), std::string(300, 'a') + std::string(300, 'b') + std::string(400, 'c'));
  EXPECT_NE(*p1, *p2);
  EXPECT_EQ(p1->parent_path(), *pasta);
}

TEST(Download, ABrokenTransferLeavesNoFile) {
  teste::PastasTemporarias pastas;
  auto pasta = *pasta_privada(pastas.local());
  teste::HttpsFalso https;
  https.respostas["https://h/p"] = {{"abc"}, std::nullopt, "conexão encerrada antes do fim"};
  auto r = baixar_pacote(https, "https://h/p", pasta, [](int) {});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro().mensagem, "conexão encerrada antes do fim");
  EXPECT_TRUE(fs::is_empty(pasta));
}

TEST(Download, PrivateFolderIsOwnerOnlyAndNeverALink) {
  teste::PastasTemporarias pastas;
  fs::create_directories(pastas.local() / "atualizacao");
  fs::permissions(pastas.local() / "atualizacao", fs::perms::all);  // left world-writable by someone
  auto pasta = pasta_privada(pastas.local());
  ASSERT_TRUE(pasta);
  EXPECT_EQ(fs::status(*pasta).permissions(), fs::perms::owner_all);

  teste::PastasTemporarias outras;
  fs::create_directories(outras.local());
  fs::create_directories(outras.raiz / "alvo");
  fs::create_directory_symlink(outras.raiz / "alvo", outras.local() / "atualizacao");
  EXPECT_FALSE(pasta_privada(outras.local()));

  EXPECT_FALSE(pasta_privada({}));
}

}  // namespace
}  // namespace vorlane
