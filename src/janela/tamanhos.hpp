// The windows' built-in sizes, in logical pixels, which each platform's adapter applies.
#pragma once

namespace vorlane {

struct Tamanho {
  int largura;
  int altura;
};

inline constexpr Tamanho kTamanhoInicialDaPrincipal{1280, 800};
inline constexpr Tamanho kTamanhoMinimoDaPrincipal{1024, 700};

}  // namespace vorlane
