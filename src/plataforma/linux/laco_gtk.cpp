#include "plataforma/linux/laco_gtk.hpp"

#include <gtk/gtk.h>

#include <memory>

namespace vorlane::linux {

int LacoGtk::rodar() {
  gtk_main();
  return status_;
}

bool LacoGtk::pedir_saida(int status) {
  if (gtk_main_level() == 0) return false;
  status_ = status;
  gtk_main_quit();
  return true;
}

void LacoGtk::no_laco(std::function<void()> tarefa) {
  // Always deferred, never run in place, so tasks keep the order they were handed over in.
  auto caixa = std::make_unique<std::function<void()>>(std::move(tarefa));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer dados) -> gboolean {
        (*static_cast<std::function<void()>*>(dados))();
        return G_SOURCE_REMOVE;
      },
      caixa.release(), [](gpointer dados) { delete static_cast<std::function<void()>*>(dados); });
}

}  // namespace vorlane::linux
