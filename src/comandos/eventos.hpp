// The shell's event channel: named JSON events for the pages and for listeners inside the shell.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "comandos/contrato.hpp"

namespace vorlane {

class CanalDeEventos {
 public:
  using Ouvinte = std::function<void(const Json&)>;
  // carga_json: the payload's JSON text, so member order survives the trip.
  using Entrega = std::function<void(std::string_view rotulo, std::string_view evento, std::string_view carga_json)>;

  // entrega: hands an event to the page of the window with that label.
  explicit CanalDeEventos(Entrega entrega) : entrega_(std::move(entrega)) {}

  void ouvir(std::string evento, Ouvinte ouvinte);
  void emitir_texto(std::string_view evento, std::string_view carga_json);  // every window
  void emitir_para(std::string_view rotulo, std::string_view evento, std::string_view carga_json);  // one window
  void emitir(std::string_view evento, const Json& carga) { emitir_texto(evento, texto(carga)); }

  static std::string texto(const Json& carga) { return carga.dump(-1, ' ', false, Json::error_handler_t::replace); }

 private:
  void avisar_ouvintes(std::string_view evento, std::string_view carga_json);
  Entrega entrega_;
  std::map<std::string, std::vector<Ouvinte>, std::less<>> ouvintes_;
};

}  // namespace vorlane
