// Body bytes to Channel records for a generated 100,000-channel list (about 30 MB), from
// memory and over loopback HTTP, against RapidJSON's own DOM parse of the same bytes
// followed by the same record building. Prints MB/s, the ratios, and the peak memory of
// each path as a multiple of the body size.
#include <catalogue/ChannelListProvider.h>
#include <foundation/Http.h>
#include <movara/BuildSettings.h>
#include <support/LoopbackServer.h>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kChannelCount = 100'000;

std::string generateBody()
{
    std::string body;
    body.reserve(static_cast<std::size_t>(kChannelCount) * 310);
    body += "[\n";
    for (int i = 0; i < kChannelCount; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0)
            body += ",\n";
        body += R"({"id":")" + n + R"(","channelName":"Channel )" + n + R"( \u00e9 News & Weather",)"
            + R"("channelHomepage":"https://www.channels.example/stations/)" + n + R"(/home.html",)"
            + R"("channelLogo":"https://cdn.channels.example/logos/)" + n + R"(/logo-256x256.png",)"
            + R"("channelUrl":"https://live.channels.example/hls/)" + n + R"(/master/index.m3u8",)"
            + R"("country":"Somewhere","language":"en","extra":{"tags":["news","live"],"hd":true}})";
    }
    body += "\n]\n";
    return body;
}

const std::string& body()
{
    static const std::string text = generateBody();
    return text;
}

movara::Text textMember(const rapidjson::Value& object, const char* name)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return std::nullopt;
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// The records of a parsed array, built as the reference builds them.
std::shared_ptr<movara::ChannelList> recordsOf(const rapidjson::Document& document)
{
    auto channels = std::make_shared<movara::ChannelList>();
    if (!document.IsArray())
        return channels;
    channels->reserve(document.Size());
    for (const auto& element : document.GetArray()) {
        auto channel = std::make_shared<movara::Channel>();
        channel->setChannelId(textMember(element, "id"));
        channel->setChannelName(textMember(element, "channelName"));
        channel->setChannelHomepage(textMember(element, "channelHomepage"));
        channel->setChannelLogo(textMember(element, "channelLogo"));
        channel->setChannelUrl(textMember(element, "channelUrl"));
        channels->push_back(std::move(channel));
    }
    return channels;
}

// The reference: RapidJSON's DOM, then the same records built from it.
std::shared_ptr<movara::ChannelList> referenceChannels(const std::string& bytes)
{
    rapidjson::Document document;
    document.Parse(bytes.data(), bytes.size());
    if (document.HasParseError())
        return std::make_shared<movara::ChannelList>();
    return recordsOf(document);
}

testsupport::LoopbackServer& server()
{
    static testsupport::LoopbackServer instance;
    static const bool answering = [] {
        instance.setAnswer({200, body()});
        return true;
    }();
    (void)answering;
    return instance;
}

// Times one fetch per iteration; the list it gives is destroyed outside the timing, since
// freeing the records is the same work whichever way they were made.
void run(benchmark::State& state, const std::function<std::shared_ptr<movara::ChannelList>()>& fetch)
{
    for (auto _ : state) {
        auto channels = fetch();
        state.PauseTiming();
        if (channels->size() != kChannelCount)
            state.SkipWithError("wrong number of channels");
        channels.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body().size()));
}

void BM_Ours_FromMemory(benchmark::State& state)
{
    // The body is handed over as the fetch hands it over, owned; its copy is made untimed.
    std::string bytes;
    run(state, [&] {
        state.PauseTiming();
        bytes.reserve(body().size() + 64); // as the HTTP GET leaves room for the reader's padding
        bytes = body();
        state.ResumeTiming();
        return movara::ChannelListProvider::channelsFromBody(std::move(bytes));
    });
}
void BM_Reference_FromMemory(benchmark::State& state)
{
    run(state, [] { return referenceChannels(body()); });
}
void BM_Ours_OverLoopback(benchmark::State& state)
{
    foundation::ScopedHttpOptions routed(
        server().routing(testsupport::hostOf(std::string(settings::kChannelServerUrl))));
    run(state, [] { return movara::ChannelListProvider().getChannels(); });
}
void BM_Reference_OverLoopback(benchmark::State& state)
{
    foundation::ScopedHttpOptions routed(
        server().routing(testsupport::hostOf(std::string(settings::kChannelServerUrl))));
    run(state, [] { return referenceChannels(*foundation::httpGet(settings::kChannelServerUrl)); });
}

