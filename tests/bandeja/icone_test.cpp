#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plataforma/linux/bandeja_linux.hpp"
#include "plataforma/linux/bandeja_sni.hpp"

namespace vorlane::linux {
namespace {

using Bytes = std::vector<unsigned char>;

struct CasoDeConversao {
  std::string nome;
  Bytes rgba;
  Bytes argb;
};

TEST(IconeDaBandeja, RgbaViraArgbEmOrdemDeRede) {
  const std::vector<CasoDeConversao> casos = {
      {"vermelho opaco", {0xFF, 0x00, 0x00, 0xFF}, {0xFF, 0xFF, 0x00, 0x00}},
      {"azul meio transparente", {0x00, 0x00, 0xFF, 0x80}, {0x80, 0x00, 0x00, 0xFF}},
      {"canais todos diferentes", {0x11, 0x22, 0x33, 0x44}, {0x44, 0x11, 0x22, 0x33}},
      {"transparente conserva a cor", {0x10, 0x20, 0x30, 0x00}, {0x00, 0x10, 0x20, 0x30}},
      {"pixels seguem na mesma ordem", {1, 2, 3, 4, 5, 6, 7, 8}, {4, 1, 2, 3, 8, 5, 6, 7}},
      {"sem pixels", {}, {}},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(argb32_big_endian(caso.rgba), caso.argb) << caso.nome;
  }
}

struct CasoDeForma {
  std::string nome;
  int largura;
  int altura;
  std::size_t bytes;
  FormaDoIcone forma;
};

TEST(IconeDaBandeja, SoAceitaPixelsQueBatemComAsMedidas) {
  const std::vector<CasoDeForma> casos = {
      {"sem imagem", 0, 0, 0, FormaDoIcone::Ausente},
      {"32x32 completo", 32, 32, 32 * 32 * 4, FormaDoIcone::Valido},
      {"retangular", 16, 8, 16 * 8 * 4, FormaDoIcone::Valido},
      {"um byte a menos", 32, 32, 32 * 32 * 4 - 1, FormaDoIcone::Invalido},
      {"um pixel a mais", 32, 32, 32 * 32 * 4 + 4, FormaDoIcone::Invalido},
      {"bytes sem medidas", 0, 0, 4, FormaDoIcone::Invalido},
      {"medidas sem bytes", 32, 32, 0, FormaDoIcone::Invalido},
      {"largura zero", 0, 32, 0, FormaDoIcone::Invalido},
      {"largura negativa", -32, -32, 32 * 32 * 4, FormaDoIcone::Invalido},
      // 65536² * 4 wraps to 0 in 32 bits: must not pass as an empty image.
      {"medidas que estouram", 65536, 65536, 0, FormaDoIcone::Invalido},
  };
  for (const auto& caso : casos) {
    const Bytes dados(caso.bytes, 0x7F);
    const Icone icone{caso.largura, caso.altura, dados};
    EXPECT_EQ(forma_do_icone(icone), caso.forma) << caso.nome;
  }
}

}  // namespace
}  // namespace vorlane::linux
