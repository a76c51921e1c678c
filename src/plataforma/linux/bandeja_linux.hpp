// The tray on Linux: StatusNotifierItem when a watcher is on the session bus, else an XEmbed icon.
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/bandeja.hpp"
#include "plataforma/linux/gobject.hpp"

namespace vorlane::linux {

enum class FormaDoIcone { Ausente, Valido, Invalido };

// An all-empty Icone means "no image"; anything else must hold exactly largura * altura RGBA pixels.
FormaDoIcone forma_do_icone(const Icone& icone);

// The context menu both kinds of tray pop up; item activation runs on the main thread.
class MenuDaBandeja {
 public:
  MenuDaBandeja(const std::vector<ItemDeMenu>& itens, std::function<void(std::string_view id)> ao_menu);
  ~MenuDaBandeja();
  MenuDaBandeja(const MenuDaBandeja&) = delete;
  MenuDaBandeja& operator=(const MenuDaBandeja&) = delete;

  void abrir_em(int x, int y);  // root-window coordinates given by a D-Bus tray host
  void abrir_no_ponteiro();

 private:
  struct Item {
    std::string id;
    MenuDaBandeja* dono;
  };
  static void ativado(GtkMenuItem*, gpointer dado);

  std::function<void(std::string_view)> ao_menu_;
  std::vector<std::unique_ptr<Item>> itens_;
  GtkWidget* menu_;  // owned: sunk reference, destroyed with this
};

class BandejaLinux final : public Bandeja {
 public:
  Status criar(const EspecDaBandeja& espec, std::function<void(std::string_view id)> ao_menu,
               std::function<void(const EventoDoIcone&)> ao_icone) override;

 private:
  std::unique_ptr<Bandeja> escolhida_;
};

}  // namespace vorlane::linux