// The floor under both: the same 100,000 records built from texts already at hand.
void BM_RecordsOnly(benchmark::State& state)
{
    const rapidjson::Document parsed = [] {
        rapidjson::Document document;
        document.Parse(body().data(), body().size());
        return document;
    }();
    run(state, [&] { return recordsOf(parsed); });
}

BENCHMARK(BM_Ours_FromMemory)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Reference_FromMemory)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Ours_OverLoopback)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Reference_OverLoopback)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RecordsOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

// Collects each benchmark's time per iteration so that the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.aggregate_name == "median")
                seconds_[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const
    {
        for (const char* path : {"FromMemory", "OverLoopback"}) {
            const auto ours = seconds_.find(std::string("BM_Ours_") + path);
            const auto reference = seconds_.find(std::string("BM_Reference_") + path);
            if (ours != seconds_.end() && reference != seconds_.end())
                std::printf(
                    "%-13s speed ratio (reference time / our time): %.2f\n", path, reference->second / ours->second);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

long statusKilobytes(const char* field)
{
    long value = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, field, length) == 0)
                value = std::atol(line + length);
        std::fclose(status);
    }
    return value;
}

// The memory one fetch needs at its peak, as a multiple of the body size: measured in a
// child process, from its resident size before the fetch to its high-water mark.
double peakMemoryRatio(const std::function<void()>& fetch)
{
    int channel[2];
    if (pipe(channel) != 0)
        return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (std::FILE* clearRefs = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clearRefs); // resets the high-water mark
            std::fclose(clearRefs);
        }
        const long before = statusKilobytes("VmRSS:");
        fetch();
        const double ratio
            = static_cast<double>(statusKilobytes("VmHWM:") - before) * 1024.0 / static_cast<double>(body().size());
        const ssize_t written = write(channel[1], &ratio, sizeof ratio);
        _exit(written == sizeof ratio ? 0 : 1);
    }
    close(channel[1]);
    double ratio = 0;
    if (read(channel[0], &ratio, sizeof ratio) != sizeof ratio)
        ratio = 0;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return ratio;
}

} // namespace

int main(int argc, char** argv)
{
    // Keep freed memory in the process: otherwise each run's timing depends on whether the
    // allocator happened to give the last run's pages back to the kernel.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    std::printf("body: %zu bytes, %d channels\n", body().size(), kChannelCount);
    server();
    const auto routing = server().routing(testsupport::hostOf(std::string(settings::kChannelServerUrl)));
    std::printf("peak memory / body size, ours from memory:         %.2f\n", peakMemoryRatio([] {
        std::string bytes;
        bytes.reserve(body().size() + 64);
        bytes = body();
        movara::ChannelListProvider::channelsFromBody(std::move(bytes));
    }));
    std::printf("peak memory / body size, reference from memory:    %.2f\n",
        peakMemoryRatio([] { referenceChannels(body()); }));
    std::printf("peak memory / body size, ours over loopback:       %.2f\n", peakMemoryRatio([&] {
        foundation::ScopedHttpOptions routed(routing);
        movara::ChannelListProvider().getChannels();
    }));
    std::printf("peak memory / body size, reference over loopback:  %.2f\n", peakMemoryRatio([&] {
        foundation::ScopedHttpOptions routed(routing);
        referenceChannels(*foundation::httpGet(settings::kChannelServerUrl));
    }));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    return 0;
}
