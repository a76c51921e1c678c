// The session vault's entry in the Secret Service (gnome-keyring, KWallet), through libsecret.
#pragma once
#include <string>

#include "plataforma/cofre_do_sistema.hpp"

namespace vorlane::linux {

// One item of the default collection, found by its service and account attributes.
class CofreSecret final : public CofreDoSistema {
 public:
  CofreSecret(std::string servico, std::string conta);
  void disponivel(std::function<void(bool)> resposta) override;
  void ler(std::function<void(std::optional<std::string>)> resposta) override;
  void gravar(std::string texto, std::function<void(bool)> resposta) override;
  void apagar(std::function<void()> pronto) override;

 private:
  std::string servico_;
  std::string conta_;
};

}  // namespace vorlane::linux
