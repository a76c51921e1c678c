/*
 * Writes start-up steps to standard error, each name once per process, on one monotonic time
 * scale. The shell's steps are stamped as they happen, while the page's arrive together in one
 * message and are converted first. With config::kLinhaDoTempo off, both marking functions compile
 * to nothing.
 */
#include "inicio/linha_do_tempo.hpp"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "configuracao.hpp"

namespace vorlane {
namespace {

constexpr std::array<std::string_view, 3> kEtapasDaPagina = {"modulo avaliado", "primeiro commit", "primeira pintura"};
constexpr double kLimiteDaPagina = 600'000;  // ms: a page that claims more is not reporting its start-up

// Both bounds are accepted; NaN, infinities, negatives and non-numbers are not.
bool valor_aceito(const Json& v, double teto) {
  if (!v.is_number()) return false;
  double x = v.get<double>();
  return std::isfinite(x) && x >= 0 && x <= teto;
}

void escrever(std::string_view nome, double instante_ms) {
  static std::set<std::string, std::less<>> escritas;
  if (!escritas.emplace(nome).second) return;
  // stdio, not std::cerr: this runs before anything else in main.
  std::fprintf(stderr, "[vorlane] linha do tempo %.*s %.1f\n", static_cast<int>(nome.size()), nome.data(), instante_ms);
  std::fflush(stderr);
}

}  // namespace

std::vector<Etapa> etapas_da_pagina(const Json& carga, double recebido_ms) {
  std::vector<Etapa> etapas;
  if (!carga.is_object() || !carga.contains("agora") || !valor_aceito(carga["agora"], kLimiteDaPagina)) return etapas;
  // When "marcas" is absent the empty default is used and the result is empty. The const reference
  // keeps the returned temporary alive.
  const Json& marcas = carga.value("marcas", Json::object());
  if (!marcas.is_object()) return etapas;
  double agora = carga["agora"].get<double>();
  for (auto nome : kEtapasDaPagina) {
    auto marca = marcas.find(std::string(nome));
    // A missing or bad mark is skipped alone, and the others still count. No mark may lie after
    // agora, the moment of sending.
    if (marca == marcas.end() || !valor_aceito(*marca, agora)) continue;
    // Received at 50000 with agora 1200, a mark of 900 happened 300 ms before sending and becomes
    // 49700; the delivery delay is not subtracted.
    etapas.push_back({std::string(nome), recebido_ms - agora + marca->get<double>()});
  }
  return etapas;
}

double instante_monotonico_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void marcar_etapa(std::string_view nome) {
  if constexpr (config::kLinhaDoTempo) escrever(nome, instante_monotonico_ms());
}

void marcar_etapas_da_pagina(const Json& carga) {
  if constexpr (config::kLinhaDoTempo) {
    for (const auto& etapa : etapas_da_pagina(carga, instante_monotonico_ms())) escrever(etapa.nome, etapa.instante_ms);
  }
}

}  // namespace vorlane
