/*
 * Passes each event first to the listeners registered under its exact name, in order of
 * registration, and then to the page of the main window. Listeners hear an event sent to another
 * label too, although no page receives it.
 */
#include "comandos/eventos.hpp"

#include "base/rotulos.hpp"

namespace vorlane {

void CanalDeEventos::ouvir(std::string evento, Ouvinte ouvinte) {
  ouvintes_[std::move(evento)].push_back(std::move(ouvinte));
}

void CanalDeEventos::avisar_ouvintes(std::string_view evento, const Json& carga) {
  auto it = ouvintes_.find(evento);
  if (it == ouvintes_.end()) return;
  for (const auto& ouvinte : it->second) ouvinte(carga);
}

void CanalDeEventos::emitir(std::string_view evento, const Json& carga) {
  avisar_ouvintes(evento, carga);
  // Only the main window's page has the bridge; other windows get nothing.
  entrega_(kRotuloPrincipal, evento, carga);
}

void CanalDeEventos::emitir_para(std::string_view rotulo, std::string_view evento, const Json& carga) {
  avisar_ouvintes(evento, carga);
  if (rotulo == kRotuloPrincipal) entrega_(rotulo, evento, carga);
}

}  // namespace vorlane
