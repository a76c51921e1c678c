/*
 * Cancels a webview's downloads through its DownloadStarting event, which needs ICoreWebView2_4.
 */
#include "plataforma/windows/downloads_webview2.hpp"

#include "plataforma/windows/com.hpp"

namespace vorlane::windows {

HRESULT recusar_downloads(ICoreWebView2* view) {
  auto view4 = Com<ICoreWebView2>::copiar(view).consultar<ICoreWebView2_4>(IID_ICoreWebView2_4);
  if (!view4) return E_NOINTERFACE;
  auto ao_iniciar =
      manipulador<ICoreWebView2DownloadStartingEventHandler, IID_ICoreWebView2DownloadStartingEventHandler>(
          [](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) -> HRESULT {
            // Handled keeps the default download interface from showing; Cancel stops the download
            // itself.
            args->put_Handled(TRUE);
            return args->put_Cancel(TRUE);
          });
  EventRegistrationToken marca;
  // The event source holds its own reference to the handler, so ao_iniciar may go.
  return view4->add_DownloadStarting(ao_iniciar.get(), &marca);
}

}  // namespace vorlane::windows
