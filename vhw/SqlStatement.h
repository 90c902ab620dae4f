#pragma once
// One prepared SQLite statement with chained binds; finalised when it goes. A statement that
// failed to prepare steps to the reason it failed (SQLITE_ERROR when there is none).
#include "vhw/Bytes.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace vhw {

class Statement {
  public:
    Statement(sqlite3* db, const char* sql)
        : prepared_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    Statement& Bind(int i, const std::string& s) {
        sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, const Bytes& b) {
        // A zero-length blob must stay a blob, not NULL.
        sqlite3_bind_blob(stmt_, i, b.empty() ? "" : static_cast<const void*>(b.data()),
                          static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int Step() {
        if (stmt_)
            return sqlite3_step(stmt_);
        return prepared_ != SQLITE_OK ? prepared_ : SQLITE_ERROR;
    }
    bool Run() {
        int rc = Step();
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    Bytes Blob(int col) {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, col));
        int n = sqlite3_column_bytes(stmt_, col);
        return p ? Bytes(p, p + n) : Bytes{};
    }
    std::int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
    std::string Text(int col) {
        const auto* p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p)) : std::string{};
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_ = SQLITE_OK;
};

} // namespace vhw
