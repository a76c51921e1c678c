// The record the session vault keeps in the credential store, tied to the current system start.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plataforma/relogio.hpp"

namespace vorlane {

struct Guardado {
  std::int64_t boot = 0;  // boot instant at the moment of writing
  std::string valor;
};

// Compact JSON, fields boot then valor; nullopt when valor is not valid UTF-8.
std::optional<std::string> escrever_guardado(const Guardado& guardado);

// Accepts the fields in any order with unknown fields ignored, or a two-element array [boot, valor];
// a missing or repeated field, a wrong type or anything else is nullopt.
std::optional<Guardado> ler_guardado(std::string_view texto);

// Wall-clock milliseconds at which the system last started.
std::int64_t instante_do_boot(const Relogio& relogio);

inline constexpr std::uint64_t kToleranciaDoBoot = 120'000;  // ms, for clock adjustments and rounding

// Whether a value stored under boot still belongs to the system start seen now.
bool mesmo_boot(std::int64_t guardado, std::int64_t atual);

}  // namespace vorlane
