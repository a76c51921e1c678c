// The tray menu as com.canonical.dbusmenu, for StatusNotifierItem hosts that draw the menu from the Menu property.
#pragma once
#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "plataforma/bandeja.hpp"

namespace vorlane::linux {

struct SoltaNoDbus {
  void operator()(GDBusNodeInfo* no) const { g_dbus_node_info_unref(no); }
};
using NoDbus = std::unique_ptr<GDBusNodeInfo, SoltaNoDbus>;

class MenuExportado {
 public:
  static constexpr const char* kCaminho = "/MenuBar";

  MenuExportado(GDBusConnection* conexao, std::vector<ItemDeMenu> itens,
                std::function<void(std::string_view id)> ao_menu);
  ~MenuExportado();
  MenuExportado(const MenuExportado&) = delete;
  MenuExportado& operator=(const MenuExportado&) = delete;

  Status exportar();

 private:
  static void metodo(GDBusConnection*, const gchar* remetente, const gchar* caminho, const gchar* interface,
                     const gchar* nome, GVariant* parametros, GDBusMethodInvocation* chamada, gpointer eu);
  static GVariant* propriedade(GDBusConnection*, const gchar* remetente, const gchar* caminho, const gchar* interface,
                               const gchar* nome, GError** erro, gpointer eu);
  bool existe(gint32 id) const;
  GVariant* propriedades(gint32 id) const;
  GVariant* arvore(gint32 id) const;
  void evento(gint32 id, std::string_view tipo);  // id must exist

  GDBusConnection* conexao_;       // owned by BandejaSni, which outlives this
  std::vector<ItemDeMenu> itens_;  // item id = index + 1; id 0 is the root
  std::function<void(std::string_view)> ao_menu_;
  NoDbus interface_;
  guint registro_ = 0;
};

}  // namespace vorlane::linux
