// Resources by type and id or name, names without regard to case; missing ones are reported.
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const std::optional<platform::ResourceBytes>& b) {
    return b ? std::string(b->begin(), b->end()) : std::string("<none>");
}

TEST(Resources, ByIdAndByName) {
    EXPECT_EQ(Text(platform::LoadResource("RCDATA", 2009u)), "jpeg-bytes");
    EXPECT_EQ(Text(platform::LoadResource("rcdata", 2009u)), "jpeg-bytes");
    EXPECT_EQ(Text(platform::LoadResource("WAVE", "buzzingbee")), "RIFF-bee");
    EXPECT_EQ(Text(platform::LoadResource("WAVE", "BUZZINGBEE")), "RIFF-bee");
    EXPECT_FALSE(platform::LoadResource("RCDATA", 2010u));
    EXPECT_FALSE(platform::LoadResource("WAV", "BuzzingBee"));
    EXPECT_FALSE(platform::LoadResource("WAVE", "../RCDATA/2009"));
    EXPECT_TRUE(platform::ResourceExists("RCDATA", 2009));
}

} // namespace
