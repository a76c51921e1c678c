// HTTPS GET with the body delivered piece by piece as it arrives.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/resultado.hpp"

namespace vorlane {

// Called for each received piece of a 2xx answer's body, with the size announced by Content-Length
// (nullopt when the answer announced none). Returning false stops the transfer.
using AoPedaco = std::function<bool(std::span<const std::uint8_t> pedaco, std::optional<std::uint64_t> tamanho_total)>;

class Https {
 public:
  virtual ~Https() = default;
  // Ok once the whole body arrived; Erro for a non-https address, a TLS or network failure, a status
  // outside 200-299, a transfer stopped by ao_pedaco, or one that broke off. Safe to call from any thread.
  virtual Status obter(const std::string& url, std::string_view aceitar, const AoPedaco& ao_pedaco) = 0;
};

}  // namespace vorlane
