/*
 * Scans C++ source text one character at a time with a Cursor that counts lines and steps over
 * blanks, comments and literals, so a name inside them is never taken for a call. FindLookupCalls
 * looks for LookupText standing as a whole word and followed by '(', then hands the same cursor to
 * ReadArguments. ReadArguments splits the arguments at commas outside nested brackets and keeps a
 * value only for an argument made wholly of string literals, with adjacent ones joined. Because
 * the cursor is shared, scanning resumes after the call's closing parenthesis, so a call nested
 * inside another call's arguments is not reported on its own.
 */
#pragma once
// Finds the LookupText calls of C++ source text and the string literals they pass, for the test
// that holds every default text against the English file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text_tests {

struct LookupCall {
    // The line on which the name appears, counting from 1.
    int line = 0;
    // Each argument: its text when it is made only of string literals, else nothing.
    std::vector<std::optional<std::string>> args;
};

namespace scanner_detail {

// Used on both sides of the name so that it counts only when it stands alone, as in x.LookupText,
// but not MyLookupText.
inline bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Returns '\0' past the end, so lookahead never reads outside the text.
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    std::size_t Pos() const { return pos_; }
    int Line() const { return line_; }
    // Newlines are counted as they are passed, so Line stays right for any step size; it stops at
    // the end of the text.
    void Advance(std::size_t n = 1) {
        for (; n > 0 && pos_ < text_.size(); --n)
            line_ += text_[pos_++] == '\n' ? 1 : 0;
    }
    // Skips blanks and comments; true when something was skipped.
    bool SkipSpace() {
        const std::size_t start = pos_;
        for (;;) {
            if (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') {
                Advance();
            } else if (Peek() == '/' && Peek(1) == '/') {
                while (!AtEnd() && Peek() != '\n')
                    Advance();
            } else if (Peek() == '/' && Peek(1) == '*') {
                // An unclosed block comment runs to the end of the text.
                Advance(2);
                while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/'))
                    Advance();
                Advance(2);
            } else {
                return pos_ != start;
            }
        }
    }
    // Only a plain quote, or R followed by a quote, starts a string here; character literals are
    // checked by the callers.
    bool AtString() const { return Peek() == '"' || (Peek() == 'R' && Peek(1) == '"'); }
    // Reads one string or character literal and returns its value.
    std::string ReadLiteral() {
        std::string value;
        if (Peek() == 'R') {
            // A raw string's delimiter is read up to '(' and its body is taken verbatim until ')',
            // the delimiter and a quote.
            Advance(2);
            std::string delimiter;
            while (!AtEnd() && Peek() != '(')
                delimiter += Peek(), Advance();
            Advance();
            const std::string end = ")" + delimiter + "\"";
            while (!AtEnd() && text_.substr(pos_, end.size()) != end)
                value += Peek(), Advance();
            Advance(end.size());
            return value;
        }
        // quote is either '"' or '\'', so the same loop reads character literals as well.
        const char quote = Peek();
        Advance();
        while (!AtEnd() && Peek() != quote) {
            if (Peek() != '\\') {
                value += Peek();
                Advance();
                continue;
            }
            Advance();
            const char c = Peek();
            Advance();
            switch (c) {
            case 'n':
                value += '\n';
                break;
            case 't':
                value += '\t';
                break;
            case 'r':
                value += '\r';
                break;
            case 'x': {
                // All following hex digits are read: \x41 gives 4 × 16 + 1 = 65, the letter A.
                int v = 0;
                while (std::isxdigit(static_cast<unsigned char>(Peek()))) {
                    const char h =
                        static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
                    v = v * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
                    Advance();
                }
                value += static_cast<char>(v);
                break;
            }
            default:
                // Up to three octal digits in all: \101 gives 1 × 64 + 0 × 8 + 1 = 65.
                if (c >= '0' && c <= '7') {
                    int v = c - '0';
                    for (int k = 0; k < 2 && Peek() >= '0' && Peek() <= '7'; ++k, Advance())
                        v = v * 8 + (Peek() - '0');
                    value += static_cast<char>(v);
                } else {
                    value += c; // \" \\ \' \?
                }
            }
        }
        // This steps past the closing quote.
        Advance();
        return value;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    // Lines count from 1, to match editor numbering.
    int line_ = 1;
};

// Reads the arguments of a call whose '(' is under the cursor, up to its ')'.
inline std::vector<std::optional<std::string>> ReadArguments(Cursor& c) {
    std::vector<std::optional<std::string>> args;
    c.Advance(); // (
    int depth = 0;
    std::string literal;
    bool onlyLiterals = true, any = false;
    for (;;) {
        c.SkipSpace();
        // An unclosed call returns the arguments read so far.
        if (c.AtEnd())
            return args;
        const char ch = c.Peek();
        if (c.AtString()) {
            literal += c.ReadLiteral();
            any = true;
            continue;
        }
        // A character literal makes the argument non-literal.
        if (ch == '\'') {
            c.ReadLiteral();
            onlyLiterals = false;
            continue;
        }
        if (depth == 0 && (ch == ',' || ch == ')')) {
            // An argument gets a value only if it held at least one string literal and nothing
            // else.
            args.push_back(onlyLiterals && any ? std::optional<std::string>(literal)
                                               : std::nullopt);
            literal.clear();
            onlyLiterals = true;
            any = false;
            c.Advance();
            if (ch == ')')
                return args;
            continue;
        }
        if (ch == '(' || ch == '[' || ch == '{')
            ++depth;
        if (ch == ')' || ch == ']' || ch == '}')
            --depth;
        onlyLiterals = false;
        any = true;
        c.Advance();
    }
}

} // namespace scanner_detail

// previous holds the character before the cursor: a blank after skipped space and a quote after a
// literal, so a name that follows either is accepted.
inline std::vector<LookupCall> FindLookupCalls(std::string_view source) {
    using namespace scanner_detail;
    constexpr std::string_view name = "LookupText";
    std::vector<LookupCall> calls;
    Cursor c(source);
    char previous = ' ';
    while (!c.AtEnd()) {
        if (c.SkipSpace()) {
            previous = ' ';
            continue;
        }
        if (c.AtString() || c.Peek() == '\'') {
            c.ReadLiteral();
            previous = '"';
            continue;
        }
        if (!IsIdentifierChar(previous) && source.substr(c.Pos(), name.size()) == name &&
            !IsIdentifierChar(c.Peek(name.size()))) {
            c.Advance(name.size());
            // The line is taken before the space is skipped, so it is the line of the name rather
            // than of the '('.
            const int line = c.Line();
            c.SkipSpace();
            if (c.Peek() == '(')
                calls.push_back({line, ReadArguments(c)});
            // After the name, a following identifier character can again start a match.
            previous = ')';
            continue;
        }
        // Any other character is passed one at a time and remembered for the whole-word check.
        previous = c.Peek();
        c.Advance();
    }
    return calls;
}

} // namespace text_tests
