// The file writer's contract, run against each platform's writer on the real file system: a save
// replaces the whole file or nothing, and leaves nothing beside it. P is the writer's type.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/atualizacao_falsa.hpp"

namespace vorlane::teste {

template <class P>
struct ContratoDoGravador : ::testing::Test {
  PastasTemporarias pastas;
  P gravador;

  static std::span<const std::uint8_t> bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
  }
  bool gravar(const std::filesystem::path& nome, std::string_view conteudo) {
    return gravador.gravar(pastas.raiz / nome, bytes(conteudo));
  }
  std::vector<std::filesystem::path> conteudo_da_pasta() const {
    std::vector<std::filesystem::path> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pastas.raiz)) nomes.push_back(e.path().filename());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }
};

TYPED_TEST_SUITE_P(ContratoDoGravador);

TYPED_TEST_P(ContratoDoGravador, CreatesOrReplacesTheWholeFileAndLeavesNothingBesideIt) {
  const std::string antigo(100'000, 'a');
  EXPECT_TRUE(this->gravar("relatório.csv", antigo));
  EXPECT_EQ(ler_arquivo(this->pastas.raiz / "relatório.csv"), antigo);
  EXPECT_TRUE(this->gravar("relatório.csv", "b;c\n"));  // shorter: no tail of the old file is left
  EXPECT_EQ(ler_arquivo(this->pastas.raiz / "relatório.csv"), "b;c\n");
  EXPECT_TRUE(this->gravar("vazio", ""));
  EXPECT_EQ(ler_arquivo(this->pastas.raiz / "vazio"), "");
  EXPECT_EQ(this->conteudo_da_pasta(), (std::vector<std::filesystem::path>{"relatório.csv", "vazio"}));
}

TYPED_TEST_P(ContratoDoGravador, AFailedSaveTouchesNothing) {
  EXPECT_FALSE(this->gravar(std::filesystem::path("nao-existe") / "a.txt", "x"));
  // The final swap cannot replace a folder that holds something.
  std::filesystem::create_directories(this->pastas.raiz / "ocupado" / "dentro");
  EXPECT_FALSE(this->gravar("ocupado", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(this->pastas.raiz / "ocupado" / "dentro"));
  EXPECT_EQ(this->conteudo_da_pasta(), std::vector<std::filesystem::path>{"ocupado"});  // no temporary left
}

REGISTER_TYPED_TEST_SUITE_P(ContratoDoGravador, CreatesOrReplacesTheWholeFileAndLeavesNothingBesideIt,
                            AFailedSaveTouchesNothing);

}  // namespace vorlane::teste
