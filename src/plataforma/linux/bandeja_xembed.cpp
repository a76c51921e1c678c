/*
 * Shows the tray icon through GtkStatusIcon on X11 screens that have an XEmbed tray manager.
 * BandejaXembed::criar checks the icon and the manager before it stores anything, then builds the
 * menu and the icon and connects the signals. Button events become ao_icone_ calls in apertou and
 * soltou, while the menu opens from soltou for the left button, if so configured, and from
 * pediu_menu when GTK asks for it.
 */
#include "plataforma/linux/bandeja_xembed.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdkx.h>
#undef Status  // Xlib's macro would shadow vorlane::Status

#include <optional>
#include <string>
#include <utility>

namespace vorlane::linux {

namespace {

// Buttons beyond the usual three, such as the side buttons of a mouse, have no Botao and are
// ignored by the callers.
std::optional<Botao> botao_do_x(guint numero) {
  switch (numero) {
    case GDK_BUTTON_PRIMARY:
      return Botao::Esquerdo;
    case GDK_BUTTON_MIDDLE:
      return Botao::Meio;
    case GDK_BUTTON_SECONDARY:
      return Botao::Direito;
    default:
      return std::nullopt;
  }
}

Status ha_gerente_de_bandeja() {
  GdkDisplay* tela = gdk_display_get_default();
  // Must come first: the gdk_x11 calls below work only on an X11 display, and under Wayland GDK
  // may have another kind.
  if (!tela || !GDK_IS_X11_DISPLAY(tela)) return Erro{"a tela não é X11"};
  const int numero = gdk_x11_screen_get_screen_number(gdk_display_get_default_screen(tela));
  // A tray manager owns one selection per screen, so for screen 0 the name is _NET_SYSTEM_TRAY_S0.
  // No owner means nothing would dock the icon.
  const std::string selecao = "_NET_SYSTEM_TRAY_S" + std::to_string(numero);
  if (XGetSelectionOwner(gdk_x11_display_get_xdisplay(tela),
                         gdk_x11_get_xatom_by_name_for_display(tela, selecao.c_str())) == None) {
    return Erro{"nenhum gerente de bandeja XEmbed (" + selecao + " sem dono)"};
  }
  return Ok{};
}

// The identifier goes in the icon window's WM_CLASS. gtk_status_icon_set_name would unmap and re-map the
// already docked window for that, which trips a GDK assertion; the class is only a property, so set it in place.
void nomear(GtkStatusIcon* icone, const std::string& id) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  const auto janela = static_cast<Window>(gtk_status_icon_get_x11_window_id(icone));
  G_GNUC_END_IGNORE_DEPRECATIONS
  std::string nome = id;
  // XClassHint takes non-const pointers, hence the local copy of the id; it serves as both
  // instance and class name.
  XClassHint classe{nome.data(), nome.data()};
  XSetClassHint(gdk_x11_display_get_xdisplay(gdk_display_get_default()), janela, &classe);
}

}  // namespace

Status BandejaXembed::criar(const EspecDaBandeja& espec, std::function<void(std::string_view id)> ao_menu,
                            std::function<void(const EventoDoIcone&)> ao_icone) {
  if (icone_) return Erro{"bandeja já criada"};
  const auto forma = forma_do_icone(espec.icone);
  if (forma == FormaDoIcone::Invalido) return Erro{"imagem da bandeja com tamanho incoerente"};
  if (auto gerente = ha_gerente_de_bandeja(); !gerente) return gerente;

  ao_icone_ = std::move(ao_icone);
  menu_no_clique_esquerdo_ = espec.menu_no_clique_esquerdo;
  menu_ = std::make_unique<MenuDaBandeja>(espec.itens, std::move(ao_menu));

  g_autoptr(GdkPixbuf) imagem = nullptr;
  if (forma == FormaDoIcone::Valido) {
    // Copied: the span is only valid during this call.
    g_autoptr(GBytes) copia = g_bytes_new(espec.icone.rgba.data(), espec.icone.rgba.size());
    // The rows are packed without padding, so the stride is the width times 4 bytes. The pixbuf
    // keeps its own reference to copia, which may then go out of scope.
    imagem = gdk_pixbuf_new_from_bytes(copia, GDK_COLORSPACE_RGB, TRUE, 8, espec.icone.largura, espec.icone.altura,
                                       espec.icone.largura * 4);
  }
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  icone_.reset(GTK_STATUS_ICON(g_object_new(GTK_TYPE_STATUS_ICON, "title", espec.dica.c_str(), "tooltip-text",
                                            espec.dica.c_str(), "pixbuf", imagem, nullptr)));
  nomear(icone_.get(), espec.id);
  // The handlers get this as a raw pointer, so the object must outlive the icon's signals.
  g_signal_connect(icone_.get(), "button-press-event", G_CALLBACK(&BandejaXembed::apertou), this);
  g_signal_connect(icone_.get(), "button-release-event", G_CALLBACK(&BandejaXembed::soltou), this);
  g_signal_connect(icone_.get(), "popup-menu", G_CALLBACK(&BandejaXembed::pediu_menu), this);
  G_GNUC_END_IGNORE_DEPRECATIONS
  return Ok{};
}

// GDK sends a double click as extra event after the second normal press, so listeners get
// Pressionou twice before CliqueDuplo. Triple presses match neither branch and are dropped.
gboolean BandejaXembed::apertou(GtkStatusIcon*, GdkEventButton* evento, gpointer eu) {
  const auto botao = botao_do_x(evento->button);
  if (!botao) return FALSE;
  if (evento->type == GDK_BUTTON_PRESS) {
    static_cast<BandejaXembed*>(eu)->ao_icone_({AcaoDoPonteiro::Pressionou, *botao});
  } else if (evento->type == GDK_2BUTTON_PRESS) {
    static_cast<BandejaXembed*>(eu)->ao_icone_({AcaoDoPonteiro::CliqueDuplo, *botao});
  }
  return FALSE;  // GtkStatusIcon still turns the right press into popup-menu
}

gboolean BandejaXembed::soltou(GtkStatusIcon*, GdkEventButton* evento, gpointer eu) {
  auto* self = static_cast<BandejaXembed*>(eu);
  const auto botao = botao_do_x(evento->button);
  if (!botao) return FALSE;
  self->ao_icone_({AcaoDoPonteiro::Soltou, *botao});
  // Opened on release and after the callback has run; the right button is left out here because
  // its menu comes through pediu_menu.
  if (*botao == Botao::Esquerdo && self->menu_no_clique_esquerdo_) self->menu_->abrir_no_ponteiro();
  return FALSE;
}

// The button and time arguments are not needed, since abrir_no_ponteiro looks up the current event
// itself.
void BandejaXembed::pediu_menu(GtkStatusIcon*, guint, guint, gpointer eu) {
  static_cast<BandejaXembed*>(eu)->menu_->abrir_no_ponteiro();
}

}  // namespace vorlane::linux
