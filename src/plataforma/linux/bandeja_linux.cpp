/*
 * Chooses the tray implementation and holds what both kinds share: the icon check and the GTK
 * context menu. BandejaLinux::criar tries StatusNotifierItem first and XEmbed second, keeps the
 * first that succeeds in escolhida_, and joins both messages when neither does. MenuDaBandeja
 * routes the activation of an entry through its Item back to ao_menu_.
 */
#include "plataforma/linux/bandeja_linux.hpp"

#include <cstddef>
#include <utility>

#include "plataforma/linux/bandeja_sni.hpp"
#include "plataforma/linux/bandeja_xembed.hpp"

namespace vorlane::linux {

FormaDoIcone forma_do_icone(const Icone& icone) {
  if (icone.largura == 0 && icone.altura == 0 && icone.rgba.empty()) return FormaDoIcone::Ausente;
  if (icone.largura <= 0 || icone.altura <= 0) return FormaDoIcone::Invalido;
  // Two positive ints times 4 cannot wrap a 64-bit size_t.
  const auto bytes = static_cast<std::size_t>(icone.largura) * static_cast<std::size_t>(icone.altura) * 4;
  // A 16 x 16 icon needs 16 * 16 * 4 = 1024 bytes; one byte more or less makes it invalid.
  return icone.rgba.size() == bytes ? FormaDoIcone::Valido : FormaDoIcone::Invalido;
}

MenuDaBandeja::MenuDaBandeja(const std::vector<ItemDeMenu>& itens, std::function<void(std::string_view)> ao_menu)
    : ao_menu_(std::move(ao_menu)), menu_(gtk_menu_new()) {
  // A new menu has a floating reference; sinking it makes this object an owner.
  g_object_ref_sink(menu_);
  for (const auto& item : itens) {
    // Plain label: the texts carry no mnemonics or shortcuts.
    GtkWidget* entrada = gtk_menu_item_new_with_label(item.texto.c_str());
    // Allocated one by one, so the address given to the signal stays valid when itens_ grows.
    itens_.push_back(std::make_unique<Item>(Item{item.id, this}));
    g_signal_connect(entrada, "activate", G_CALLBACK(&MenuDaBandeja::ativado), itens_.back().get());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_), entrada);
  }
  gtk_widget_show_all(menu_);
}

MenuDaBandeja::~MenuDaBandeja() {
  // Destroyed explicitly while ao_menu_ and itens_ still exist, since the entries' handlers point
  // to them.
  gtk_widget_destroy(menu_);
  g_object_unref(menu_);
}

void MenuDaBandeja::ativado(GtkMenuItem*, gpointer dado) {
  auto* item = static_cast<Item*>(dado);
  item->dono->ao_menu_(item->id);
}

void MenuDaBandeja::abrir_em(int x, int y) {
  GdkDisplay* tela = gdk_display_get_default();
  GdkWindow* raiz = gdk_screen_get_root_window(gdk_display_get_default_screen(tela));
  // The request came over D-Bus, not with an input event, yet GTK grabs the pointer through one.
  g_autoptr(GdkEvent) gatilho = gdk_event_new(GDK_BUTTON_RELEASE);
  // The event drops a window reference when freed, so it needs one of its own.
  gatilho->button.window = GDK_WINDOW(g_object_ref(raiz));
  gatilho->button.time = GDK_CURRENT_TIME;
  gatilho->button.button = GDK_BUTTON_SECONDARY;
  gdk_event_set_device(gatilho, gdk_seat_get_pointer(gdk_display_get_default_seat(tela)));
  const GdkRectangle ponto{x, y, 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(menu_), raiz, &ponto, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, gatilho);
}

void MenuDaBandeja::abrir_no_ponteiro() {
  g_autoptr(GdkEvent) atual = gtk_get_current_event();
  // A real input event carries the position and device, so it is preferred; without one the
  // pointer is queried.
  if (atual) {
    gtk_menu_popup_at_pointer(GTK_MENU(menu_), atual);
    return;
  }
  GdkDisplay* tela = gdk_display_get_default();
  int x = 0;
  int y = 0;
  gdk_device_get_position(gdk_seat_get_pointer(gdk_display_get_default_seat(tela)), nullptr, &x, &y);
  abrir_em(x, y);
}

Status BandejaLinux::criar(const EspecDaBandeja& espec, std::function<void(std::string_view id)> ao_menu,
                           std::function<void(const EventoDoIcone&)> ao_icone) {
  if (escolhida_) return Erro{"bandeja já criada"};
  auto sni = std::make_unique<BandejaSni>();
  // The callbacks are copied here because the XEmbed attempt may still need them.
  auto por_sni = sni->criar(espec, ao_menu, ao_icone);
  if (por_sni) {
    escolhida_ = std::move(sni);
    return Ok{};
  }
  auto xembed = std::make_unique<BandejaXembed>();
  auto por_xembed = xembed->criar(espec, std::move(ao_menu), std::move(ao_icone));
  if (por_xembed) {
    escolhida_ = std::move(xembed);
    return Ok{};
  }
  return Erro{"StatusNotifierItem: " + por_sni.erro().mensagem + "; XEmbed: " + por_xembed.erro().mensagem};
}

}  // namespace vorlane::linux
