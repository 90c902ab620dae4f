#pragma once
// Reading profiles and machine.json with bounds: only plain files, at most kMaxJsonBytes, nested
// at most kMaxJsonDepth deep, so that no file (a device, a pipe, an endless or deeply nested one)
// can hang the machine, exhaust its memory or overflow the stack of the JSON code.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vhw {

inline constexpr std::size_t kMaxJsonBytes = std::size_t{1} << 20;
inline constexpr int kMaxJsonDepth = 32;

// The whole content of a plain file of at most `limit` bytes.
bool ReadBoundedFile(const std::filesystem::path& file, std::size_t limit, std::string& text,
                     std::string& error);

// Parses `text` (named `what` in messages), refusing nesting deeper than kMaxJsonDepth.
bool ParseBoundedJson(std::string_view text, const std::string& what, nlohmann::json& out,
                      std::string& error);

// ReadBoundedFile with kMaxJsonBytes, then ParseBoundedJson.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// Indented when that stays within kMaxJsonBytes, else compact, so what is written can be read back.
std::string DumpJson(const nlohmann::json& json);

} // namespace vhw
