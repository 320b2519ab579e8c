// Property-list files (XML or binary) read through libplist.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

// One entry of a property-list array: its text, or none when the entry is not a text.
using PropertyListText = std::optional<std::string>;

// The array that the file at the path holds, or none when the file cannot be read or parsed
// or its root is not an array.
std::optional<std::vector<PropertyListText>> readPropertyListArray(const std::filesystem::path& path);

} // namespace foundation
