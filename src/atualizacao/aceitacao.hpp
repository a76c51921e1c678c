// The anti-rollback acceptance test of a release found in the feed.
#pragma once
#include <optional>
#include <string_view>

#include "atualizacao/minisign.hpp"
#include "base/resultado.hpp"
#include "base/semver.hpp"

namespace vorlane {

// The one version named by the "file:" token of a trusted comment.
std::optional<Semver> versao_no_comentario_confiavel(std::string_view comentario);

// Accepted: the release's signature, which `chave` vouches for, so the version read from its trusted
// comment is the signer's. Refused: the reason as the error's text, tested in a fixed order.
Resultado<AssinaturaMinisign> aceitar_lancamento(std::string_view versao, std::string_view assinatura,
                                                 const ChavePublica& chave, const Semver& atual,
                                                 const std::optional<Semver>& maior_executada);

}  // namespace vorlane
