// The update package's contract, run against each platform's process port on the real file system:
// written once, read whole from its first byte as often as asked, started only once complete, and
// removed when it goes unstarted. P gives P::criar(), the platform's process port.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apoio/pacote_lido.hpp"
#include "fakes/atualizacao_falsa.hpp"

namespace vorlane::teste {

template <class P>
struct ContratoDoPacote : ::testing::Test {
  PastasTemporarias tmp;
  std::unique_ptr<Processo> processo = P::criar();
};

TYPED_TEST_SUITE_P(ContratoDoPacote);

TYPED_TEST_P(ContratoDoPacote, WrittenOnceReadWholeAndRemovedUnlessStarted) {
  auto pasta = this->tmp.raiz / "local" / "atualizacao";  // parents made as needed
  std::string grande(200000, '\0');
  for (std::size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>(i * 7);
  {
    auto criado = this->processo->criar_pacote(pasta);
    ASSERT_TRUE(criado) << criado.erro().mensagem;
    auto& p = **criado;
    EXPECT_FALSE(p.ler([](auto) {}));  // not before the writing ends
    EXPECT_FALSE(p.iniciar(std::vector<std::string>{}));
    ASSERT_TRUE(p.gravar({reinterpret_cast<const std::uint8_t*>(grande.data()), grande.size()}));
    ASSERT_TRUE(p.concluir());
    EXPECT_FALSE(p.gravar({reinterpret_cast<const std::uint8_t*>("x"), 1}));
    EXPECT_EQ(lido(p), grande);
    EXPECT_EQ(lido(p), grande);  // again from the first byte
    // Bytes that are no program: the start fails and says so.
    auto erro = p.iniciar(std::vector<std::string>{});
    ASSERT_FALSE(erro);
    EXPECT_NE(erro.erro().mensagem.find("não foi possível iniciar o instalador"), std::string::npos);
    EXPECT_FALSE(std::filesystem::is_empty(pasta));
  }
  EXPECT_TRUE(std::filesystem::is_empty(pasta));
}

TYPED_TEST_P(ContratoDoPacote, APackageNeedsAFolder) {
  std::ofstream(this->tmp.raiz / "arquivo") << "x";
  EXPECT_FALSE(this->processo->criar_pacote(this->tmp.raiz / "arquivo"));
  EXPECT_FALSE(this->processo->criar_pacote({}));
}

REGISTER_TYPED_TEST_SUITE_P(ContratoDoPacote, WrittenOnceReadWholeAndRemovedUnlessStarted, APackageNeedsAFolder);

}  // namespace vorlane::teste
