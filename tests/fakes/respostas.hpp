// Collects what a command body answers, so a test can see that it answered exactly once and with what.
#pragma once
#include <string>
#include <vector>

#include "comandos/contrato.hpp"

namespace vorlane::teste {

// An answer as text: the JSON value, or "recusa: <frase>".
inline std::string texto(const Resposta& r) {
  if (const auto* recusa = std::get_if<Recusa>(&r)) return "recusa: " + recusa->frase;
  return std::get<Json>(r).dump();
}

struct Respostas {
  std::vector<Resposta> recebidas;

  Responder responder() {
    return [this](Resposta r) { recebidas.push_back(std::move(r)); };
  }
  // The one answer as text; anything but exactly one answer shows as a count.
  std::string texto() const {
    if (recebidas.size() != 1) return "<" + std::to_string(recebidas.size()) + " respostas>";
    return teste::texto(recebidas[0]);
  }
};

}  // namespace vorlane::teste
