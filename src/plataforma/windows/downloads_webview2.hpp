// Downloads refused in a WebView2 webview: neither window of the shell saves what a page offers.
#pragma once
#include <windows.h>

#include "WebView2.h"

namespace vorlane::windows {

// Every download of view is cancelled before a destination is chosen, so not even a partial file
// is written. E_NOINTERFACE: this runtime cannot refuse them, and the caller makes no window.
HRESULT recusar_downloads(ICoreWebView2* view);

}  // namespace vorlane::windows
