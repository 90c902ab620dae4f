#pragma once
// Tests of messages between programs need the session bus. Run by hand without one they are
// skipped; under the test command (./test.sh, which starts a bus and sets
// CORVANE_TEST_REQUIRE_BUS=1) a missing bus is a failure, so they cannot pass without testing.
#include <QDBusConnection>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testing_support {

inline bool SessionBusRequired() {
    const char* required = std::getenv("CORVANE_TEST_REQUIRE_BUS");
    return required && *required && std::string_view(required) != "0";
}

} // namespace testing_support

// In a test body or SetUp: skips the test, or fails it when the bus is required.
#define CORVANE_NEED_SESSION_BUS()                                                                 \
    do {                                                                                           \
        if (!QDBusConnection::sessionBus().isConnected()) {                                        \
            if (testing_support::SessionBusRequired())                                             \
                FAIL() << "no session bus, which the test command provides";                       \
            GTEST_SKIP() << "no session bus";                                                      \
        }                                                                                          \
    } while (false)
