// The asset server of the application origin: every request path answers some file of the bundle.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/icone.hpp"
#include "pacote/tabela.hpp"

namespace vorlane {

struct RespostaDoAtivo {
  std::string tipo;
  std::vector<std::uint8_t> corpo;
  std::optional<std::string> politica;  // the Content-Security-Policy header, HTML answers only
};

// The key that answers a request path (query and fragment ignored, percent-escapes decoded);
// "/index.html" when no other key does, so single-page routes land on the page.
std::string resolver_caminho(std::string_view caminho, const std::function<bool(std::string_view chave)>& existe);

std::string_view tipo_de_conteudo(std::string_view chave, std::span<const std::uint8_t> corpo);

// The built-in policy with 'self', every module hash and the page's inline hashes in script-src.
std::string politica_de_conteudo(const PacoteWeb& pacote, const EntradaDoPacote& pagina);

RespostaDoAtivo servir(const PacoteWeb& pacote, std::string_view caminho);

// Bound to the bundle compiled into this executable (defined by the generated source).
RespostaDoAtivo servir_ativo(std::string_view caminho);
Icone icone_embutido();  // 32 × 32 RGBA, the window and tray icon

}  // namespace vorlane
