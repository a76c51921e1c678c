// Finds a page's inline scripts, whose hashes the content policy must list for them to run.
#pragma once
#include <string_view>
#include <vector>

namespace vorlane::gerador {

// The exact text between the tags of every <script> without a src attribute, in page order.
// Comments are skipped, as the browser does.
std::vector<std::string_view> scripts_em_linha(std::string_view html);

}  // namespace vorlane::gerador
