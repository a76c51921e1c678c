#include "plataforma/linux/area_de_transferencia_gtk.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace vorlane::linux {

namespace {

void entregar(GtkClipboard*, GtkSelectionData* selecao, guint, gpointer dados) {
  const auto* texto = static_cast<const std::string*>(dados);
  gtk_selection_data_set_text(selecao, texto->data(), static_cast<gint>(texto->size()));
}

void soltar(GtkClipboard*, gpointer dados) { delete static_cast<std::string*>(dados); }

}  // namespace

bool AreaDeTransferenciaGtk::copiar_texto(std::string_view texto) {
  std::lock_guard trava(trava_);
  if (!gdk_display_get_default()) return false;
  GtkClipboard* area = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  GtkTargetList* lista = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add_text_targets(lista, 0);
  gint quantos = 0;
  GtkTargetEntry* alvos = gtk_target_table_new_from_list(lista, &quantos);
  gtk_target_list_unref(lista);
  // gtk_clipboard_set_text would hide a failure to own the selection; this call reports it.
  auto copia = std::make_unique<std::string>(texto);
  bool dono = gtk_clipboard_set_with_data(area, alvos, quantos, entregar, soltar, copia.get());
  gtk_target_table_free(alvos, quantos);
  if (!dono) return false;
  [[maybe_unused]] auto* entregue = copia.release();  // the clipboard frees it through soltar
  // Lets a clipboard manager keep the text after the process ends.
  gtk_clipboard_set_can_store(area, nullptr, 0);
  return true;
}

}  // namespace vorlane::linux
