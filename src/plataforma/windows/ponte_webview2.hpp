// The command bridge over WebView2's web messages: the page's bridge object with its relay,
// injected at document creation, and answers that only ever go to the main window's app page.
#pragma once
#include <windows.h>

#include <string_view>

#include "WebView2.h"
#include "comandos/contrato.hpp"
#include "comandos/ponte.hpp"

namespace vorlane::windows {

// ponte must outlive the webview.
HRESULT instalar_ponte(ICoreWebView2* view, const Ponte& ponte);
void emitir_na_pagina(ICoreWebView2* view, std::string_view evento, const Json& carga);

}  // namespace vorlane::windows
