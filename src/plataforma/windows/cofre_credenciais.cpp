/*
 * Keeps one secret text in the Windows credential store, under a target name fixed at
 * construction. Each operation is a single blocking call whose outcome goes to the callback before
 * the method returns.
 */
#include "plataforma/windows/cofre_credenciais.hpp"

#include <windows.h>
#include <wincred.h>

#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

struct LiberarCredencial {
  void operator()(PCREDENTIALW c) const { CredFree(c); }
};
using Credencial = std::unique_ptr<CREDENTIALW, LiberarCredencial>;

}  // namespace

CofreDeCredenciais::CofreDeCredenciais(std::string servico, std::string conta)
    : alvo_(largo(conta + "." + servico)), conta_(largo(conta)) {}

void CofreDeCredenciais::disponivel(std::function<void(bool)> resposta) {
  PCREDENTIALW c = nullptr;
  bool lido = CredReadW(alvo_.c_str(), CRED_TYPE_GENERIC, 0, &c);
  Credencial dono(c);
  // A missing entry also proves that the store answers, so only other errors count as unavailable.
  resposta(lido || GetLastError() == ERROR_NOT_FOUND);
}

void CofreDeCredenciais::ler(std::function<void(std::optional<std::string>)> resposta) {
  PCREDENTIALW c = nullptr;
  if (!CredReadW(alvo_.c_str(), CRED_TYPE_GENERIC, 0, &c)) return resposta(std::nullopt);
  Credencial dono(c);
  // The blob carries no terminator, so its stored size sets the length.
  resposta(std::string(reinterpret_cast<const char*>(c->CredentialBlob), c->CredentialBlobSize));
}

void CofreDeCredenciais::gravar(std::string texto, std::function<void(bool)> resposta) {
  if (texto.size() > kTamanhoMaximoDaCredencial) return resposta(false);
  CREDENTIALW c{};
  c.Type = CRED_TYPE_GENERIC;
  c.TargetName = alvo_.data();
  c.UserName = conta_.data();
  c.CredentialBlob = reinterpret_cast<LPBYTE>(texto.data());
  c.CredentialBlobSize = static_cast<DWORD>(texto.size());
  c.Persist = CRED_PERSIST_LOCAL_MACHINE;
  bool gravou = CredWriteW(&c, 0);
  // Wiped only after CredWriteW, because the blob points into this text.
  SecureZeroMemory(texto.data(), texto.size());
  resposta(gravou);
}

void CofreDeCredenciais::apagar(std::function<void()> pronto) {
  // The result is ignored: pronto runs even when there was no entry to delete.
  CredDeleteW(alvo_.c_str(), CRED_TYPE_GENERIC, 0);
  pronto();
}

}  // namespace vorlane::windows
