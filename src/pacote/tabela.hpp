// The embedded web bundle as the generator lays it out: read-only, looked up by exact key in constant time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vorlane {

struct EntradaDoPacote {
  std::string_view chave;                             // "/index.html", "/assets/index-….js"
  std::span<const std::uint8_t> comprimido;           // Brotli
  std::size_t tamanho = 0;                            // once decompressed
  std::span<const std::string_view> hashes_em_linha;  // "'sha256-…'" of the page's inline scripts
};

struct Diretiva {
  std::string_view nome;
  std::span<const std::string_view> fontes;
};

struct PacoteWeb {
  std::span<const EntradaDoPacote> entradas;         // in the slot order of the perfect hash
  std::span<const std::uint32_t> sementes;           // of the perfect hash, one per bucket
  std::span<const std::string_view> hashes_globais;  // one per script module
  std::span<const Diretiva> politica;                // the built-in content policy

  const EntradaDoPacote* procurar(std::string_view chave) const;  // nullptr when absent
};

// The bundle compiled into this executable (defined by the generated source).
const PacoteWeb& pacote_embutido();

}  // namespace vorlane
