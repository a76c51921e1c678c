// Reads the application icon: 8-bit RGBA, non-interlaced PNG, the only kind the icons folder holds.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "base/resultado.hpp"

namespace vorlane::gerador {

struct ImagemRgba {
  std::uint32_t largura = 0;
  std::uint32_t altura = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

Resultado<ImagemRgba> ler_png_rgba(std::span<const std::uint8_t> arquivo);

}  // namespace vorlane::gerador
