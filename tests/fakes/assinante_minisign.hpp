// A minisign signer made for one test: its own Ed25519 key, signatures of any bytes with any trusted
// comment, in the formats the feed carries.
#pragma once
#include <sodium.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/base64.hpp"

namespace vorlane::teste {

class AssinanteMinisign {
 public:
  AssinanteMinisign() {
    if (sodium_init() < 0) std::abort();
    crypto_sign_keypair(publica_.data(), secreta_.data());
    randombytes_buf(id_.data(), id_.size());
  }

  // The built-in key text: Base64 of the whole public key file.
  std::string chave_embutida() const {
    std::string chave = "Ed" + texto(id_) + texto(publica_);
    return base64_codificar("untrusted comment: minisign public key\n" + base64_codificar(chave) + "\n");
  }

  // The .minisig file of `bytes` (prehashed), its trusted comment covered by the global signature.
  std::string arquivo(const std::string& bytes, const std::string& comentario) const {
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> resumo{};
    crypto_generichash(resumo.data(), resumo.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    auto assinatura = assinar(std::string(reinterpret_cast<const char*>(resumo.data()), resumo.size()));
    auto global = assinar(assinatura + comentario);
    return "untrusted comment: signature from minisign secret key\n" +
           base64_codificar("ED" + texto(id_) + assinatura) + "\ntrusted comment: " + comentario + "\n" +
           base64_codificar(global) + "\n";
  }

  // As the feed's `signature` member carries it.
  std::string assinatura(const std::string& bytes, const std::string& comentario) const {
    return base64_codificar(arquivo(bytes, comentario));
  }

 private:
  template <std::size_t N>
  static std::string texto(const std::array<std::uint8_t, N>& a) {
    return {reinterpret_cast<const char*>(a.data()), N};
  }
  std::string assinar(const std::string& mensagem) const {
    std::array<std::uint8_t, crypto_sign_BYTES> r{};
    crypto_sign_detached(r.data(), nullptr, reinterpret_cast<const std::uint8_t*>(mensagem.data()), mensagem.size(),
                         secreta_.data());
    return texto(r);
  }
  std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> publica_{};
  std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secreta_{};
  std::array<std::uint8_t, 8> id_{};
};

}  // namespace vorlane::teste
