// DirectX detection: the diagnostic provider first, then the system-file table.
#include "sysinfo/DirectXVersion.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// One row of the detection table; its name also becomes the test's name.
struct Case {
    const char* name;
    json files;  // [path-under-system32, version] pairs
    json dxdiag; // null: no provider
    const char* expected;
};

// Builds the profile's file list with full system paths, e.g. "d3d9.dll" becomes
// "C:\WINDOWS\system32\d3d9.dll" paired with its version text.
json Files(std::initializer_list<std::pair<const char*, const char*>> list) {
    json out = json::array();
    for (auto [file, version] : list)
        out.push_back(
            {{"path", std::string("C:\\WINDOWS\\system32\\") + file}, {"version", version}});
    return out;
}

// The diagnostic provider's record; arguments are JSON so a case can pass a wrong type, such as
// the string "9" for the major version.
json Diag(json major, json minor, json letter) {
    return {{"DxDiag_SystemInfo",
             {{"dwDirectXVersionMajor", major},
              {"dwDirectXVersionMinor", minor},
              {"szDirectXVersionLetter", letter}}}};
}

class DirectXVersionTest : public ::testing::TestWithParam<Case> {};

TEST_P(DirectXVersionTest, Detects) {
    const Case& c = GetParam();
    json p = testing_support::MinimalAc97Profile();
    p["files"] = c.files;
    // A null `dxdiag` leaves the key out of the profile, so that case runs with no provider at
    // all.
    if (!c.dxdiag.is_null())
        p["dxdiag"] = c.dxdiag;
    testing_support::TempMachine machine(p);
    ASSERT_TRUE(machine.ok()) << machine.error();
    EXPECT_EQ(sysinfo::DirectXVersionText(), c.expected);
}

// Together the rows show that a provider letter comes out in lowercase and a space letter is
// dropped, that a malformed provider falls back to the file table, that d3d9.dll beats ddraw.dll,
// that ddraw 5.1.2258.400 is the lowest 8.0 (a .399 gives 7.0), and that a later table row
// overrides an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Table, DirectXVersionTest,
    ::testing::Values(
        Case{"nothing", json::array(), nullptr, "N/A"},
        Case{"diagnostics_letter_upper", json::array(), Diag(9, 0, "C"), "DirectX 9.0c"},
        Case{"diagnostics_space_letter", json::array(), Diag(9, 0, " "), "DirectX 9.0"},
        Case{"diagnostics_wrong_type_falls_back", Files({{"d3d9.dll", "5.3.2600.2180"}}),
             Diag("9", 0, "c"), "DirectX 9.0"},
        Case{"d3d9_readable_wins", Files({{"ddraw.dll", "4.2.0.95"}, {"d3d9.dll", "1.0.0.0"}}),
             nullptr, "DirectX 9.0"},
        Case{"win98_ddraw", Files({{"ddraw.dll", "4.6.0.318"}}), nullptr, "DirectX 6.0"},
        Case{"dplayx_letter", Files({{"ddraw.dll", "4.6.0.436"}, {"dplayx.dll", "4.6.3.518"}}),
             nullptr, "DirectX 6.1a"},
        Case{"xp_ddraw_first_part_5", Files({{"ddraw.dll", "5.1.2258.400"}}), nullptr,
             "DirectX 8.0"},
        Case{"first_part_5_too_low", Files({{"ddraw.dll", "5.1.2258.399"}}), nullptr,
             "DirectX 7.0"},
        Case{"d3d8_81a", Files({{"ddraw.dll", "5.1.2600.0"}, {"d3d8.dll", "5.1.2600.901"}}),
             nullptr, "DirectX 8.1a"},
        Case{"mpg2splt_81b", Files({{"d3d8.dll", "4.8.1.881"}, {"mpg2splt.ax", "6.3.1.885"}}),
             nullptr, "DirectX 8.1b"},
        Case{"dpnet_82", Files({{"dpnet.dll", "5.2.3677.134"}}), nullptr, "DirectX 8.2"},
        Case{"later_rows_override", Files({{"dpnet.dll", "4.9.0.134"}, {"d3d8.dll", "4.8.1.881"}}),
             nullptr, "DirectX 8.2"}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(DirectXVersion, PackingAndText) {
    sysinfo::DirectXVersion v{9, 0, 'c'};
    // The letter counts from 'a' as 1, so 9.0c packs to ((9 * 256 + 0) << 8) + 3 = 589827, and a
    // space letter adds 0.
    EXPECT_EQ(v.Packed(), ((9u * 256 + 0) << 8) + 3);
    EXPECT_EQ(v.Text(), "9.0c");
    EXPECT_EQ((sysinfo::DirectXVersion{8, 1, ' '}.Packed()), (8u * 256 + 1) << 8);
    // The full text "123456.654321x" would be 14 characters; Text must cut it to 9.
    EXPECT_EQ((sysinfo::DirectXVersion{123456, 654321, 'x'}.Text().size()), 9u)
        << "fits its 10-byte buffer";
}

} // namespace
