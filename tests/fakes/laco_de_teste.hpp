// Runs the default GLib main context until an asynchronous answer arrives, or gives up after a while.
#pragma once
#include <glib.h>

#include <functional>
#include <optional>

namespace vorlane::teste {

// iniciar receives the callback that delivers the answer; nullopt when nothing came within segundos.
template <class T>
std::optional<T> esperar(const std::function<void(std::function<void(T)>)>& iniciar, guint segundos = 20) {
  std::optional<T> resposta;
  bool esgotou = false;
  auto esgotar = [](gpointer dados) -> gboolean {
    *static_cast<bool*>(dados) = true;
    return G_SOURCE_REMOVE;
  };
  guint relogio = g_timeout_add_seconds(segundos, esgotar, &esgotou);
  iniciar([&resposta](T valor) { resposta = std::move(valor); });
  while (!resposta && !esgotou) g_main_context_iteration(nullptr, TRUE);
  if (!esgotou) g_source_remove(relogio);
  return resposta;
}

}  // namespace vorlane::teste
