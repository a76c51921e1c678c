#include "atualizacao/minisign.hpp"

#include <cstring>
#include <vector>

#include <sodium.h>

#include "atualizacao/texto.hpp"
#include "base/base64.hpp"

namespace vorlane {
namespace {

constexpr std::string_view kComentarioNaoConfiavel = "untrusted comment:";
constexpr std::string_view kComentarioConfiavel = "trusted comment: ";

std::vector<std::string_view> linhas(std::string_view texto) {
  std::vector<std::string_view> r;
  while (!texto.empty()) {
    auto fim = texto.find('\n');
    auto linha = texto.substr(0, fim);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    r.push_back(linha);
    if (fim == std::string_view::npos) break;
    texto.remove_prefix(fim + 1);
  }
  return r;
}

template <std::size_t N>
void copiar(std::array<std::uint8_t, N>& destino, const std::uint8_t* origem) {
  std::memcpy(destino.data(), origem, N);
}

bool inicializar_sodium() { return sodium_init() >= 0; }

// Who signed and what the trusted comment says: everything but the package's own bytes.
Status conferir(const ChavePublica& chave, const AssinaturaMinisign& a) {
  if (!inicializar_sodium()) return Erro{"libsodium indisponível"};
  if (chave.algoritmo != std::array<std::uint8_t, 2>{'E', 'd'}) return Erro{"chave pública de algoritmo desconhecido"};
  // Legacy signatures would need the whole package in memory; releases are signed prehashed.
  if (a.algoritmo != std::array<std::uint8_t, 2>{'E', 'D'}) return Erro{"assinatura em formato não aceito"};
  if (a.id != chave.id) return Erro{"assinatura feita por outra chave"};
  std::vector<std::uint8_t> coberto(a.assinatura.begin(), a.assinatura.end());
  coberto.insert(coberto.end(), a.comentario_confiavel.begin(), a.comentario_confiavel.end());
  if (crypto_sign_verify_detached(a.assinatura_global.data(), coberto.data(), coberto.size(), chave.ed25519.data()) !=
      0)
    return Erro{"comentário confiável não confere"};
  return Ok{};
}

}  // namespace

std::optional<ChavePublica> ler_chave_publica(std::string_view texto) {
  auto aparado = aparar(texto);
  if (aparado.empty() || aparado.size() > 1024) return std::nullopt;
  auto arquivo = base64_decodificar(aparado);
  if (!arquivo) return std::nullopt;
  std::string_view conteudo(reinterpret_cast<const char*>(arquivo->data()), arquivo->size());
  if (!utf8_valido(conteudo) || minusculas(conteudo).find("secret key") != std::string::npos) return std::nullopt;
  auto ls = linhas(conteudo);
  if (ls.size() < 2 || !ls[0].starts_with(kComentarioNaoConfiavel)) return std::nullopt;
  auto chave = base64_decodificar(aparar(ls[1]));
  if (!chave || chave->size() != 42) return std::nullopt;
  ChavePublica c;
  copiar(c.algoritmo, chave->data());
  copiar(c.id, chave->data() + 2);
  copiar(c.ed25519, chave->data() + 10);
  return c;
}

Resultado<AssinaturaMinisign> ler_assinatura(std::string_view arquivo) {
  auto ls = linhas(arquivo);
  while (!ls.empty() && ls.back().empty()) ls.pop_back();
  if (ls.size() != 4) return Erro{"assinatura sem as quatro linhas do minisign"};
  if (!ls[0].starts_with(kComentarioNaoConfiavel)) return Erro{"assinatura sem comentário não confiável"};
  if (!ls[2].starts_with(kComentarioConfiavel)) return Erro{"assinatura sem comentário confiável"};
  auto principal = base64_decodificar(ls[1]);
  if (!principal || principal->size() != 74) return Erro{"linha de assinatura inválida"};
  auto global = base64_decodificar(ls[3]);
  if (!global || global->size() != 64) return Erro{"assinatura global inválida"};
  AssinaturaMinisign a;
  copiar(a.algoritmo, principal->data());
  copiar(a.id, principal->data() + 2);
  copiar(a.assinatura, principal->data() + 10);
  a.comentario_confiavel = std::string(ls[2].substr(kComentarioConfiavel.size()));
  copiar(a.assinatura_global, global->data());
  return a;
}

Resultado<AssinaturaMinisign> assinatura_confiavel(const ChavePublica& chave, std::string_view base64) {
  auto bytes = base64_decodificar(aparar(base64));
  if (!bytes) return Erro{"assinatura não está em Base64"};
  std::string_view arquivo(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!utf8_valido(arquivo)) return Erro{"assinatura não é texto UTF-8"};
  auto a = ler_assinatura(arquivo);
  if (!a) return a.erro();
  if (auto s = conferir(chave, *a); !s) return s.erro();
  return a;
}

Status verificar_pacote(const ChavePublica& chave, const AssinaturaMinisign& assinatura, Pacote& pacote) {
  if (auto s = conferir(chave, assinatura); !s) return s;
  crypto_generichash_state estado;
  crypto_generichash_init(&estado, nullptr, 0, crypto_generichash_BYTES_MAX);
  auto lido = pacote.ler(
      [&](std::span<const std::uint8_t> pedaco) { crypto_generichash_update(&estado, pedaco.data(), pedaco.size()); });
  if (!lido) return lido;
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> resumo;
  crypto_generichash_final(&estado, resumo.data(), resumo.size());
  if (crypto_sign_verify_detached(assinatura.assinatura.data(), resumo.data(), resumo.size(), chave.ed25519.data()) !=
      0)
    return Erro{"assinatura do pacote não confere"};
  return Ok{};
}

}  // namespace vorlane
