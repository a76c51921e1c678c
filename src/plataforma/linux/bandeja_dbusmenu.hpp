// The tray menu as com.canonical.dbusmenu, for StatusNotifierItem hosts that draw the menu from the Menu property.
#pragma once
#include <gio/gio.h>

#include <functional>
#include <string_view>
#include <vector>

#include "plataforma/bandeja.hpp"
#include "plataforma/linux/dbus_objeto.hpp"

namespace vorlane::linux {

class MenuExportado {
 public:
  static constexpr const char* kCaminho = "/MenuBar";

  MenuExportado(std::vector<ItemDeMenu> itens, std::function<void(std::string_view id)> ao_menu);

  Status exportar(GDBusConnection* conexao);

 private:
  void metodo(std::string_view nome, GVariant* parametros, GDBusMethodInvocation* chamada);
  static GVariant* propriedade(std::string_view p);
  bool existe(gint32 id) const;
  GVariant* propriedades(gint32 id) const;
  GVariant* arvore(gint32 id) const;
  void evento(gint32 id, std::string_view tipo);  // id must exist

  std::vector<ItemDeMenu> itens_;  // item id = index + 1; id 0 is the root
  std::function<void(std::string_view)> ao_menu_;
  ObjetoDbus objeto_;  // last, so it leaves the bus before the items it serves
};

}  // namespace vorlane::linux
