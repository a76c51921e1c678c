// WebView2.h asks for the Windows SDK's spelling; mingw-w64 ships the header in lower case.
#pragma once
#include <eventtoken.h>
