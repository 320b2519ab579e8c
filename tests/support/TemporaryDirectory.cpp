/*
 * Creates a uniquely named directory with mkdtemp, writes files into it and deletes the whole tree
 * on destruction.
 */
#include <support/TemporaryDirectory.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testsupport {

TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "movara-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the buffer has to be writable and path_ is
    // taken from it only afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryDirectory::write(std::string_view name, std::string_view contents) const
{
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

} // namespace testsupport
