// Profiles and machine.json are read with bounds: no file can hang the machine, exhaust its
// memory or overflow the stack of the JSON code, and what is written can be read back.
#include "vhw/JsonFile.h"
#include "vhw/Machine.h"
#include "vhw/Profile.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class JsonFileTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = testing_support::MakeTempFolder("json"); }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }
    fs::path folder_;
};

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// A valid profile with `extra` as the value of a field the machine does not read.
std::string ProfileWith(const std::string& extra) {
    std::string text = testing_support::MinimalAc97Profile().dump();
    text.pop_back(); // the closing brace
    return text + R"(, "extra": )" + extra + "}";
}

TEST_F(JsonFileTest, ProfilesBeyondTheBoundsAreRefused) {
    ::mkfifo((folder_ / "fifo").c_str(), 0600);
    const struct {
        const char* what;
        std::string profile; // a path, or the text of a profile file
        bool isPath;
        const char* mention;
    } cases[] = {
        {"nested too deeply", ProfileWith(Nested(100000)), false, "nested deeper"},
        {"nested within the bound", ProfileWith(Nested(vhw::kMaxJsonDepth - 1)), false, nullptr},
        {"brackets in text do not count", ProfileWith("\"" + Nested(1000) + "\""), false, nullptr},
        {"too large", ProfileWith("\"" + std::string(vhw::kMaxJsonBytes, 'x') + "\""), false,
         "larger than"},
        {"a device", "/dev/zero", true, "not a plain file"},
        {"a pipe", (folder_ / "fifo").string(), true, "not a plain file"},
        {"a folder", folder_.string(), true, "not a plain file"},
        {"based on a device", R"({"base": "/dev/zero", "name": "x"})", false, "not a plain file"},
        {"based on a pipe", R"({"base": ")" + (folder_ / "fifo").string() + R"(", "name": "x"})",
         false, "not a plain file"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string ref =
            c.isPath ? c.profile : Write("p" + std::to_string(n++) + ".json", c.profile).string();
        vhw::Profile profile;
        std::string error;
        EXPECT_EQ(vhw::LoadProfile(ref, profile, error), c.mention == nullptr) << error;
        if (c.mention) {
            EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        }
    }
}

TEST_F(JsonFileTest, ADeeplyNestedMachineJsonIsRefused) {
    std::string error;
    ASSERT_TRUE(
        vhw::Machine::Create(Write("p.json", ProfileWith("1")).string(), folder_ / "m", error))
        << error;
    Write("m/machine.json", ProfileWith(Nested(100000)));
    EXPECT_FALSE(vhw::Machine::Open(folder_ / "m", error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

// Indenting grows with the depth for every element: a small, deep profile must not make a huge
// machine.json, and what is written opens again.
TEST_F(JsonFileTest, TheWrittenMachineStaysWithinWhatIsRead) {
    std::string deep = Nested(vhw::kMaxJsonDepth - 2);
    std::string many = "[";
    for (int i = 0; i < 10000; ++i)
        many += (i ? "," : "") + deep;
    many += "]";
    const fs::path profile = Write("deep.json", ProfileWith(many));
    ASSERT_LE(fs::file_size(profile), vhw::kMaxJsonBytes);
    std::string error;
    ASSERT_TRUE(vhw::Machine::Create(profile.string(), folder_ / "m", error)) << error;
    EXPECT_LE(fs::file_size(folder_ / "m" / "machine.json"), vhw::kMaxJsonBytes);
    EXPECT_TRUE(vhw::Machine::Open(folder_ / "m", error)) << error;

    const std::string small = vhw::DumpJson(testing_support::MinimalAc97Profile());
    EXPECT_NE(small.find("\n  \"devices\""), std::string::npos) << "small ones stay indented";
}

} // namespace
