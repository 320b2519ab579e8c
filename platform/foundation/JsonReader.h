// The JSON reader: accepts a JSON text only as the app's rules allow and hands its values to
// a handler as they are read, or builds a tree of them.
//
// Accepted: an array or an object at the top; tab, line feed, carriage return and space as
// whitespace; nothing but whitespace after the top value; at most kJsonMaxDepth levels of
// nesting, the top counted as the first; numbers of at most kJsonMaxNumberDigits digits whose
// power of ten, fraction digits counted in, lies in kJsonMinPowerOfTen..kJsonMaxPowerOfTen.
// Any \u escape is allowed: one of a surrogate without its other half stands for U+FFFD,
// the replacement character, so that every text read is UTF-8.
// Everything else (an empty or whitespace-only text, an early end, a bare value at the top,
// invalid UTF-8) is refused, which gives no value and raises nothing.
#pragma once

#include <foundation/JsonValue.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

inline constexpr int kJsonMaxDepth = 32;
inline constexpr int kJsonMaxNumberDigits = 38;
inline constexpr int kJsonMinPowerOfTen = -128;
inline constexpr int kJsonMaxPowerOfTen = 127;

// Receives the values of a text in reading order. Each call may answer false to stop the
// reading at once. Values arrive before the whole text is checked: a handler must not act
// on them until readJson has answered kAccepted.
class JsonHandler {
public:
    virtual ~JsonHandler() = default;
    virtual bool null() = 0;
    virtual bool boolean(bool value) = 0;
    // A number as it is written in the text, for instance "-12.50e3".
    virtual bool number(std::string_view text) = 0;
    virtual bool string(std::string_view text) = 0;
    virtual bool key(std::string_view name) = 0;
    virtual bool startArray() = 0;
    virtual bool endArray() = 0;
    virtual bool startObject() = 0;
    virtual bool endObject() = 0;
};

enum class JsonResult { kAccepted, kRefused, kStopped };

// Reads the text into the handler.
JsonResult readJson(std::string_view text, JsonHandler& handler);

// The same, faster, for a text the caller gives up: strings are unescaped within it, so its
// contents are undefined afterwards. The handler's views point into it.
JsonResult readJsonInPlace(std::string& text, JsonHandler& handler);

// The value tree of an accepted text, or none. A member name that stands twice in one
// object keeps the later value.
std::optional<JsonValue> parseJson(std::string_view text);

// Whether a number written as in JSON lies within the reader's range.
bool isJsonNumberInRange(std::string_view text);

} // namespace foundation
