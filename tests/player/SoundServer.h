// Whether a sound server is there for the tests that play into it: scripts/with-test-services
// starts one; a test run outside it has none.
#pragma once

#include <string>
#include <vector>

namespace playertest {

bool soundServerRunning();

// Why a test that needs the sound server is skipped without one.
inline constexpr const char* kNoSoundServer
    = "no PulseAudio server to play into: run the tests under scripts/with-test-services";

// The sound server's streams that the named application plays, each as `pactl` describes it.
std::vector<std::string> serverStreamsOf(const std::string& applicationName);
// Their volumes, in percent of the server's normal volume.
std::vector<int> serverVolumesOf(const std::string& applicationName);

} // namespace playertest
