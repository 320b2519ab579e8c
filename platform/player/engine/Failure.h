// The ways opening or playing a stream can fail, each with the message the user is shown.
#pragma once

#include <string_view>

namespace player {

enum class Failure {
    OpenFile,
    FindStreamInformation,
    FindStream,
    FindCodec,
    OpenCodec,
    AllocateFrame,
    SetupScaler,
    SetupResampler,
    NotSupported,
    OutOfMemory,
};

std::string_view failureMessage(Failure failure);

} // namespace player
