// Reading a real update package whole, for the process ports' tests of each platform.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "plataforma/processo.hpp"

namespace vorlane::teste {

// Every byte of the package from its first; a refused read fails the test.
inline std::string lido(Pacote& p) {
  std::string r;
  EXPECT_TRUE(p.ler([&](std::span<const std::uint8_t> pedaco) { r.append(pedaco.begin(), pedaco.end()); }));
  return r;
}

}  // namespace vorlane::teste
