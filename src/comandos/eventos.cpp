#include "comandos/eventos.hpp"

#include "janela/ciclo_de_vida.hpp"

namespace vorlane {

void CanalDeEventos::ouvir(std::string evento, Ouvinte ouvinte) { ouvintes_[std::move(evento)].push_back(std::move(ouvinte)); }

void CanalDeEventos::avisar_ouvintes(std::string_view evento, std::string_view carga_json) {
  auto it = ouvintes_.find(evento);
  if (it == ouvintes_.end()) return;
  auto carga = Json::parse(carga_json, nullptr, false);
  for (const auto& ouvinte : it->second) ouvinte(carga);
}

void CanalDeEventos::emitir_texto(std::string_view evento, std::string_view carga_json) {
  avisar_ouvintes(evento, carga_json);
  // Only the main window's page has the bridge; other windows get nothing.
  entrega_(kRotuloPrincipal, evento, carga_json);
}

void CanalDeEventos::emitir_para(std::string_view rotulo, std::string_view evento, std::string_view carga_json) {
  avisar_ouvintes(evento, carga_json);
  if (rotulo == kRotuloPrincipal) entrega_(rotulo, evento, carga_json);
}

}  // namespace vorlane
