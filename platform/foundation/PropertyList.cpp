/*
 * Reads a property-list file whole into memory, lets libplist parse it and copies the root array's
 * entries out as texts. Control runs one way: readFile gives the bytes, readPropertyListArray
 * parses them, checks the root and walks its items. Each failure on the way gives none; an array
 * without items gives an empty vector instead. The file and the parsed tree are held by owning
 * pointers, so early returns release them too.
 */
#include <foundation/PropertyList.h>

#include <plist/plist.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

namespace foundation {
namespace {

// plist_t is a plain void pointer, so its owner is a unique_ptr<void> with this deleter. Freeing
// the root frees the nodes below it.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    // Directories are turned away here, since fopen can succeed on one.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    std::string contents;
    char buffer[16384];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        contents.append(buffer, count);
    // fread gives 0 both at the end and on an error; without this check a half-read file would
    // pass for a whole one.
    if (std::ferror(file.get()))
        return std::nullopt;
    return contents;
}

} // namespace

std::optional<std::vector<PropertyListText>> readPropertyListArray(const std::filesystem::path& path)
{
    const std::optional<std::string> contents = readFile(path);
    // libplist takes a 32-bit length: a file of 4294967296 bytes would be cast to 0.
    if (!contents || contents->empty() || contents->size() > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;

    plist_t parsed = nullptr;
    plist_from_memory(contents->data(), static_cast<std::uint32_t>(contents->size()), &parsed);
    const std::unique_ptr<void, PlistDeleter> root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_ARRAY)
        return std::nullopt;

    std::vector<PropertyListText> entries;
    const std::uint32_t count = plist_array_get_size(root.get());
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        plist_t item = plist_array_get_item(root.get(), i);
        if (plist_get_node_type(item) != PLIST_STRING) {
            // An entry that is not a text keeps its place, so indexes match the file: "a", 5, "b"
            // gives "a", none, "b".
            entries.emplace_back(std::nullopt);
            continue;
        }
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(item, &length);
        // The pointer leads into the tree, which dies with root, so the text is copied.
        entries.emplace_back(text ? std::string(text, length) : std::string());
    }
    return entries;
}

} // namespace foundation
