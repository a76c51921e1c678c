/*
 * Checks the file in the roaming folder that holds the highest version run so far.
 * registrar_maior_versao writes the given version only when the file is missing, unreadable as a
 * version or lower, and ler_maior_versao reads it back, empty when there is nothing to read. Each
 * test works in its own temporary folders.
 */
#include "atualizacao/maior_versao.hpp"

#include <gtest/gtest.h>

#include "fakes/atualizacao_falsa.hpp"

namespace vorlane {
namespace {

const char* const kArquivo = "maior-versao-executada";

TEST(MaiorVersao, StartUpRecordOnlyEverRaisesTheFile) {
  struct Caso {
    std::string nome;
    std::optional<std::string> antes;  // nullopt: no file
    std::string depois;
  } casos[] = {
      {"missing file written", std::nullopt, "0.1.1639"},
      {"lower version raised", "0.1.1638", "0.1.1639"},
      {"pre-release of the running version raised", "0.1.1639-rc.1", "0.1.1639"},
      {"equal version kept as it is", " 0.1.1639\n", " 0.1.1639\n"},
      {"higher version kept", "0.2.0", "0.2.0"},
      {"higher version with whitespace kept", "\t0.2.0 \r\n", "\t0.2.0 \r\n"},
      {"garbage replaced", "não é versão", "0.1.1639"},
      {"empty file replaced", "", "0.1.1639"},
  };
  for (const auto& c : casos) {
    teste::PastasTemporarias pastas;
    if (c.antes) {
      std::filesystem::create_directories(pastas.roaming());
      // Binary mode keeps "\r\n" and "\n" untouched, since the kept rows compare the file byte for
      // byte: a version that is not lower must not even be trimmed.
      std::ofstream(pastas.roaming() / kArquivo, std::ios::binary) << *c.antes;
    }
    registrar_maior_versao(pastas, "0.1.1639");
    EXPECT_EQ(teste::ler_arquivo(pastas.roaming() / kArquivo), c.depois) << c.nome;
  }
}

TEST(MaiorVersao, ReadsWhatTheRecordWrote) {
  teste::PastasTemporarias pastas;
  EXPECT_FALSE(ler_maior_versao(pastas));
  registrar_maior_versao(pastas, "0.1.1640-beta.1+ci.9");
  // Pre-release and build metadata must both survive the round trip.
  ASSERT_TRUE(ler_maior_versao(pastas));
  EXPECT_EQ(ler_maior_versao(pastas)->texto(), "0.1.1640-beta.1+ci.9");
}

TEST(MaiorVersao, AnUnwritableFolderIsIgnored) {
  teste::PastasTemporarias pastas;
  // A file where the roaming folder should be: the folder can be neither made nor written.
  std::ofstream(pastas.roaming()) << "x";
  registrar_maior_versao(pastas, "0.1.1639");
  EXPECT_FALSE(ler_maior_versao(pastas));
  EXPECT_EQ(teste::ler_arquivo(pastas.roaming()), "x");
}

}  // namespace
}  // namespace vorlane
