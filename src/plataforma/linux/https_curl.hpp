// HTTPS over libcurl: https only (redirects too), the system certificate store, time-outs for stalls.
#pragma once
#include <atomic>
#include <mutex>
#include <string>

#include "configuracao.hpp"
#include "plataforma/https.hpp"

namespace vorlane {

class HttpsCurl final : public Https {
 public:
  // ca_extra: a CA file trusted besides the system store (test builds only; empty in releases).
  explicit HttpsCurl(std::string ca_extra = std::string(config::kCaExtra));
  ~HttpsCurl() override;
  HttpsCurl(const HttpsCurl&) = delete;
  HttpsCurl& operator=(const HttpsCurl&) = delete;

  Status obter(const std::string& url, std::string_view aceitar, const AoPedaco& ao_pedaco) override;

 private:
  std::string ca_extra_;
  std::once_flag inicio_;
  std::atomic<bool> iniciada_ = false;
};

}  // namespace vorlane
