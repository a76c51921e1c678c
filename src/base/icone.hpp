// An icon as raw pixels, as the window and the tray take it.
#pragma once
#include <span>

namespace vorlane {

struct Icone {
  int largura = 0;
  int altura = 0;
  std::span<const unsigned char> rgba;  // largura * altura * 4 bytes
};

}  // namespace vorlane
