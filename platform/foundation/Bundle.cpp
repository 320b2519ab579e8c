/*
 * Locates resource files in one directory. The main bundle is a single static object, worked out
 * from the executable's path on first use; ScopedMainBundle replaces the value of that same
 * object.
 */
#include <foundation/Bundle.h>

#include <string>
#include <system_error>

namespace foundation {
namespace {

// Goes up twice from the executable: /opt/tv/bin/movara-tv gives /opt/tv and so
// /opt/tv/share/movara-tv. The error code keeps an unreadable link from throwing.
Bundle installedBundle()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return Bundle(executable.parent_path().parent_path() / "share" / "movara-tv");
}

Bundle& mainBundle()
{
    static Bundle bundle = installedBundle();
    return bundle;
}

} // namespace

Bundle::Bundle(std::filesystem::path resourceDirectory)
    : resourceDirectory_(std::move(resourceDirectory))
{ }

const Bundle& Bundle::main()
{
    return mainBundle();
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name, std::string_view type) const
{
    // A resource is a file directly inside the bundle; a name cannot reach elsewhere.
    if (name.empty() || name.find('/') != std::string_view::npos || type.find('/') != std::string_view::npos)
        return std::nullopt;
    std::string fileName(name);
    // An empty type adds no dot: "logo" and "png" give logo.png, "logo" alone stays logo.
    if (!type.empty())
        fileName.append(".").append(type);
    const std::filesystem::path path = resourceDirectory_ / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return path;
}

ScopedMainBundle::ScopedMainBundle(Bundle bundle)
    : ScopedReplacement(mainBundle(), std::move(bundle))
{ }

} // namespace foundation
