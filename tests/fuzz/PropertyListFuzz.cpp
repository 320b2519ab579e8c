// Feeds arbitrary bytes, as a file, to the property-list reader: it may refuse them but must
// not crash, hang or leak.
#include <foundation/PropertyList.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/movara-plist-fuzz-" + std::to_string(getpid()) + ".plist";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    foundation::readPropertyListArray(path);
    return 0;
}
