// The notification-area icon with its menu.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/icone.hpp"
#include "base/resultado.hpp"

namespace vorlane {

// Describes a tray icon as plain data, with an interface that creates it. `criar` takes the
// description and two callbacks: one receives a menu item's id, the other the pointer events on
// the icon.
struct ItemDeMenu {
  std::string id;
  std::string texto;
};

struct EspecDaBandeja {
  std::string id;
  std::string dica;
  std::vector<ItemDeMenu> itens;
  bool menu_no_clique_esquerdo = false;
  Icone icone;
};

enum class Botao { Esquerdo, Direito, Meio };
enum class AcaoDoPonteiro { Pressionou, Soltou, CliqueDuplo, Entrou, Moveu, Saiu };

struct EventoDoIcone {
  AcaoDoPonteiro acao;
  // An event built from its action alone reads as Esquerdo, so handlers need to test `acao` too.
  Botao botao = Botao::Esquerdo;
};

class Bandeja {
 public:
  virtual ~Bandeja() = default;
  virtual Status criar(const EspecDaBandeja& espec, std::function<void(std::string_view id)> ao_menu,
                       std::function<void(const EventoDoIcone&)> ao_icone) = 0;
};

}  // namespace vorlane
