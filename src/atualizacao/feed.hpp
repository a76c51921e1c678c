// The release feed: its JSON document and the update facility that asks for it.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.hpp"
#include "base/semver.hpp"
#include "plataforma/https.hpp"

namespace vorlane {

struct ConfiguracaoDeAtualizacao {
  std::string versao_atual;
  std::string chave_publica;  // Base64 of the minisign public key file
  std::string feed_principal;
  std::string feed_reserva;
  std::vector<std::string> chaves_de_plataforma;      // feed entries this build reads, in order
  std::vector<std::string> argumentos_do_instalador;  // installer switches, then this process's arguments
};

// From the build settings.
ConfiguracaoDeAtualizacao configuracao_embutida();

// "primary (reserva: reserve)", the feed address text of the log.
std::string texto_do_feed(const ConfiguracaoDeAtualizacao& c);

struct Lancamento {
  std::string versao;      // as the feed wrote it
  std::string url;         // the package
  std::string assinatura;  // Base64 of the package's .minisig file
};

// The document's version and the first of `chaves` present under "platforms" (nullopt if none is).
struct DocumentoDoFeed {
  std::string versao;
  std::optional<Lancamento> lancamento;
};
Resultado<DocumentoDoFeed> ler_feed(std::string_view texto, std::span<const std::string> chaves);

// The update facility, set up from a configuration it has checked.
class Atualizador {
 public:
  static Resultado<Atualizador> montar(const ConfiguracaoDeAtualizacao& c);
  // The primary address first, the reserve only when the primary gave no usable document.
  // nullopt: the feed holds nothing newer than the running version.
  Resultado<std::optional<Lancamento>> consultar(Https& https) const;
  const Semver& atual() const { return atual_; }

 private:
  Atualizador(ConfiguracaoDeAtualizacao c, Semver atual) : c_(std::move(c)), atual_(std::move(atual)) {}
  Resultado<DocumentoDoFeed> pedir(Https& https, const std::string& url) const;

  ConfiguracaoDeAtualizacao c_;
  Semver atual_;
};

}  // namespace vorlane
