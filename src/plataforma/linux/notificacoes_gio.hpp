// Notifications through the freedesktop notification service, called over the session bus.
#pragma once
#include <gio/gio.h>

#include <string>

#include "plataforma/linux/gobject.hpp"
#include "plataforma/notificacoes.hpp"

namespace vorlane::linux {

class NotificacoesGio final : public Notificacoes {
 public:
  // Without a session bus every notification is refused.
  explicit NotificacoesGio(std::string nome_do_app);
  void mostrar(std::string titulo, std::string corpo, std::function<void(bool)> ao_terminar) override;

 private:
  std::string nome_do_app_;
  Ref<GDBusConnection> conexao_;
};

}  // namespace vorlane::linux
