// The compiled-in window icon is icons/32x32.png, pixel for pixel.
#include <gtest/gtest.h>

#include "pacote/auxiliares.hpp"
#include "pacote/servidor.hpp"

namespace vorlane {
namespace {

TEST(IconeEmbutido, SaoOsPixelsRgbaDoIcone32) {
  Icone icone = icone_embutido();
  ASSERT_EQ(icone.largura, 32);
  ASSERT_EQ(icone.altura, 32);
  ASSERT_EQ(icone.rgba.size(), 4096u);

  EXPECT_EQ(teste::hexa(icone.rgba), teste::rgba_pelo_python(VORLANE_FONTE_DIR "/icons/32x32.png"));
}

}  // namespace
}  // namespace vorlane
