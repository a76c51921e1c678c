// The native save dialog (GtkFileChooserNative, the portal's when there is one).
#pragma once
#include <gtk/gtk.h>

#include "plataforma/dialogo_de_salvar.hpp"

namespace vorlane::linux {

class DialogoDeSalvarGtk final : public DialogoDeSalvar {
 public:
  explicit DialogoDeSalvarGtk(GtkWindow* pai) : pai_(pai) {}  // pai may be null
  void escolher(std::string nome_sugerido, std::function<void(Escolha)> ao_fechar) override;

 private:
  GtkWindow* pai_;
};

}  // namespace vorlane::linux
