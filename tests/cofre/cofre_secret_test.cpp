// The Secret Service store against a real one on the session bus (gnome-keyring in the test environment).
#include "plataforma/linux/cofre_secret.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "configuracao.hpp"
#include "contratos/cofre.hpp"
#include "fakes/laco_de_teste.hpp"
#include "plataforma/linux/relogio_linux.hpp"

namespace vorlane::teste {
namespace {

struct SecretService {
  using Relogio = linux::RelogioLinux;
  static std::unique_ptr<CofreDoSistema> criar() {
    return std::make_unique<linux::CofreSecret>(std::string(config::kIdentificador) + ".teste", "sessao");
  }
  static std::optional<std::string> indisponivel() {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return "sem barramento de sessão";
    auto cofre = criar();
    if (esperar<bool>([&](auto r) { cofre->disponivel(r); }) != true) return "Secret Service fora do ar";
    return std::nullopt;
  }
  template <class T>
  static std::optional<T> esperar(const std::function<void(std::function<void(T)>)>& iniciar) {
    return teste::esperar<T>(iniciar);
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Linux, ContratoDoCofre, SecretService);

}  // namespace
}  // namespace vorlane::teste
