#pragma once
// The layer picture of the source tree and the checks that hold code to it: a folder includes
// only its own layer and the layers below it (the machine and its backend interface only where
// the platform plugs them in), and above the platform no code talks to the host directly.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layercheck {

struct Finding {
    std::string file; // relative to the source root, with '/'
    std::size_t line = 0;
    std::string what;
};

// The findings for one file, named by its path relative to the source root. Files outside the
// layered folders (tests, tools, benchmarks) have none.
std::vector<Finding> CheckSource(std::string_view path, std::string_view text);

// Every .h and .cpp file of the layered folders below `root`, in path order. `checked` counts
// the files read.
std::vector<Finding> CheckTree(const std::filesystem::path& root, std::size_t& checked);

// The text with comments blanked out, line breaks kept; with `blankStrings` the contents of
// string and character literals too (their quotes stay).
std::string Blanked(std::string_view text, bool blankStrings);

} // namespace layercheck
