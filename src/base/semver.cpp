#include "base/semver.hpp"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace vorlane {
namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }
bool alfanumerico_ou_hifen(char c) { return digito(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }
bool numerico(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), digito); }

std::optional<std::uint64_t> numero(std::string_view s) {
  if (!numerico(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t v = 0;
  auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (erro != std::errc{} || fim != s.data() + s.size()) return std::nullopt;
  return v;
}

std::vector<std::string_view> partes(std::string_view s, char sep) {
  std::vector<std::string_view> r;
  for (;;) {
    auto p = s.find(sep);
    r.push_back(s.substr(0, p));
    if (p == std::string_view::npos) return r;
    s.remove_prefix(p + 1);
  }
}

bool identificadores_validos(std::string_view s) {
  auto ids = partes(s, '.');
  return std::all_of(ids.begin(), ids.end(), [](std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), alfanumerico_ou_hifen);
  });
}

// Numeric identifiers rank below alphanumeric ones and compare as numbers.
std::strong_ordering comparar_identificador(const std::string& a, const std::string& b) {
  bool na = numerico(a), nb = numerico(b);
  if (na && nb) {
    if (a.size() != b.size()) return a.size() <=> b.size();  // no leading zeros, so longer is larger
    return a.compare(b) <=> 0;
  }
  if (na != nb) return na ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<Semver> semver_ler(std::string_view texto) {
  Semver v;
  if (auto mais = texto.find('+'); mais != std::string_view::npos) {
    v.build = std::string(texto.substr(mais + 1));
    if (!identificadores_validos(v.build)) return std::nullopt;
    texto = texto.substr(0, mais);
  }
  if (auto hifen = texto.find('-'); hifen != std::string_view::npos) {
    auto pre = texto.substr(hifen + 1);
    if (!identificadores_validos(pre)) return std::nullopt;
    for (auto id : partes(pre, '.')) {
      if (numerico(id) && id.size() > 1 && id[0] == '0') return std::nullopt;
      v.pre.emplace_back(id);
    }
    texto = texto.substr(0, hifen);
  }
  auto nucleo = partes(texto, '.');
  if (nucleo.size() != 3) return std::nullopt;
  auto a = numero(nucleo[0]), b = numero(nucleo[1]), c = numero(nucleo[2]);
  if (!a || !b || !c) return std::nullopt;
  v.maior = *a;
  v.menor = *b;
  v.correcao = *c;
  return v;
}

std::string Semver::texto() const {
  auto t = std::to_string(maior) + "." + std::to_string(menor) + "." + std::to_string(correcao);
  for (std::size_t i = 0; i < pre.size(); ++i) t += (i == 0 ? "-" : ".") + pre[i];
  if (!build.empty()) t += "+" + build;
  return t;
}

std::strong_ordering operator<=>(const Semver& a, const Semver& b) {
  if (auto c = std::tie(a.maior, a.menor, a.correcao) <=> std::tie(b.maior, b.menor, b.correcao); std::is_neq(c))
    return c;
  if (a.pre.empty() != b.pre.empty()) return a.pre.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  for (std::size_t i = 0; i < std::min(a.pre.size(), b.pre.size()); ++i)
    if (auto c = comparar_identificador(a.pre[i], b.pre[i]); std::is_neq(c)) return c;
  if (auto c = a.pre.size() <=> b.pre.size(); std::is_neq(c)) return c;
  if (a.build.empty() != b.build.empty())
    return a.build.empty() ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.build.compare(b.build) <=> 0;
}

}  // namespace vorlane
