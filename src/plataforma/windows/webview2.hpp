// The WebView2 runtime as seen through WebView2Loader.dll, loaded at run time from the folder of
// the executable (never from the search path), so the program starts even where it is missing.
#pragma once
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "WebView2.h"
#include "base/resultado.hpp"

namespace vorlane::windows {

// The installed runtime's version ("120.0.2210.91"), or nullopt when the loader or the runtime is missing.
std::optional<std::string> versao_do_webview2();

// The start-up facility: Ok with a runtime; otherwise the dialog saying it must be installed, then the error.
Status exigir_webview2();

// CreateCoreWebView2EnvironmentWithOptions of the loader, on the system-wide runtime.
HRESULT criar_ambiente(const std::filesystem::path& dados, ICoreWebView2EnvironmentOptions* opcoes,
                       ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* pronto);

}  // namespace vorlane::windows
