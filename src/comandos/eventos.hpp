// The shell's event channel: named JSON events for the pages and for listeners inside the shell.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "comandos/contrato.hpp"

namespace vorlane {

// The shell's own events to the page ("vorlane://atualizacao", ...): a page may not emit these names,
// so nothing a page says can pass for the shell. The page's notices to the shell use kPrefixoDaPagina.
inline constexpr std::string_view kPrefixoDoShell = "vorlane://";
inline constexpr std::string_view kPrefixoDaPagina = "pagina://";
inline constexpr std::string_view kEventoPrimeiraPintura = "pagina://primeira-pintura";

class CanalDeEventos {
 public:
  using Ouvinte = std::function<void(const Json&)>;
  // The payload travels as a value; only the window adapter turns it into text for its page.
  using Entrega = std::function<void(std::string_view rotulo, std::string_view evento, const Json& carga)>;

  // entrega: hands an event to the page of the window with that label.
  explicit CanalDeEventos(Entrega entrega) : entrega_(std::move(entrega)) {}

  void ouvir(std::string evento, Ouvinte ouvinte);
  void emitir(std::string_view evento, const Json& carga);                                // every window
  void emitir_para(std::string_view rotulo, std::string_view evento, const Json& carga);  // one window

 private:
  void avisar_ouvintes(std::string_view evento, const Json& carga);
  Entrega entrega_;
  std::map<std::string, std::vector<Ouvinte>, std::less<>> ouvintes_;
};

}  // namespace vorlane
