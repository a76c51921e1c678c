// Keys and signature files of minisign: the parsers, and the trusted-comment version reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "atualizacao/aceitacao.hpp"
#include "atualizacao/minisign.hpp"
#include "base/base64.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
  (void)vorlane::ler_chave_publica(texto);
  (void)vorlane::ler_chave_publica(vorlane::base64_codificar(texto));
  if (auto a = vorlane::ler_assinatura(texto); a && a->comentario_confiavel.size() > tamanho) __builtin_trap();
  (void)vorlane::versao_no_comentario_confiavel(texto);
  return 0;
}
