/*
 * Asks the sound server about its streams by running pactl and reading its text output. The
 * listing is cut into one block per stream, blocks are chosen by application name, and volumes are
 * read from those blocks.
 */
#include <player/SoundServer.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>

namespace playertest {

bool soundServerRunning()
{
    // Asked once per process and remembered, so a server started later is not noticed.
    static const bool running = std::system("pactl info >/dev/null 2>&1") == 0;
    return running;
}

std::vector<std::string> serverStreamsOf(const std::string& applicationName)
{
    std::vector<std::string> streams;
    std::unique_ptr<FILE, int (*)(FILE*)> listing(popen("pactl list sink-inputs", "r"), pclose);
    if (!listing)
        return streams;
    std::string text;
    std::array<char, 4096> buffer;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), listing.get()))
        text.append(buffer.data(), read);
    // The closing quote makes the name match whole, not as the beginning of a longer one.
    const std::string named = "application.name = \"" + applicationName + "\"";
    for (std::size_t start = text.find("Sink Input #"); start != std::string::npos;) {
        const std::size_t next = text.find("Sink Input #", start + 1);
        std::string block = text.substr(start, next == std::string::npos ? std::string::npos : next - start);
        if (block.find(named) != std::string::npos)
            streams.push_back(std::move(block));
        start = next;
    }
    return streams;
}

std::vector<int> serverVolumesOf(const std::string& applicationName)
{
    std::vector<int> volumes;
    // Takes the first percentage on the line: "Volume: front-left: 26214 / 40%" gives 40.
    const std::regex volume(R"(\n\s*Volume:[^\n]*?(\d+)%)");
    for (const std::string& stream : serverStreamsOf(applicationName)) {
        std::smatch match;
        if (std::regex_search(stream, match, volume))
            volumes.push_back(std::stoi(match[1]));
    }
    return volumes;
}

} // namespace playertest
