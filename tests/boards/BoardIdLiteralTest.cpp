// Board ids live only in boards/. This scans the program's sources for board ids written
// anywhere else (code, comments and strings alike) and checks the scanner on planted lines.
//
// A line is flagged when it
//  - holds a hex literal in the board makers' vendor range 0x1A00..0x1AFF (any case, any
//    leading zeros, with or without a suffix),
//  - names a vendor constant of boards/BoardVendors.h, or
//  - holds any hex literal and speaks of a board or a subsystem id ("board", an identifier part
//    "Board", "subsystem"), as in `SubsystemId() == 0x0729` or "the board 0x815E".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The program's folders; vhw/, machines/ and tests/ describe boards on purpose.
constexpr const char* kProgramFolders[] = {
    "app",   "pagekit", "controls", "effects", "speakers", "spdif", "jacksense",
    "sound", "sysinfo", "driver",   "mixer",   "platform", "tools",
};

const fs::path kSourceDir = CORVANE_SOURCE_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> VendorConstantNames() {
    const std::string header = ReadFile(kSourceDir / "boards" / "BoardVendors.h");
    const std::regex constant(R"(\b(k\w+Vendor)\s*=)");
    std::set<std::string> names;
    for (std::sregex_iterator i(header.begin(), header.end(), constant), end; i != end; ++i)
        names.insert((*i)[1].str());
    return names;
}

class BoardIdScanner {
  public:
    explicit BoardIdScanner(const std::set<std::string>& vendorNames) {
        std::string alternatives;
        for (const std::string& n : vendorNames)
            alternatives += (alternatives.empty() ? "" : "|") + n;
        if (!alternatives.empty())
            vendorName_ = std::regex("\\b(" + alternatives + ")\\b");
        hasVendorNames_ = !alternatives.empty();
    }

    bool Flags(const std::string& line) const {
        bool anyHex = false;
        for (std::sregex_iterator i(line.begin(), line.end(), hex_), end; i != end; ++i) {
            anyHex = true;
            const unsigned long value = std::stoul((*i)[2].str(), nullptr, 16);
            if (value >= 0x1A00 && value <= 0x1AFF)
                return true;
        }
        if (hasVendorNames_ && std::regex_search(line, vendorName_))
            return true;
        return anyHex && std::regex_search(line, speaksOfBoards_);
    }

  private:
    // Not part of a longer name or number; up to 8 hex digits (longer values are not ids).
    std::regex hex_{R"((^|[^0-9A-Za-z_])0[xX]([0-9A-Fa-f]{1,8})(?![0-9A-Fa-f]))"};
    // "board" but not inside a word (keyboard), an identifier's "Board", or "subsystem".
    std::regex speaksOfBoards_{R"(Board|BOARD|(^|[^A-Za-z])board|[Ss]ubsystem|SUBSYSTEM)"};
    std::regex vendorName_;
    bool hasVendorNames_ = false;
};

TEST(BoardIdLiterals, ScannerFlagsBoardIdsAndNothingElse) {
    const BoardIdScanner scanner({"kLumoVendor", "kTavimaxVendor"});
    const struct {
        const char* line;
        bool flagged;
    } cases[] = {
        {"if (vendor == 0x1A33)", true},
        {"const bool lumo = d.SubsystemVendorId() == 0x1a33 &&", true},
        {"constexpr std::uint16_t k = 0X001A3A;", true},
        {"x = 0x1A53u;", true},
        {"x = 0x1A00 + 0x1AFF;", true},
        {"// boards of subsystem vendor 0x1A35 show it", true},
        {"std::string s = \"0x1A36\";", true},
        {"if (v == boards::kLumoVendor)", true},
        {"(d.SubsystemId() == 0x81A0 || d.SubsystemId() == 0x81A9 ||", true},
        {"f.fixedSixChannel = d.SubsystemId() == 0x0729;", true},
        {"HdConnectorPage, // back-panel groups visible or Orvo board 0x815E", true},
        {"if (f.board.first.kxBoard && id == 0x2A0F)", true},
        {"if (kxBoard && id == 0x2A0F)", true},
        // Not board ids.
        {"x = 0x19FF + 0x1B00;", false},
        {"x = 0x1A330;", false},
        {"x = 0x21A33;", false},
        {"WM_USER + 0x1A", false},
        {"FixedLayoutBoard1A38, // the forced-six-channel board's fixed layout", false},
        {"{\"PCI\\\\VEN_8086&DEV_2415\", 0x8086, 0x2415, \"INTEL(82801AA)\"},", false},
        {"case 0x41: // keyboard code", false},
        {"kLumoVendorCount = 3; kOrvoVendor = 2;", false},
        {"if (f.board.first.kxBoard)", false},
        {"const auto v = static_cast<std::uint16_t>(value >> 16); // subsystem vendor", false},
        {"id_1A33 = 0;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scanner.Flags(c.line), c.flagged) << c.line;
}

TEST(BoardIdLiterals, VendorConstantsAreFoundInTheBoardTables) {
    const std::set<std::string> names = VendorConstantNames();
    EXPECT_TRUE(names.count("kLumoVendor")) << "boards/BoardVendors.h moved or changed form";
    EXPECT_GE(names.size(), 6u);
}

TEST(BoardIdLiterals, NoneOutsideTheBoardTables) {
    const BoardIdScanner scanner(VendorConstantNames());
    std::vector<std::string> found;
    std::size_t files = 0;
    for (const char* folder : kProgramFolders) {
        const fs::path root = kSourceDir / folder;
        if (!fs::is_directory(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            ++files;
            std::istringstream text(ReadFile(entry.path()));
            std::string line;
            for (int number = 1; std::getline(text, line); ++number)
                if (scanner.Flags(line))
                    found.push_back(fs::relative(entry.path(), kSourceDir).string() + ":" +
                                    std::to_string(number) + ": " + line);
        }
    }
    EXPECT_GT(files, 100u) << "the program's sources were not found under " << kSourceDir;
    std::string report;
    for (const std::string& f : found)
        report += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "board ids belong in boards/ (a table row and a trait):"
                               << report;
}

} // namespace
