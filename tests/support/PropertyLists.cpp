/*
 * Builds property lists that hold one array of strings, either by joining XML text or through
 * libplist, and returns the file's bytes in a string.
 */
#include <support/PropertyLists.h>

#include <plist/plist.h>

#include <cstdlib>

namespace testsupport {
namespace {

// Looks at each input character once, so the ampersand that begins a replacement is not escaped
// again.
std::string escapeXml(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::string xmlPropertyList(const std::vector<std::string>& texts)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<array>\n";
    for (const auto& text : texts)
        xml += "\t<string>" + escapeXml(text) + "</string>\n";
    return xml + "</array>\n</plist>\n";
}

std::string binaryPropertyList(const std::vector<std::string>& texts)
{
    plist_t array = plist_new_array();
    // The array takes ownership of each appended node, so freeing the array at the end frees them
    // all.
    for (const auto& text : texts)
        plist_array_append_item(array, plist_new_string(text.c_str()));
    char* data = nullptr;
    uint32_t length = 0;
    plist_to_bin(array, &data, &length);
    // Binary data may contain zero bytes, so the copy goes by length. It must precede the free.
    std::string bytes(data, length);
    std::free(data);
    plist_free(array);
    return bytes;
}

} // namespace testsupport
