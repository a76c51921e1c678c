// The anti-rollback acceptance test of a release found in the feed.
#pragma once
#include <optional>
#include <string_view>

#include "base/semver.hpp"

namespace vorlane {

// The one version named by the "file:" token of the signature's trusted comment;
// assinatura is the feed's Base64 text of the whole signature file.
std::optional<Semver> versao_no_comentario_confiavel(std::string_view assinatura);

// nullopt: accepted; otherwise the refusal reason, tested in a fixed order.
std::optional<std::string_view> motivo_de_recusa(std::string_view versao, std::string_view assinatura,
                                                 const Semver& atual, const std::optional<Semver>& maior_executada);

}  // namespace vorlane
