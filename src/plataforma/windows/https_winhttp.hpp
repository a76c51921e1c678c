// HTTPS over WinHTTP: https only (redirects too), the system certificate store, time-outs for stalls.
#pragma once
#include <windows.h>
#include <winhttp.h>

#include <memory>

#include "plataforma/https.hpp"

namespace vorlane::windows {

struct FecharInternet {
  void operator()(HINTERNET h) const { WinHttpCloseHandle(h); }
};
using Internet = std::unique_ptr<void, FecharInternet>;

class HttpsWinHttp final : public Https {
 public:
  HttpsWinHttp();
  Status obter(const std::string& url, std::string_view aceitar, const AoPedaco& ao_pedaco) override;

 private:
  Internet sessao_;  // WinHTTP session handles are safe to share between threads
};

}  // namespace vorlane::windows
