// The page side of the command bridge and event channel on WebKitGTK. The message handler
// lives in an isolated script world injected into the top frame only, so neither iframes nor
// other windows can reach it; it answers only while the main view shows the app origin.
#pragma once
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>

#include "comandos/contrato.hpp"
#include "comandos/ponte.hpp"

namespace vorlane::linux {

void instalar_ponte(WebKitUserContentManager* gerenciador, WebKitWebView* view, const Ponte& ponte);

// Delivers a shell event to the page's listeners (main world).
void emitir_na_pagina(WebKitWebView* view, std::string_view evento, const Json& carga);

// The isolated world's name; exposed for tests that check the page cannot see the handler.
inline constexpr const char* kMundoDaPonte = "vorlane-ponte";

}  // namespace vorlane::linux
