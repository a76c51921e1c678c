// Any request path against the compiled-in bundle: it must resolve to an entry of the table,
// decompress to that entry, and carry a policy exactly when the answer is HTML.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pacote/servidor.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace vorlane;
  const std::string_view caminho(reinterpret_cast<const char*>(dados), tamanho);
  const PacoteWeb& pacote = pacote_embutido();

  std::string chave = resolver_caminho(caminho, [&](std::string_view k) { return pacote.procurar(k) != nullptr; });
  const EntradaDoPacote* entrada = pacote.procurar(chave);
  if (entrada == nullptr) std::abort();
  // A path that is already a plain key answers that key.
  if (pacote.procurar(caminho) && caminho.find_first_of("%?#") == std::string_view::npos && chave != caminho)
    std::abort();

  RespostaDoAtivo resposta = servir_ativo(caminho);
  if (resposta.corpo.size() != entrada->tamanho) std::abort();
  if (resposta.politica.has_value() != (resposta.tipo == "text/html")) std::abort();
  return 0;
}
