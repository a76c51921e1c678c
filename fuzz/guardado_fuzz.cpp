// The vault's record reader on arbitrary text: never crashes, and what it reads survives a rewrite.
#include <cstdint>
#include <string_view>

#include "cofre/guardado.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace vorlane;
  auto lido = ler_guardado({reinterpret_cast<const char*>(dados), tamanho});
  if (!lido) return 0;
  auto texto = escrever_guardado(*lido);
  if (!texto) __builtin_trap();  // the reader only yields valid UTF-8
  auto relido = ler_guardado(*texto);
  if (!relido || relido->boot != lido->boot || relido->valor != lido->valor) __builtin_trap();
  if (!mesmo_boot(lido->boot, relido->boot)) __builtin_trap();
  return 0;
}
