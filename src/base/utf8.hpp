// UTF-8 as the Encoding Standard reads it, shared by the URL parser and the input rules.
#pragma once
#include <string>
#include <string_view>

namespace vorlane {

// Each ill-formed sequence (its maximal part) becomes one U+FFFD, so later rules never see invalid text.
std::u32string utf8_decodificar(std::string_view bytes);
// Surrogates and values past U+10FFFF are written as U+FFFD.
void utf8_anexar(std::string& saida, char32_t c);
std::string utf8_codificar(std::u32string_view texto);

}  // namespace vorlane
