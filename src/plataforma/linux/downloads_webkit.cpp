#include "plataforma/linux/downloads_webkit.hpp"

namespace vorlane::linux {

void recusar_downloads(WebKitWebContext* contexto) {
  g_signal_connect(contexto, "download-started", G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                     // Cancelled before a destination is decided, so not even a partial file is written.
                     g_signal_connect(download, "decide-destination",
                                      G_CALLBACK(+[](WebKitDownload* d, char*, gpointer) -> gboolean {
                                        webkit_download_cancel(d);
                                        return TRUE;
                                      }),
                                      nullptr);
                     webkit_download_cancel(download);
                   }),
                   nullptr);
}

}  // namespace vorlane::linux
