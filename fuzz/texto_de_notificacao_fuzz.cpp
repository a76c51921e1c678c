// Notification text cleaning on arbitrary bytes, both modes: the result keeps the rule's promises.
#include <cstdint>
#include <string_view>

#include "comandos/gerais/texto_de_notificacao.hpp"
#include "base/unicode.hpp"

namespace {

void conferir(std::string_view entrada, bool multilinha, std::size_t limite) {
  using namespace vorlane;
  auto limpo = limpar_texto_de_notificacao(entrada, multilinha, limite);
  auto caracteres = utf8_decodificar(limpo);
  if (utf8_codificar(caracteres) != limpo) __builtin_trap();
  if (caracteres.size() > limite) __builtin_trap();
  if (!caracteres.empty() && espaco_unicode(caracteres.front())) __builtin_trap();
  if (limpo.find("  ") != std::string::npos) __builtin_trap();
  for (char32_t c : caracteres)
    if (controle(c) && !(multilinha && c == U'\n')) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
  conferir(entrada, false, vorlane::kLimiteDoTitulo);
  conferir(entrada, true, vorlane::kLimiteDoCorpo);
  return 0;
}
