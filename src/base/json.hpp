// The shell's one JSON type.
#pragma once
#include <nlohmann/json.hpp>

namespace vorlane {

using Json = nlohmann::ordered_json;  // members keep the order they were written in

}  // namespace vorlane
