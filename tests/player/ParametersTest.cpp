/*
 * Feeds maps of loosely typed launch parameters to player::resolveParameters and compares the two
 * buffering limits and the deinterlacing switch that come back. The single test body runs once for
 * each row of the table at the end, so a new rule needs a new row and no new code.
 */
#include <player/engine/Parameters.h>

#include <gtest/gtest.h>

namespace {

using player::kDisableDeinterlacingKey;
using player::kMaxBufferedDurationKey;
using player::kMinBufferedDurationKey;
using player::Parameters;

struct Case {
    const char* name;
    Parameters parameters;
    double minimumSec;
    double maximumSec;
    bool deinterlacingDisabled;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure prints the row's name
// instead of the raw bytes of the struct.
void PrintTo(const Case& value, std::ostream* out)
{
    *out << value.name;
}

class ResolveParameters : public testing::TestWithParam<Case> { };

TEST_P(ResolveParameters, GivesTheLimitsAndSwitch)
{
    const player::Settings settings = player::resolveParameters(GetParam().parameters);
    EXPECT_DOUBLE_EQ(settings.minBufferedDurationSec, GetParam().minimumSec);
    EXPECT_DOUBLE_EQ(settings.maxBufferedDurationSec, GetParam().maximumSec);
    EXPECT_EQ(settings.deinterlacingDisabled, GetParam().deinterlacingDisabled);
}

const std::string kKeyMin{kMinBufferedDurationKey};
const std::string kKeyMax{kMaxBufferedDurationKey};
const std::string kKeyDeinterlace{kDisableDeinterlacingKey};

// With no maximum given, 4.0 is expected as long as the minimum stays below it: 3 keeps 4.0, but
// 4.0 gives 8.0, twice the minimum. A given maximum that is not above the minimum is replaced the
// same way, so 3.0 and 3.0 give 6.0. Zero counts as a given value, and twice zero is still zero.
INSTANTIATE_TEST_SUITE_P(Cases, ResolveParameters,
    testing::Values(Case{"Empty", {}, 2.0, 4.0, false},
        // The channel list's phone launch: waits for 5 s, so decodes up to twice that.
        Case{"PhoneLaunch", {{kKeyDeinterlace, true}, {kKeyMin, 5.0}}, 5.0, 10.0, true},
        Case{"TabletLaunch", {{kKeyMin, 5.0}}, 5.0, 10.0, false},
        Case{"MinimumBelowDefaultMaximum", {{kKeyMin, 1.0}}, 1.0, 4.0, false},
        Case{"MinimumEqualToDefaultMaximum", {{kKeyMin, 4.0}}, 4.0, 8.0, false},
        Case{"GivenMaximumAboveMinimum", {{kKeyMin, 1.0}, {kKeyMax, 3.0}}, 1.0, 3.0, false},
        Case{"GivenMaximumNotAboveMinimum", {{kKeyMin, 3.0}, {kKeyMax, 3.0}}, 3.0, 6.0, false},
        Case{"IntegerNumbers", {{kKeyMin, 3LL}, {kKeyDeinterlace, 1LL}}, 3.0, 4.0, true},
        Case{"SwitchFalse", {{kKeyDeinterlace, false}}, 2.0, 4.0, false},
        Case{"TextValuesAreIgnored", {{kKeyMin, std::string("5.0")}, {kKeyDeinterlace, std::string("true")}}, 2.0, 4.0,
            false},
        Case{"NegativeAndNonFiniteAreIgnored", {{kKeyMin, -1.0}, {kKeyMax, std::numeric_limits<double>::infinity()}},
            2.0, 4.0, false},
        Case{"ZeroLimits", {{kKeyMin, 0.0}, {kKeyMax, 0.0}}, 0.0, 0.0, false},
        Case{"UnknownKeysAreIgnored", {{"somethingElse", 9.0}}, 2.0, 4.0, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
