// Window labels: how commands and events address a window.
#pragma once
#include <string_view>

namespace vorlane {

// The main window's label; the only window whose page has the bridge.
inline constexpr std::string_view kRotuloPrincipal = "main";

}  // namespace vorlane
