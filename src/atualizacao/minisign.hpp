// minisign keys and signatures: the built-in public key, signature files, package verification.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/resultado.hpp"
#include "plataforma/processo.hpp"

namespace vorlane {

struct ChavePublica {
  std::array<std::uint8_t, 2> algoritmo;
  std::array<std::uint8_t, 8> id;
  std::array<std::uint8_t, 32> ed25519;
};

// The built-in key text is the Base64 of a whole minisign public key file. nullopt: not usable
// (too long, not Base64 or UTF-8, a secret key, no "untrusted comment:" line, no 42-byte key line).
std::optional<ChavePublica> ler_chave_publica(std::string_view texto);

struct AssinaturaMinisign {
  std::array<std::uint8_t, 2> algoritmo;  // "ED": BLAKE2b-512 of the file signed; "Ed": the raw file (legacy)
  std::array<std::uint8_t, 8> id;
  std::array<std::uint8_t, 64> assinatura;
  std::string comentario_confiavel;                // after "trusted comment: "
  std::array<std::uint8_t, 64> assinatura_global;  // over assinatura followed by comentario_confiavel
};

// The four lines of a .minisig file.
Resultado<AssinaturaMinisign> ler_assinatura(std::string_view arquivo);

// The feed's text of a signature (Base64 of the .minisig file, trimmed) once `chave` vouches for it:
// prehashed, made by this key, and its trusted comment covered by the global signature.
Resultado<AssinaturaMinisign> assinatura_confiavel(const ChavePublica& chave, std::string_view base64);

// The package's bytes, read back from the package itself, against a signature made by `chave`.
Status verificar_pacote(const ChavePublica& chave, const AssinaturaMinisign& assinatura, Pacote& pacote);

}  // namespace vorlane
