// The release feed as the network delivers it: the document reader, then the acceptance test on what it found.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "atualizacao/aceitacao.hpp"
#include "atualizacao/feed.hpp"
#include "base/base64.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  static const std::vector<std::string> chaves = {"linux-x86_64-deb", "linux-x86_64"};
  static const auto atual = *vorlane::semver_ler("0.1.1639");
  static const auto chave = *vorlane::ler_chave_publica(vorlane::base64_codificar(
      "untrusted comment: minisign public key\nRWRBsjVO2vm/Xlhbw2RShoTQVkF4U5B/tpfb4zOLnaBT7LoWiBA6vUJa\n"));
  std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
  auto doc = vorlane::ler_feed(texto, chaves);
  if (doc && doc->lancamento) {
    (void)vorlane::aceitar_lancamento(doc->lancamento->versao, doc->lancamento->assinatura, chave, atual, std::nullopt);
    if (auto v = vorlane::semver_ler(doc->versao)) (void)v->texto();
  }
  return 0;
}
