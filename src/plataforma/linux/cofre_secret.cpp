#include "plataforma/linux/cofre_secret.hpp"

#include <libsecret/secret.h>

#include <memory>

#include "plataforma/linux/gobject.hpp"

namespace vorlane::linux {

namespace {

// Items are matched by service and account only, whoever wrote them, so a stray value left
// under the same pair by another program is found (and dropped by the vault when unreadable).
const SecretSchema* esquema() {
  static const SecretSchema e = {"com.vorlane.desktop.Credencial",
                                 SECRET_SCHEMA_DONT_MATCH_NAME,
                                 {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                  {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                  {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}}};
  return &e;
}

// The answer travels through the asynchronous call as its user data and is owned again on return.
template <class F>
gpointer levar(F f) {
  return std::make_unique<F>(std::move(f)).release();
}
template <class F>
std::unique_ptr<F> trazer(gpointer dados) {
  return std::unique_ptr<F>(static_cast<F*>(dados));
}

using Sim = std::function<void(bool)>;
using Texto = std::function<void(std::optional<std::string>)>;
using Pronto = std::function<void()>;

}  // namespace

CofreSecret::CofreSecret(std::string servico, std::string conta)
    : servico_(std::move(servico)), conta_(std::move(conta)) {}

// Asynchronous calls throughout: a locked keyring opens an unlock prompt, and a synchronous call
// would freeze the windows until the person answers it.
void CofreSecret::disponivel(std::function<void(bool)> resposta) {
  secret_service_get(
      SECRET_SERVICE_OPEN_SESSION, nullptr,
      [](GObject*, GAsyncResult* resultado, gpointer dados) {
        Ref<SecretService> servico(secret_service_get_finish(resultado, nullptr));
        (*trazer<Sim>(dados))(servico != nullptr);
      },
      levar(std::move(resposta)));
}

void CofreSecret::ler(std::function<void(std::optional<std::string>)> resposta) {
  secret_password_lookup(
      esquema(), nullptr,
      [](GObject*, GAsyncResult* resultado, gpointer dados) {
        auto resposta = trazer<Texto>(dados);
        gchar* senha = secret_password_lookup_finish(resultado, nullptr);
        if (!senha) return (*resposta)(std::nullopt);
        std::string texto(senha);
        secret_password_free(senha);
        (*resposta)(std::move(texto));
      },
      levar(std::move(resposta)), "service", servico_.c_str(), "account", conta_.c_str(), nullptr);
}

void CofreSecret::gravar(std::string texto, std::function<void(bool)> resposta) {
  secret_password_store(
      esquema(), SECRET_COLLECTION_DEFAULT, servico_.c_str(), texto.c_str(), nullptr,
      [](GObject*, GAsyncResult* resultado, gpointer dados) {
        (*trazer<Sim>(dados))(secret_password_store_finish(resultado, nullptr));
      },
      levar(std::move(resposta)), "service", servico_.c_str(), "account", conta_.c_str(), nullptr);
}

void CofreSecret::apagar(std::function<void()> pronto) {
  secret_password_clear(
      esquema(), nullptr,
      [](GObject*, GAsyncResult* resultado, gpointer dados) {
        secret_password_clear_finish(resultado, nullptr);
        (*trazer<Pronto>(dados))();
      },
      levar(std::move(pronto)), "service", servico_.c_str(), "account", conta_.c_str(), nullptr);
}

}  // namespace vorlane::linux
