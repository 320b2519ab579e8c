// UTF-8 decoding that refuses every invalid form: stray continuation bytes, overlong forms,
// surrogates, code points past U+10FFFF and truncated sequences.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

bool isValidUtf8(std::string_view bytes);

// The text the bytes spell, taking over their storage, or none when they are not UTF-8.
std::optional<std::string> decodeUtf8(std::string bytes);

} // namespace foundation
