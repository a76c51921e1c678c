// Downloads in a web context: none, ever. The web client saves files through its own command.
#pragma once
#include <webkit2/webkit2.h>

namespace vorlane::linux {

// Without a handler WebKitGTK saves any attachment into the Downloads folder unasked.
void recusar_downloads(WebKitWebContext* contexto);

}  // namespace vorlane::linux
