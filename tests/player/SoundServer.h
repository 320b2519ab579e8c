// Whether a sound server is there for the tests that play into it: scripts/with-test-services
// starts one; a test run outside it has none.
#pragma once

namespace playertest {

bool soundServerRunning();

// Why a test that needs the sound server is skipped without one.
inline constexpr const char* kNoSoundServer
    = "no PulseAudio server to play into: run the tests under scripts/with-test-services";

} // namespace playertest
