// Text rules of the update engine over UTF-8: validity, trimming, words, lower case for matching.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

bool utf8_valido(std::string_view texto);

// Without Unicode whitespace at either end; ill-formed bytes come back as U+FFFD.
std::string aparar(std::string_view texto);

// Words between runs of Unicode whitespace; none for a text made only of whitespace.
std::vector<std::string> palavras(std::string_view texto);

// Lower case for matching ASCII fragments: ASCII letters, plus the Kelvin sign, the one other
// character whose lower case is an ASCII letter. Everything else is kept as it is.
std::string minusculas(std::string_view texto);

}  // namespace vorlane
