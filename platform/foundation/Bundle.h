// The app bundle: the directory of resources installed beside the executable
// (<prefix>/share/movara-tv for <prefix>/bin/movara-tv), or any directory a test names.
#pragma once

#include <foundation/ScopedReplacement.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace foundation {

class Bundle {
public:
    explicit Bundle(std::filesystem::path resourceDirectory);

    // The app's own bundle, found from the executable's path, or the one a test put in force.
    static const Bundle& main();

    // The path of the resource file "<name>.<type>", or none when the bundle has no such file.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type) const;

    const std::filesystem::path& resourcePath() const { return resourceDirectory_; }

private:
    std::filesystem::path resourceDirectory_;
};

// Makes another bundle the main one for its own lifetime (tests).
class ScopedMainBundle : public ScopedReplacement<Bundle> {
public:
    explicit ScopedMainBundle(Bundle bundle);
};

} // namespace foundation
