// The session vault's entry as a generic credential of the Windows Credential Manager.
#pragma once
#include <cstddef>
#include <string>

#include "plataforma/cofre_do_sistema.hpp"

namespace vorlane::windows {

// The Credential Manager's blob limit since Windows 7; mingw-w64's wincred.h still says 512, which
// would refuse every session record longer than that.
inline constexpr std::size_t kTamanhoMaximoDaCredencial = 5 * 512;

// Target name "<conta>.<servico>", user name the account, the value's UTF-8 bytes as the blob,
// kept on this computer only. Calls finish before they answer, on the caller's thread.
class CofreDeCredenciais final : public CofreDoSistema {
 public:
  CofreDeCredenciais(std::string servico, std::string conta);
  void disponivel(std::function<void(bool)> resposta) override;
  void ler(std::function<void(std::optional<std::string>)> resposta) override;
  void gravar(std::string texto, std::function<void(bool)> resposta) override;
  void apagar(std::function<void()> pronto) override;

 private:
  std::wstring alvo_;
  std::wstring conta_;
};

}  // namespace vorlane::windows
