// The native save dialog (GtkFileChooserNative, the portal's when there is one).
#pragma once
#include <gtk/gtk.h>

#include <functional>

#include "plataforma/dialogo_de_salvar.hpp"

namespace vorlane::linux {

class DialogoDeSalvarGtk final : public DialogoDeSalvar {
 public:
  // The parent is looked up when the dialog opens: commands exist before the window does.
  explicit DialogoDeSalvarGtk(std::function<GtkWindow*()> pai) : pai_(std::move(pai)) {}
  void escolher(std::string nome_sugerido, std::function<void(Escolha)> ao_fechar) override;

 private:
  std::function<GtkWindow*()> pai_;
};

}  // namespace vorlane::linux
