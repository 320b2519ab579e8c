// UTF-8 decoding that refuses every invalid form: stray continuation bytes, overlong forms,
// surrogates, code points past U+10FFFF and truncated sequences.
#pragma once

#include <string_view>

namespace foundation {

bool isValidUtf8(std::string_view bytes);

} // namespace foundation
