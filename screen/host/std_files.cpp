#include "screen/host/std_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace velmora {
namespace {

// Opens `path` for reading when it names a regular file, with `info` as fstat
// found it; -1 when it cannot be opened or is a folder or any other kind.
// Opened without waiting: a named pipe would otherwise hold the open until
// something writes to it. Reads of a regular file do not heed the flag.
int openRegularFile(const std::string& path, struct stat& info) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// Plain reads of the descriptor: a folder of that name or a failing disk
// reads as "no file" instead of throwing out of the program.
std::optional<std::vector<std::uint8_t>> StdFileService::readFile(const std::string& name) {
  return readFileStart(name, std::numeric_limits<std::size_t>::max());
}

std::optional<std::vector<std::uint8_t>> StdFileService::readFileStart(const std::string& name, std::size_t limit) {
  struct stat info {};
  const int fd = openRegularFile((folder_ / name).string(), info);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
  std::uint8_t buffer[65536];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<ReadOnlyFile> StdFileService::openReadOnly(const std::string& name) {
  struct stat info {};
  const int fd = openRegularFile((folder_ / name).string(), info);
  if (fd < 0) return std::nullopt;
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size == 0) {
    ::close(fd);
    return ReadOnlyFile{{}, nullptr};
  }
  // A private read-only mapping: the program can never write into the file.
  // The mapping keeps its own reference to the file, so the descriptor can go.
  void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (start == MAP_FAILED) return FileService::openReadOnly(name);  // read it instead
  std::shared_ptr<const void> keeper(start, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  return ReadOnlyFile{{static_cast<const std::uint8_t*>(start), size}, std::move(keeper)};
}

namespace {

// Writes every byte to the open descriptor.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes every byte to the open descriptor and flushes it to the disk.
bool writeAllAndSync(int fd, const std::vector<std::uint8_t>& bytes) {
  return writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
}

}  // namespace

bool StdFileService::writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string path = (folder_ / name).string();
  // Whatever stands under the name is taken away first and the file is then
  // created afresh, exclusively and without following a link: a link planted
  // there (the settings' temporary name is fixed) is replaced, never written
  // through. A folder of the name stays, and the create then fails.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAllAndSync(fd, bytes);
  if (::close(fd) != 0) ok = false;
  return ok;
}

bool StdFileService::replaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  return replaceFileInPieces(name, [&bytes](const PieceWriter& put) { return put(bytes.data(), bytes.size()); });
}

bool StdFileService::replaceFileInPieces(const std::string& name,
                                         const std::function<bool(const PieceWriter&)>& produce) {
  const std::filesystem::path target = folder_ / name;
  // A hidden name beside the target that mkostemp makes unique and creates
  // exclusively: whatever else is in the folder can never be this file.
  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file for its owner only; the finished file gets the
  // permissions of any other file the program writes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool ok = ::fchmod(fd, 0644 & ~mask) == 0;
  bool written = true;
  ok = produce([fd, &written](const std::uint8_t* piece, std::size_t count) {
         written = written && writeAll(fd, piece, count);
         return written;
       }) &&
       ok && written && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool StdFileService::renameFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(folder_ / from, folder_ / to, ec);
  return !ec;
}

bool StdFileService::removeFile(const std::string& name) {
  std::error_code ec;
  return std::filesystem::remove(folder_ / name, ec);
}

bool StdFileService::fileExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(folder_ / name, ec);
}

std::filesystem::path StdFileService::userHomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

std::string StdFileService::currentFolderName() {
  std::error_code ec;
  // Normalised without a trailing separator: "/a/b/../c/" shows as "/a/c".
  const auto normal = [&](const std::filesystem::path& p) {
    std::filesystem::path out = std::filesystem::absolute(p, ec).lexically_normal();
    if (!out.has_filename() && out.has_parent_path() && out != out.root_path()) out = out.parent_path();
    return out;
  };
  const std::filesystem::path folder = normal(folder_);
  if (!home_.empty()) {
    const std::filesystem::path home = normal(home_);
    if (folder == home) return "~";
    const std::filesystem::path inside = folder.lexically_relative(home);
    if (!inside.empty() && *inside.begin() != ".." && home != home.root_path()) return "~/" + inside.string();
  }
  return folder.string();
}

std::string StdFileService::currentFolderPath() {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder_, ec).lexically_normal();
  std::string shown = absolute.string();
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  const char* home = std::getenv("HOME");
  std::string homeFolder = home ? std::filesystem::path(home).lexically_normal().string() : std::string();
  if (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
  // Only a whole leading component is the home folder: /home/ann is not
  // shown as ~ in /home/anna.
  if (homeFolder.size() > 1 && shown.compare(0, homeFolder.size(), homeFolder) == 0 &&
      (shown.size() == homeFolder.size() || shown[homeFolder.size()] == '/')) {
    shown = "~" + shown.substr(homeFolder.size());
  }
  return shown;
}

CalendarDate StdFileService::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace velmora
