// The file-name rule: turns a page-supplied name into a safe suggestion for the save dialog.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorlane {

inline constexpr std::size_t kLimiteDoNomeDeArquivo = 120;  // characters

// nullopt: the name carries a refused (executable) extension.
std::optional<std::string> nome_de_arquivo_seguro(std::string_view nome);

}  // namespace vorlane
