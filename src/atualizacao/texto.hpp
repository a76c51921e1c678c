// UTF-8 text helpers for the update engine: validity, Unicode whitespace trimming and word splitting.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

bool utf8_valido(std::string_view texto);

// Unicode White_Space at either end; bytes that are not valid UTF-8 count as non-space.
std::string_view aparar(std::string_view texto);

// Words between runs of Unicode whitespace; none for a text made only of whitespace.
std::vector<std::string_view> palavras(std::string_view texto);

// Lower case for matching ASCII fragments: ASCII letters, plus the Kelvin sign, the one other
// character whose lower case is an ASCII letter. Everything else is kept as it is.
std::string minusculas(std::string_view texto);

}  // namespace vorlane
