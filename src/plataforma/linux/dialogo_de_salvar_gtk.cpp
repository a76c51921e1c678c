/*
 * Opens a native save dialog and reports the outcome to a callback as a path, a cancellation or a
 * destination with no local path. escolher returns without waiting; the answer comes later through
 * the main loop to ao_responder, which translates it with escolha.
 */
#include "plataforma/linux/dialogo_de_salvar_gtk.hpp"

#include <memory>

namespace vorlane::linux {

namespace {

using AoFechar = std::function<void(Escolha)>;

Escolha escolha(GtkFileChooser* seletor, gint resposta) {
  if (resposta != GTK_RESPONSE_ACCEPT) return Cancelado{};
  g_autoptr(GFile) arquivo = gtk_file_chooser_get_file(seletor);
  g_autofree gchar* caminho = arquivo ? g_file_get_path(arquivo) : nullptr;
  // A remote location can be a valid GFile and still have no local path, so it is told apart from
  // a cancellation.
  if (!caminho) return DestinoNaoLocal{};
  return std::filesystem::path(caminho);
}

void ao_responder(GtkNativeDialog* dialogo, gint resposta, gpointer dados) {
  (*static_cast<AoFechar*>(dados))(escolha(GTK_FILE_CHOOSER(dialogo), resposta));
  // Drops the reference taken at creation; the signal emission holds its own until we return.
  g_object_unref(dialogo);
}

// Runs when the signal's closure is destroyed, so the callback lives exactly as long as its
// connection.
void soltar(gpointer dados, GClosure*) { delete static_cast<AoFechar*>(dados); }

}  // namespace

void DialogoDeSalvarGtk::escolher(std::string nome_sugerido, std::function<void(Escolha)> ao_fechar) {
  // Only the suggested name: no title, no filter, no starting folder.
  GtkFileChooserNative* dialogo =
      gtk_file_chooser_native_new(nullptr, pai_ ? pai_() : nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  auto* seletor = GTK_FILE_CHOOSER(dialogo);
  gtk_file_chooser_set_do_overwrite_confirmation(seletor, TRUE);
  gtk_file_chooser_set_current_name(seletor, nome_sugerido.c_str());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialogo), TRUE);
  g_signal_connect_data(dialogo, "response", G_CALLBACK(ao_responder),
                        std::make_unique<AoFechar>(std::move(ao_fechar)).release(), soltar, GConnectFlags{});
  // The local pointer ends here; the creation reference keeps the dialog alive until ao_responder
  // releases it.
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialogo));
}

}  // namespace vorlane::linux
