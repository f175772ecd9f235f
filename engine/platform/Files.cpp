/*
 * Reads whole files and replaces them through a temp file, so that a reader of the target finds
 * either the old content or the new. A write goes through temp file, sync, rename and folder sync,
 * in that order. The remaining functions delete files, set damaged ones aside under a fresh name
 * and clear temps that an interrupted write left behind. Failures come back as false or an empty
 * optional, mostly with an error line.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::function<void(const std::filesystem::path&)>& BeforeRenameHook() {
  static std::function<void(const std::filesystem::path&)> hook;
  return hook;
}

void LogFailure(std::string_view what, const std::filesystem::path& path, int err) {
  Log::Error(std::string(what) + " " + path.string() + ": " + std::strerror(err));
}

// A single write may accept fewer bytes than asked, so this loops from the first unwritten byte; a
// signal interruption is retried. Empty input succeeds without a call.
bool WriteFully(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; without it a power cut may bring the old name back.
bool SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Opening a directory read-only succeeds, so the type check is what turns it away, without an
  // error line.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  // Only a size hint: the loop reads until end of file, so a file that changes length meanwhile is
  // still read to its end.
  out.reserve(static_cast<size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      LogFailure("cannot read", path, errno);
      ::close(fd);
      return std::nullopt;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
  // The temp shares the target's folder because rename cannot cross file systems.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  // Hidden, and never equal to the target's name, so a leftover from a crash is not read as it.
  std::string temp = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    LogFailure("cannot create a temp file for", path, errno);
    return false;
  }
  auto fail = [&](std::string_view what) {
    // Saved first, since unlink may overwrite errno before it is logged.
    const int err = errno;
    ::unlink(temp.c_str());
    LogFailure(what, path, err);
    return false;
  };
  if (!WriteFully(fd, bytes)) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return fail("cannot write");
  }
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // on incomplete content.
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return fail("cannot sync");
  }
  if (::close(fd) != 0) return fail("cannot close");
  if (BeforeRenameHook()) BeforeRenameHook()(temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace");
  // The new content is already in place here, so a failed folder sync is logged but the write
  // still counts as done.
  if (!SyncDirectory(dir)) LogFailure("cannot sync the folder of", path, errno);
  return true;
}

bool Files::Remove(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // A missing file sets no error, so removing it also returns true.
  if (ec) {
    Log::Error("cannot remove " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool Files::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::optional<std::filesystem::path> Files::MoveAside(const std::filesystem::path& path) {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = path.string() + ".corrupt-" + stamp;
  std::string aside = base;
  // The stamp has one-second resolution, so a second move within the same second gets "-1", the
  // next "-2".
  for (int n = 1; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    Log::Error("cannot move " + path.string() + " aside: " + ec.message());
    return std::nullopt;
  }
  return aside;
}

int Files::RemoveLeftoverTemps(const std::filesystem::path& path) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const std::string prefix = "." + path.filename().string() + ".tmp-";
  std::error_code ec;
  int removed = 0;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For "save.json" the prefix is ".save.json.tmp-"; a name must continue past it to match, and
    // only successful removals are counted.
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        Remove(it->path()))
      ++removed;
  }
  return removed;
}

void Files::SetBeforeRenameHook(std::function<void(const std::filesystem::path& temp)> hook) {
  BeforeRenameHook() = std::move(hook);
}

}  // namespace engine
