/*
 * Maps each Failure to its fixed English message with a switch that names every enumerator and has
 * no default.
 */
#include <player/engine/Failure.h>

namespace player {

std::string_view failureMessage(Failure failure)
{
    switch (failure) {
    case Failure::OpenFile: return "Unable to open file";
    case Failure::FindStreamInformation: return "Unable to find stream information";
    case Failure::FindStream: return "Unable to find stream";
    case Failure::FindCodec: return "Unable to find codec";
    case Failure::OpenCodec: return "Unable to open codec";
    case Failure::AllocateFrame: return "Unable to allocate frame";
    case Failure::SetupScaler: return "Unable to setup scaler";
    case Failure::SetupResampler: return "Unable to setup resampler";
    case Failure::NotSupported: return "The ability is not supported";
    case Failure::OutOfMemory: return "Out of memory";
    }
    // Reached only by a value that is none of the enumerators, as a cast can make; the function
    // then still returns a valid text.
    return "The ability is not supported";
}

} // namespace player
