#include "game/backend/EmbeddedTransport.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "server/ErrorCode.h"
#include "server/ServiceWorker.h"

namespace Game::Networking::PlayFab {
namespace {

constexpr auto kReopenInterval = std::chrono::milliseconds(500);

}  // namespace

EmbeddedTransport::EmbeddedTransport(server::ServiceOptions options)
    : options_(std::move(options)), dbPath_(options_.dbPath) {
  Open();
}

bool EmbeddedTransport::IsDamagedStore(const std::string& path) {
  if (!engine::Files::Exists(path)) return false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  bool damaged = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
  if (rc == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const unsigned char* answer = sqlite3_column_text(check, 0);
      damaged = !answer || std::string(reinterpret_cast<const char*>(answer)) != "ok";
    } else {
      damaged = (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB;
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return damaged;
}

void EmbeddedTransport::Open() {
  nextOpenAttempt_ = std::chrono::steady_clock::now() + kReopenInterval;
  if (IsDamagedStore(dbPath_)) {
    const std::optional<std::filesystem::path> aside = engine::Files::MoveAside(dbPath_);
    if (aside) {
      // The journal belongs to the damaged file; the shared-memory index is rebuilt.
      std::error_code ec;
      std::filesystem::rename(dbPath_ + "-wal", aside->string() + "-wal", ec);
      std::filesystem::remove(dbPath_ + "-shm", ec);
      engine::Log::Error("the embedded backend's store " + dbPath_ + " is damaged; kept as " +
                         aside->string() + ", a new one is built");
    }
  }
  try {
    backend_ = std::make_unique<server::ServiceWorker>(options_);
    if (!openError_.empty()) engine::Log::Info("the embedded backend at " + dbPath_ + " is open");
    openError_.clear();
  } catch (const std::exception& e) {
    openError_ = e.what();
    engine::Log::Error("cannot open the embedded backend at " + dbPath_ + ": " + openError_);
  }
}

EmbeddedTransport::~EmbeddedTransport() = default;

void EmbeddedTransport::Send(BackendRequest request, Callback onDone) {
  const uint64_t id = replies_.Add(std::move(onDone));
  if (!backend_ && std::chrono::steady_clock::now() >= nextOpenAttempt_) Open();
  if (!backend_) {
    replies_.Deliver(id,
                     BackendReply::Unavailable("the embedded backend is not open: " + openError_));
    return;
  }
  ReplyQueue* replies = &replies_;
  server::Request call{std::move(request.op), std::move(request.ticket), std::move(request.body)};
  backend_->Submit(std::move(call), [replies, id](server::Response response) {
    BackendReply reply;
    reply.code = static_cast<int>(response.code);
    if (response.Ok()) {
      reply.data = response.Data();
    } else {
      reply.error = std::string(server::ErrorName(response.code));
      reply.message = response.message;
    }
    replies->Deliver(id, std::move(reply));
  });
}

}  // namespace Game::Networking::PlayFab
