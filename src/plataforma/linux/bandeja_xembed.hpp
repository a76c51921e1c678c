// Tray icon through the XEmbed system tray (GtkStatusIcon), for X11 panels without StatusNotifierItem.
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string_view>

#include "plataforma/bandeja.hpp"
#include "plataforma/linux/bandeja_linux.hpp"

namespace vorlane::linux {

class BandejaXembed final : public Bandeja {
 public:
  // Fails off X11 and when no tray manager owns the screen's _NET_SYSTEM_TRAY_S<n> selection.
  Status criar(const EspecDaBandeja& espec, std::function<void(std::string_view id)> ao_menu,
               std::function<void(const EventoDoIcone&)> ao_icone) override;

 private:
  static gboolean apertou(GtkStatusIcon*, GdkEventButton* evento, gpointer eu);
  static gboolean soltou(GtkStatusIcon*, GdkEventButton* evento, gpointer eu);
  static void pediu_menu(GtkStatusIcon*, guint botao, guint instante, gpointer eu);

  std::function<void(const EventoDoIcone&)> ao_icone_;
  bool menu_no_clique_esquerdo_ = false;
  std::unique_ptr<MenuDaBandeja> menu_;
  Ref<GtkStatusIcon> icone_;  // declared last: its signals point at the members above
};

}  // namespace vorlane::linux
