// Text as Unicode scalar values: the input rules count, trim and screen characters, not bytes.
#pragma once
#include <string>
#include <string_view>

#include "base/utf8.hpp"

namespace vorlane {

// The Unicode White_Space property (tab, line feed, no-break space, ideographic space, ...).
bool espaco_unicode(char32_t c);
// C0 and C1 controls and DEL: U+0000 to U+001F and U+007F to U+009F.
bool controle(char32_t c);

std::u32string_view aparar_espacos(std::u32string_view texto);

}  // namespace vorlane
