/*
 * Lays eight invisible grab areas over a widget and turns a primary-button press on one of them
 * into a window resize. com_bordas_de_redimensionar builds the overlay from the kBordas table and
 * gives each event box a pointer to its row, which both signal handlers get back as user data.
 * ao_realizar sets the cursor once the box has its GDK window, and ao_apertar starts the drag.
 */
#include "plataforma/linux/bordas_de_redimensionar.hpp"

namespace vorlane::linux {
namespace {

// Logical pixels. A corner is a 10 by 10 square that covers the ends of the two 4-pixel strips
// meeting there.
constexpr int kEspessura = 4;
constexpr int kCanto = 10;

struct Borda {
  GdkWindowEdge lado;
  GtkAlign horizontal;
  GtkAlign vertical;
  const char* cursor;
};

// Needs static storage: the signal handlers keep pointers to these rows for as long as the widgets
// live.
constexpr Borda kBordas[] = {
    {GDK_WINDOW_EDGE_NORTH, GTK_ALIGN_FILL, GTK_ALIGN_START, "n-resize"},
    {GDK_WINDOW_EDGE_SOUTH, GTK_ALIGN_FILL, GTK_ALIGN_END, "s-resize"},
    {GDK_WINDOW_EDGE_WEST, GTK_ALIGN_START, GTK_ALIGN_FILL, "w-resize"},
    {GDK_WINDOW_EDGE_EAST, GTK_ALIGN_END, GTK_ALIGN_FILL, "e-resize"},
    // Corners last, so they lie above the edges they overlap.
    {GDK_WINDOW_EDGE_NORTH_WEST, GTK_ALIGN_START, GTK_ALIGN_START, "nw-resize"},
    {GDK_WINDOW_EDGE_NORTH_EAST, GTK_ALIGN_END, GTK_ALIGN_START, "ne-resize"},
    {GDK_WINDOW_EDGE_SOUTH_WEST, GTK_ALIGN_START, GTK_ALIGN_END, "sw-resize"},
    {GDK_WINDOW_EDGE_SOUTH_EAST, GTK_ALIGN_END, GTK_ALIGN_END, "se-resize"},
};

gboolean ao_apertar(GtkWidget* alca, GdkEventButton* evento, gpointer dados) {
  const auto* borda = static_cast<const Borda*>(dados);
  auto* janela = GTK_WINDOW(gtk_widget_get_toplevel(alca));
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(janela));
  auto estado = gdk ? gdk_window_get_state(gdk) : GdkWindowState{};
  // A maximized or fullscreen window is not resized by its edges, so the press is left to
  // propagate.
  if (evento->button != GDK_BUTTON_PRIMARY || (estado & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)))
    return FALSE;
  // The window system takes over the pointer from here, which is why it wants root coordinates and
  // the time of the press itself.
  gtk_window_begin_resize_drag(janela, borda->lado, static_cast<int>(evento->button), static_cast<int>(evento->x_root),
                               static_cast<int>(evento->y_root), evento->time);
  return TRUE;
}

void ao_realizar(GtkWidget* alca, gpointer dados) {
  const auto* borda = static_cast<const Borda*>(dados);
  g_autoptr(GdkCursor) cursor = gdk_cursor_new_from_name(gtk_widget_get_display(alca), borda->cursor);
  // An invisible event box takes input through a child window of its parent's; the cursor goes there.
  for (GList* w = gdk_window_peek_children(gtk_widget_get_window(alca)); w; w = w->next) {
    gpointer dono = nullptr;
    gdk_window_get_user_data(GDK_WINDOW(w->data), &dono);
    // GTK stores the owning widget as the window's user data, so this picks the handle's own
    // window among the parent's children.
    if (dono == alca) gdk_window_set_cursor(GDK_WINDOW(w->data), cursor);
  }
}

}  // namespace

GtkWidget* com_bordas_de_redimensionar(GtkWidget* conteudo) {
  GtkWidget* sobreposicao = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(sobreposicao), conteudo);
  for (const Borda& borda : kBordas) {
    GtkWidget* alca = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(alca), FALSE);  // paints nothing: the page shows through
    gtk_event_box_set_above_child(GTK_EVENT_BOX(alca), TRUE);
    gtk_widget_set_halign(alca, borda.horizontal);
    gtk_widget_set_valign(alca, borda.vertical);
    bool canto = borda.horizontal != GTK_ALIGN_FILL && borda.vertical != GTK_ALIGN_FILL;
    // The north edge gets -1 by 4 and is stretched across by FILL; the north-west corner has no
    // FILL axis and gets 10 by 10.
    gtk_widget_set_size_request(alca, borda.horizontal == GTK_ALIGN_FILL ? -1 : (canto ? kCanto : kEspessura),
                                borda.vertical == GTK_ALIGN_FILL ? -1 : (canto ? kCanto : kEspessura));
    gtk_widget_add_events(alca, GDK_BUTTON_PRESS_MASK);
    g_signal_connect(alca, "button-press-event", G_CALLBACK(ao_apertar), const_cast<Borda*>(&borda));
    g_signal_connect_after(alca, "realize", G_CALLBACK(ao_realizar), const_cast<Borda*>(&borda));
    gtk_overlay_add_overlay(GTK_OVERLAY(sobreposicao), alca);
  }
  return sobreposicao;
}

}  // namespace vorlane::linux
