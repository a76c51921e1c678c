// Tray icon as a StatusNotifierItem on the session bus (KDE, GNOME with the AppIndicator extension, waybar...).
#pragma once
#include <gio/gio.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/bandeja.hpp"
#include "plataforma/linux/bandeja_dbusmenu.hpp"
#include "plataforma/linux/bandeja_linux.hpp"
#include "plataforma/linux/dbus_objeto.hpp"

namespace vorlane::linux {

// IconPixmap wants ARGB32 in network byte order; the icon comes as RGBA.
std::vector<unsigned char> argb32_big_endian(std::span<const unsigned char> rgba);

class BandejaSni final : public Bandeja {
 public:
  BandejaSni() = default;
  ~BandejaSni() override;
  BandejaSni(const BandejaSni&) = delete;
  BandejaSni& operator=(const BandejaSni&) = delete;

  // Fails when no StatusNotifierWatcher is on the session bus.
  Status criar(const EspecDaBandeja& espec, std::function<void(std::string_view id)> ao_menu,
               std::function<void(const EventoDoIcone&)> ao_icone) override;

 private:
  void metodo(std::string_view nome, GVariant* parametros, GDBusMethodInvocation* chamada);
  GVariant* propriedade(std::string_view p) const;
  static void vigia_apareceu(GDBusConnection*, const gchar* nome, const gchar* dono, gpointer eu);
  static void vigia_sumiu(GDBusConnection*, const gchar* nome, gpointer eu);
  GVariant* pixmaps() const;
  void abrir_menu(int x, int y);

  std::string id_;
  std::string dica_;
  bool menu_no_clique_esquerdo_ = false;
  int largura_ = 0;
  int altura_ = 0;
  std::vector<unsigned char> argb_;
  std::function<void(const EventoDoIcone&)> ao_icone_;
  std::unique_ptr<MenuDaBandeja> menu_;

  Ref<GDBusConnection> conexao_;
  std::unique_ptr<MenuExportado> menu_exportado_;
  std::string nome_no_barramento_;
  bool nome_tomado_ = false;
  ObjetoDbus item_;
  guint vigia_ = 0;
  bool vigia_reiniciou_ = false;
};

}  // namespace vorlane::linux
