/*
 * Checks that reading an environment variable tells a set value, even an empty one, apart from an
 * unset name, by setting and clearing one test-only variable.
 */
#include "platform/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Environment, AVariableSetEvenEmptyIsThereAndAnUnsetOneIsNot) {
    constexpr const char* kName = "CORVANE_ENVIRONMENT_TEST";
    struct Case {
        const char* value; // null: unset
        std::optional<std::string> read;
    };
    // The empty value must read back as an empty string rather than as nullopt.
    const Case cases[] = {{"1", "1"}, {"", ""}, {"a b=c", "a b=c"}, {nullptr, std::nullopt}};
    for (const Case& c : cases) {
        if (c.value)
            ::setenv(kName, c.value, 1);
        else
            ::unsetenv(kName);
        EXPECT_EQ(platform::GetEnvironmentVariable(kName), c.read) << (c.value ? c.value : "unset");
    }
    ::unsetenv(kName);
}

} // namespace
