// The app origin on WebView2: the custom scheme registered with the environment, and the embedded
// bundle answering its requests with the content-policy header.
#pragma once
#include <windows.h>

#include "WebView2.h"
#include "plataforma/windows/com.hpp"

namespace vorlane::windows {

// Environment options that register the app scheme (secure, with an authority) and nothing else:
// no extra browser arguments, no language, no single sign-on.
Com<ICoreWebView2EnvironmentOptions> opcoes_do_ambiente();

// Answers every request of this webview for the app origin from the embedded bundle.
HRESULT servir_esquema_do_app(ICoreWebView2* view, const Com<ICoreWebView2Environment>& ambiente);

}  // namespace vorlane::windows
