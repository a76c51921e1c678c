// The window-state file's reader on arbitrary text: never crashes, and what it reads survives a rewrite.
#include <cstdint>
#include <string_view>

#include "janela/estado_da_janela.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace vorlane;
  auto lidos = ler_estados({reinterpret_cast<const char*>(dados), tamanho});
  auto texto = escrever_estados(lidos);
  if (escrever_estados(ler_estados(texto)) != texto) __builtin_trap();
  for (const auto& [rotulo, estado] : lidos) {
    (void)estado;
    plano_de_restauro(lidos, rotulo, {{0, 0, 1366, 768}, {1366, -200, 1920, 1080}});
  }
  return 0;
}
