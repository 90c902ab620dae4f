/*
 * Checks sources against a layer picture in which each top folder has a level. A quoted include
 * may name the file's own folder or a folder of equal or lower level, and a seam folder only from
 * its listed includers; files above the platform level are also searched for host calls. Blanked
 * turns comments, and optionally string contents, into spaces of the same length, so searches skip
 * them while offsets and lines stay put. CheckSource runs both checks on one file, given its path
 * relative to the tree root with '/' separators, and sorts the findings; CheckTree gathers the .h
 * and .cpp files of every layer folder and feeds them to it.
 */
#include "tools/layercheck/LayerRules.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

namespace layercheck {
namespace {

// The layer picture, lowest first. A folder may include folders of its own level and below.
struct Layer {
    std::string_view folder;
    // Higher levels lie further from the machine; a file may include folders whose level is not
    // above its own.
    int level;
};
constexpr Layer kLayers[] = {
    {"backend", 0},   {"resources", 0}, {"vhw", 1},      {"platform", 2},
    {"driver", 3},    {"mixer", 3},     {"pagekit", 4},  {"boards", 4},
    {"controls", 4},  {"effects", 5},   {"speakers", 5}, {"spdif", 5},
    {"jacksense", 5}, {"sound", 5},     {"sysinfo", 5},  {"app", 6},
};
// Only files of a higher level (driver and upward) are searched for host calls, so backend,
// resources, vhw and platform may make them.
constexpr int kPlatformLevel = 2;

// Folders seen only by the named includers (a folder ending in '/', or one file), whatever their
// level: the backend interface by the machine and the platform, the machine by the one platform
// file that plugs it in.
struct Seam {
    std::string_view folder;
    std::string_view includer;
};
// An includer ending in '/' admits every file under that folder; any other includer admits only
// that exact path. Seams are checked before levels, so any platform file other than
// SelectedBackend.cpp is refused vhw/ even though vhw's level 1 is below platform's 2.
constexpr Seam kSeams[] = {
    {"backend", "vhw/"},
    {"backend", "platform/"},
    {"vhw", "platform/SelectedBackend.cpp"},
    // The message box draws with the skin's colours, which the picture generator paints with.
    {"resources", "controls/SkinMessageBox.cpp"},
    // So do the dialogs in the skin, with the message box's band.
    {"resources", "controls/SkinDialog.cpp"},
};

// Host calls the program leaves to the platform. A Word is an identifier anywhere; a Call an
// identifier called as a free function (not after '.' or '->'); Text any spelling of it outside
// comments, string contents included; a Header a system header (a name ending in '/' stands for
// the headers of that folder).
enum class Match { Word, Call, Text, Header };
// One row per forbidden name: how to match it, the token, and the reason placed in the finding.
struct HostCall {
    Match match;
    std::string_view token;
    std::string_view why;
};

constexpr std::string_view kEnvironment =
    "reads the host environment (platform/Environment.h has GetEnvironmentVariable)";
constexpr std::string_view kStreams =
    "writes the host's standard output or error (platform/Console.h)";
constexpr std::string_view kFiles = "uses host files or paths (the platform's files, profiles and "
                                    "resources name them in the machine's terms)";
constexpr std::string_view kProcesses = "starts or signals host processes (platform/Process.h)";
constexpr std::string_view kResources =
    "opens a resource by its path (platform/Resources.h, or controls' SkinBitmap and SkinIcon)";
constexpr std::string_view kPosix = "includes a POSIX header";

// Header rows are tested only against angle-bracket includes. Text rows are tested against the
// text with strings kept. Word and Call rows are tested against the text with strings blanked, so
// a name inside a message string is not flagged.
constexpr HostCall kHostCalls[] = {
    {Match::Call, "getenv", kEnvironment},
    {Match::Call, "secure_getenv", kEnvironment},
    {Match::Call, "setenv", kEnvironment},
    {Match::Call, "unsetenv", kEnvironment},
    {Match::Call, "putenv", kEnvironment},
    {Match::Word, "environ", kEnvironment},
    {Match::Word, "qgetenv", kEnvironment},
    {Match::Word, "qputenv", kEnvironment},
    {Match::Word, "qunsetenv", kEnvironment},
    {Match::Word, "qEnvironmentVariable", kEnvironment},
    {Match::Word, "qEnvironmentVariableIsSet", kEnvironment},
    {Match::Word, "qEnvironmentVariableIsEmpty", kEnvironment},
    {Match::Word, "qEnvironmentVariableIntValue", kEnvironment},
    {Match::Word, "QProcessEnvironment", kEnvironment},

    {Match::Word, "stdout", kStreams},
    {Match::Word, "stderr", kStreams},
    {Match::Word, "cout", kStreams},
    {Match::Word, "cerr", kStreams},
    {Match::Word, "clog", kStreams},
    {Match::Call, "printf", kStreams},
    {Match::Call, "vprintf", kStreams},
    {Match::Call, "fprintf", kStreams},
    {Match::Call, "vfprintf", kStreams},
    {Match::Call, "puts", kStreams},
    {Match::Call, "fputs", kStreams},
    {Match::Call, "putchar", kStreams},
    {Match::Call, "perror", kStreams},
    {Match::Word, "qDebug", kStreams},
    {Match::Word, "qInfo", kStreams},
    {Match::Word, "qWarning", kStreams},
    {Match::Word, "qCritical", kStreams},
    {Match::Word, "qCDebug", kStreams},
    {Match::Word, "qCInfo", kStreams},
    {Match::Word, "qCWarning", kStreams},
    {Match::Word, "qCCritical", kStreams},

    {Match::Call, "fopen", kFiles},
    {Match::Call, "freopen", kFiles},
    {Match::Call, "open", kFiles},
    {Match::Call, "opendir", kFiles},
    {Match::Text, "std::filesystem", kFiles},
    {Match::Word, "ifstream", kFiles},
    {Match::Word, "ofstream", kFiles},
    {Match::Word, "fstream", kFiles},
    {Match::Word, "QFile", kFiles},
    {Match::Word, "QDir", kFiles},
    {Match::Word, "QFileInfo", kFiles},
    {Match::Word, "QDirIterator", kFiles},
    {Match::Word, "QFileDialog", kFiles},
    {Match::Word, "QFileSystemWatcher", kFiles},
    {Match::Word, "QTemporaryFile", kFiles},
    {Match::Word, "QTemporaryDir", kFiles},
    {Match::Word, "QSaveFile", kFiles},
    {Match::Word, "QLockFile", kFiles},
    {Match::Word, "QSettings", kFiles},
    {Match::Word, "QStandardPaths", kFiles},
    {Match::Word, "fromLocalFile", kFiles},
    {Match::Word, "applicationDirPath", kFiles},
    {Match::Word, "applicationFilePath", kFiles},
    {Match::Header, "filesystem", kFiles},
    {Match::Header, "fstream", kFiles},

    {Match::Word, "QProcess", kProcesses},
    {Match::Word, "QLibrary", kProcesses},
    {Match::Word, "QDesktopServices", kProcesses},
    {Match::Call, "system", kProcesses},
    {Match::Call, "popen", kProcesses},
    {Match::Call, "fork", kProcesses},
    {Match::Call, "execv", kProcesses},
    {Match::Call, "execvp", kProcesses},
    {Match::Call, "execve", kProcesses},
    {Match::Call, "execl", kProcesses},
    {Match::Call, "execlp", kProcesses},
    {Match::Call, "posix_spawn", kProcesses},
    {Match::Call, "dlopen", kProcesses},
    {Match::Call, "kill", kProcesses},
    {Match::Call, "getpid", kProcesses},

    {Match::Text, "\":/", kResources},
    {Match::Text, "\"qrc:/", kResources},

    {Match::Header, "unistd.h", kPosix},
    {Match::Header, "fcntl.h", kPosix},
    {Match::Header, "dirent.h", kPosix},
    {Match::Header, "spawn.h", kPosix},
    {Match::Header, "dlfcn.h", kPosix},
    {Match::Header, "signal.h", kPosix},
    {Match::Header, "sys/", kPosix},
};

// The pieces one after the other. (GCC 12 at -O3 warns falsely of overlapping copies in
// "literal" + std::string, which this avoids.)
std::string Concat(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view p : pieces)
        out += p;
    return out;
}

// Covers ASCII letters, digits and '_' only; used for word boundaries and literal prefixes.
bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Searches kLayers linearly; an empty or unlisted folder gives nullopt.
std::optional<int> LevelOf(std::string_view folder) {
    for (const Layer& l : kLayers)
        if (l.folder == folder)
            return l.level;
    return std::nullopt;
}

// "mixer/MixerAccess.h" gives "mixer"; a name without '/' gives an empty view, which
// RefusedInclude treats as a header beside the file.
std::string_view FirstComponent(std::string_view path) {
    const std::size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

bool IsSeam(std::string_view folder) {
    return std::any_of(std::begin(kSeams), std::end(kSeams),
                       [folder](const Seam& s) { return s.folder == folder; });
}

// True when some seam row for this folder names the includer: "vhw/Board.cpp" passes backend's row
// "vhw/" by prefix, while vhw itself admits only platform/SelectedBackend.cpp, by exact match.
bool SeamAdmits(std::string_view folder, std::string_view includer) {
    return std::any_of(std::begin(kSeams), std::end(kSeams), [&](const Seam& s) {
        return s.folder == folder && (s.includer.ends_with('/') ? includer.starts_with(s.includer)
                                                                : includer == s.includer);
    });
}

// Why `includer` may not include `target` (a path as written between the quotes), or nothing.
std::optional<std::string> RefusedInclude(std::string_view includer, int level,
                                          std::string_view target) {
    const std::string_view own = FirstComponent(includer);
    const std::string_view folder = FirstComponent(target);
    if (folder.empty() || folder == own)
        return std::nullopt; // a header beside the file, or of its own folder
    const auto targetLevel = LevelOf(folder);
    // An include of a folder missing from kLayers is refused outright, before seams or levels are
    // looked at.
    if (!targetLevel)
        return Concat({"includes ", folder, "/, which is no layer of the program"});
    if (IsSeam(folder)) {
        if (SeamAdmits(folder, includer))
            return std::nullopt;
        // Lists every includer the seam table gives this folder, for example "vhw/, platform/" for
        // backend.
        std::string who;
        for (const Seam& s : kSeams) {
            if (s.folder != folder)
                continue;
            if (!who.empty())
                who += ", ";
            who += s.includer;
        }
        return Concat({"includes ", folder, "/, which only ", who, " may include"});
    }
    // Equal levels pass, so sibling folders such as driver and mixer may include each other.
    if (*targetLevel > level)
        return Concat({"includes ", folder, "/, a layer above ", own, "/"});
    return std::nullopt;
}

std::size_t LineOf(std::string_view text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Offsets where the word stands on its own.
std::vector<std::size_t> WordsAt(std::string_view text, std::string_view word) {
    std::vector<std::size_t> at;
    // Each search restarts one past the last hit, and a hit counts only if neither neighbour is an
    // identifier character: "cerr" is found in "std::cerr" but not in "mycerr" or "cerr_".
    for (std::size_t i = text.find(word); i != std::string_view::npos; i = text.find(word, i + 1)) {
        const bool before = i > 0 && IsIdentifierChar(text[i - 1]);
        const std::size_t end = i + word.size();
        const bool after = end < text.size() && IsIdentifierChar(text[end]);
        if (!before && !after)
            at.push_back(i);
    }
    return at;
}

// A call needs '(' after optional blanks and neither '.' nor '->' before it: "system (x)" and
// "::system(x)" count, while "p.system(x)" and "p->system(x)" do not. Only spaces and tabs are
// skipped, not newlines.
bool IsFreeCall(std::string_view text, std::size_t at, std::size_t length) {
    std::size_t next = at + length;
    while (next < text.size() && (text[next] == ' ' || text[next] == '\t'))
        ++next;
    if (next >= text.size() || text[next] != '(')
        return false;
    std::size_t prev = at;
    while (prev > 0 && (text[prev - 1] == ' ' || text[prev - 1] == '\t'))
        --prev;
    if (prev >= 1 && text[prev - 1] == '.')
        return false;
    return !(prev >= 2 && text[prev - 2] == '-' && text[prev - 1] == '>');
}

// The directive's argument of each #include line: the offset of the line and what stands
// between the quotes or angle brackets, with the bracket that opened it.
struct Include {
    std::size_t offset;
    char open;
    std::string_view name;
};

// Works line by line: optional blanks, '#', blanks, "include", blanks, then a name opened by a
// quote or '<' and closed on the same line. A line without the closing mark yields nothing, and
// the recorded offset is the start of the line.
std::vector<Include> IncludesOf(std::string_view text) {
    std::vector<Include> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        const std::size_t hash = line.find_first_not_of(" \t");
        if (hash != std::string_view::npos && line[hash] == '#') {
            std::string_view rest = line.substr(hash + 1);
            // Taking the minimum with size turns npos, meaning only blanks remain, into removing
            // the whole rest.
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
            if (rest.starts_with("include")) {
                // 7 is the length of "include".
                rest.remove_prefix(7);
                rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
                if (!rest.empty() && (rest[0] == '"' || rest[0] == '<')) {
                    const char close = rest[0] == '"' ? '"' : '>';
                    const std::size_t last = rest.find(close, 1);
                    if (last != std::string_view::npos)
                        out.push_back({start, rest[0], rest.substr(1, last - 1)});
                }
            }
        }
        // When end is the text size this steps past it, which ends the loop.
        start = end + 1;
    }
    return out;
}

} // namespace

// Returns a copy of the same length in which comments become spaces, and, when blankStrings is
// set, so do the contents of string and character literals; newlines and the quote marks
// themselves stay.
std::string Blanked(std::string_view text, bool blankStrings) {
    std::string out(text);
    const auto blank = [&out](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < out.size(); ++i)
            if (out[i] != '\n')
                out[i] = ' ';
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            std::size_t end = text.find('\n', i);
            end = end == std::string_view::npos ? text.size() : end;
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            std::size_t end = text.find("*/", i + 2);
            // An unclosed block comment is blanked to the end of the text.
            end = end == std::string_view::npos ? text.size() : end + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
                   (i == 0 || !IsIdentifierChar(text[i - 1]) || text[i - 1] == '8' ||
                    text[i - 1] == 'u' || text[i - 1] == 'U' || text[i - 1] == 'L')) {
            // R"delimiter( ... )delimiter"
            const std::size_t open = text.find('(', i + 2);
            // An R and quote with no '(' after them is not taken as a raw string, and scanning
            // resumes after the quote.
            if (open == std::string_view::npos) {
                i += 2;
                continue;
            }
            // For R"ab( ... )ab" the closing mark is )ab followed by a quote. An R after an
            // identifier character starts a raw string only when that character ends one of the
            // prefixes u8, u, U or L.
            const std::string close = Concat({")", text.substr(i + 2, open - i - 2), "\""});
            std::size_t end = text.find(close, open + 1);
            end = end == std::string_view::npos ? text.size() : end;
            if (blankStrings)
                blank(open + 1, end);
            // An unclosed raw string runs to the end of the text.
            i = std::min(end + close.size(), text.size());
        } else if (c == '"' || (c == '\'' && (i == 0 || !IsIdentifierChar(text[i - 1])))) {
            // A quote always opens a literal, but an apostrophe opens one only when it does not
            // follow an identifier character, so digit separators such as 1'000 are left alone.
            // The scan stops at the matching mark or at a newline, and it jumps over the character
            // after each backslash.
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != '\n')
                j += text[j] == '\\' ? 2 : 1;
            if (blankStrings)
                blank(i + 1, j);
            // Steps past the closing mark, or past the newline of an unclosed literal.
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Files whose first folder is no layer give no findings. withStrings has comments removed and is
// used for includes and for Text rows, which may lie inside strings such as ":/..."; code has
// strings blanked too and serves Word and Call rows and the line numbers.
std::vector<Finding> CheckSource(std::string_view path, std::string_view text) {
    std::vector<Finding> findings;
    const auto level = LevelOf(FirstComponent(path));
    if (!level)
        return findings;
    const std::string withStrings = Blanked(text, false);
    const std::string code = Blanked(text, true);
    const auto add = [&](std::size_t offset, std::string what) {
        findings.push_back({std::string(path), LineOf(code, offset), std::move(what)});
    };

    const std::vector<Include> includes = IncludesOf(withStrings);
    // Only quoted includes are held to the layer rules; angle-bracket includes are checked below
    // against the Header rows.
    for (const Include& inc : includes)
        if (inc.open == '"')
            if (auto why = RefusedInclude(path, *level, inc.name))
                add(inc.offset, *why);

    if (*level > kPlatformLevel) {
        for (const HostCall& h : kHostCalls) {
            switch (h.match) {
            case Match::Word:
            case Match::Call:
                for (std::size_t at : WordsAt(code, h.token))
                    if (h.match == Match::Word || IsFreeCall(code, at, h.token.size()))
                        add(at, Concat({h.token, ": ", h.why}));
                break;
            case Match::Text:
                // Every occurrence counts, with no word boundary, so "std::filesystem" also
                // matches inside std::filesystem::path.
                for (std::size_t at = withStrings.find(h.token); at != std::string::npos;
                     at = withStrings.find(h.token, at + 1))
                    add(at, Concat({h.token, ": ", h.why}));
                break;
            case Match::Header:
                for (const Include& inc : includes) {
                    // "sys/" matches <sys/stat.h> by prefix; other rows need the exact name, so
                    // <filesystem> matches but <experimental/filesystem> does not.
                    const bool hit = h.token.ends_with('/') ? inc.name.starts_with(h.token)
                                                            : inc.name == h.token;
                    if (inc.open == '<' && hit)
                        add(inc.offset, Concat({"<", inc.name, ">: ", h.why}));
                }
                break;
            }
        }
    }
    // Sorted by line and then by message, so the order of the host-call table does not decide the
    // output order.
    std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.what < b.what;
    });
    return findings;
}

std::vector<Finding> CheckTree(const std::filesystem::path& root, std::size_t& checked) {
    namespace fs = std::filesystem;
    checked = 0;
    std::vector<fs::path> files;
    for (const Layer& l : kLayers) {
        std::error_code ec;
        // Each layer folder under root is walked recursively; an error such as a missing folder
        // ends that folder's walk and produces no finding.
        for (fs::recursive_directory_iterator it(root / l.folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const auto ext = it->path().extension();
            if (it->is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(it->path());
        }
    }
    // Sorting makes the order of files, and so of findings, independent of directory iteration.
    std::sort(files.begin(), files.end());
    std::vector<Finding> findings;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // checked counts every file read, whatever it holds.
        ++checked;
        // generic_string gives '/' separators, which FirstComponent and the seam paths expect.
        const std::string relative = file.lexically_relative(root).generic_string();
        for (Finding& f : CheckSource(relative, text.str()))
            findings.push_back(std::move(f));
    }
    return findings;
}

} // namespace layercheck
