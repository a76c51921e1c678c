// Hash-and-displace perfect hashing of the bundle keys: built once by the generator, read at run time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

struct HashPerfeito {
  std::vector<std::uint32_t> sementes;  // one per bucket
  std::vector<std::size_t> posicoes;    // posicoes[i]: the slot of the i-th key
};

// Minimal: n keys fill exactly n slots. nullopt when the keys repeat (or, beyond all odds, two
// keys share a 64-bit hash).
std::optional<HashPerfeito> construir_hash_perfeito(std::span<const std::string> chaves);

// The only slot `chave` can occupy in a table of `n` slots; the caller compares the key stored there.
std::size_t posicao_da_chave(std::string_view chave, std::span<const std::uint32_t> sementes, std::size_t n);

}  // namespace vorlane
