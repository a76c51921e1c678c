// The file-name rule on arbitrary bytes: whatever comes back must be a harmless single name.
#include <cstdint>
#include <string_view>

#include "comandos/gerais/nome_de_arquivo.hpp"
#include "base/unicode.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace vorlane;
  auto nome = nome_de_arquivo_seguro({reinterpret_cast<const char*>(dados), tamanho});
  if (!nome) return 0;
  auto caracteres = utf8_decodificar(*nome);
  if (utf8_codificar(caracteres) != *nome) __builtin_trap();  // valid UTF-8 out
  if (caracteres.empty() || caracteres.size() > kLimiteDoNomeDeArquivo + 8) __builtin_trap();
  if (espaco_unicode(caracteres.front())) __builtin_trap();
  if (nome->find("..") != std::string::npos) __builtin_trap();
  for (char32_t c : caracteres)
    if (controle(c) || std::u32string_view(U"/\\\"*:<>?|").find(c) != std::u32string_view::npos) __builtin_trap();
  return 0;
}
