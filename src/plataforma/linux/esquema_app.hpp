// The app origin's custom scheme: served from the compiled-in bundle, secure and CORS-enabled
// so module scripts load, with the content policy on HTML answers.
#pragma once
#include <webkit2/webkit2.h>

namespace vorlane::linux {

void registrar_esquema_do_app(WebKitWebContext* contexto);

}  // namespace vorlane::linux
