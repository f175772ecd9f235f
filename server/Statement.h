#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// One prepared SQLite statement. Values only ever reach SQL through the Bind calls.
class Statement {
 public:
  // Resets the statement when it goes out of scope, so no read stays open past its use.
  class Lease {
   public:
    explicit Lease(Statement& statement) : statement_(&statement) {}
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Statement* operator->() const { return statement_; }
    Statement* get() const { return statement_; }

   private:
    Statement* statement_;
  };

  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binds parameter `index` (1-based).
  Statement& BindInt(int index, std::int64_t value);
  Statement& BindText(int index, std::string_view value);
  Statement& BindNull(int index);
  // Advances to the next row; false when there is none. Throws StoreError on failure.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();
  // Clears the bindings and rewinds to the start.
  void Reset();

  bool IsNull(int column) const;
  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  // The column's text without a copy, valid until the next Step or Reset.
  std::string_view TextView(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace server
