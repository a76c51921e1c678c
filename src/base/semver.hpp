// Semantic versions (semver 2.0.0): strict parsing, canonical text and a total order.
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

struct Semver {
  std::uint64_t maior = 0;
  std::uint64_t menor = 0;
  std::uint64_t correcao = 0;
  std::vector<std::string> pre;  // pre-release identifiers; empty: a release
  std::string build;             // build metadata without "+"; empty: none

  std::string texto() const;  // canonical form, e.g. "1.2.3-beta.1+ci.7"

  // Precedence by the standard, then build metadata as a last key (none first, then byte order),
  // so that equality means every part equal.
  friend std::strong_ordering operator<=>(const Semver& a, const Semver& b);
  friend bool operator==(const Semver& a, const Semver& b) { return std::is_eq(a <=> b); }
};

// nullopt for anything outside the grammar: no trimming, no "v" prefix, no leading zeros,
// numbers that do not fit 64 bits.
std::optional<Semver> semver_ler(std::string_view texto);

}  // namespace vorlane
