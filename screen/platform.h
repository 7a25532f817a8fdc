#pragma once
// What the program needs from the machine: a window, a keyboard, a beep, a
// system font and files. The program core only ever talks to this interface;
// the SDL adapter and the scripted (headless) platform both implement it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "screen/framebuffer.h"

namespace velmora {

// The three window fonts of the grid-text facility.
enum class SystemFont { Large, Medium, Small };

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The bytes of a file opened for reading only, and what keeps them alive.
struct ReadOnlyFile {
  std::span<const std::uint8_t> bytes;
  std::shared_ptr<const void> keeper;
};

class FileService {
 public:
  virtual ~FileService() = default;
  // Names are relative to the program's working folder (UTF-8 on disk).
  virtual std::optional<std::vector<std::uint8_t>> readFile(const std::string& name) = 0;
  // At most the first `limit` bytes of a file, for a file that is small when
  // sound (the settings): a huge file in its place is not read whole. By
  // default the file is read and cut.
  virtual std::optional<std::vector<std::uint8_t>> readFileStart(const std::string& name, std::size_t limit) {
    auto content = readFile(name);
    if (content && content->size() > limit) content->resize(limit);
    return content;
  }
  // The whole file for reading only. A service may map it instead of copying
  // it, so that only the parts actually read take memory; by default it is read.
  virtual std::optional<ReadOnlyFile> openReadOnly(const std::string& name) {
    auto content = readFile(name);
    if (!content) return std::nullopt;
    auto copy = std::make_shared<const std::vector<std::uint8_t>>(std::move(*content));
    const std::span<const std::uint8_t> bytes(*copy);
    return ReadOnlyFile{bytes, std::move(copy)};
  }
  // Writes the whole file afresh and flushes it to disk; whatever stood under
  // the name (a link too) is replaced, not written through. False when any
  // step failed.
  virtual bool writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
  // Writes `name` completely or not at all: the bytes go into a temporary
  // file of a fresh name of the service's own making, which is renamed into
  // place once it is complete. When any step fails, that temporary file is
  // removed and nothing else: no file or folder the service did not create is
  // ever touched. A service whose writes can never be seen half-done (one in
  // memory) may keep this plain write.
  virtual bool replaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return writeFile(name, bytes);
  }
  // Takes the next piece of a file being written; false when it could not be
  // written (the rest need not be made).
  using PieceWriter = std::function<bool(const std::uint8_t* bytes, std::size_t count)>;
  // replaceFile for a file made piece by piece: `produce` hands every piece,
  // in order, to the writer it is given, and says whether all went well. A
  // large file need then never be whole in memory. Complete or not at all,
  // as replaceFile; by default the pieces are gathered and written at once.
  virtual bool replaceFileInPieces(const std::string& name, const std::function<bool(const PieceWriter&)>& produce) {
    std::vector<std::uint8_t> bytes;
    const bool made = produce([&bytes](const std::uint8_t* piece, std::size_t count) {
      bytes.insert(bytes.end(), piece, piece + count);
      return true;
    });
    return made && replaceFile(name, bytes);
  }
  // Atomically replaces `to` with `from`.
  virtual bool renameFile(const std::string& from, const std::string& to) = 0;
  virtual bool removeFile(const std::string& name) = 0;
  virtual bool fileExists(const std::string& name) = 0;
  // The working folder as the user finds it: its whole path, with "~" for
  // the home folder (shown in chart messages). UTF-8.
  virtual std::string currentFolderName() = 0;
  // The working folder's whole path as the user would write it (UTF-8), the
  // home folder shown as "~"; the start-up messages name it.
  virtual std::string currentFolderPath() { return currentFolderName(); }
  virtual CalendarDate today() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual void openWindow(int width, int height, std::string_view caption, int x, int y) = 0;
  virtual void closeWindow() = 0;
  // Shows the current image without waiting (progress displays).
  virtual void present(const Framebuffer& image) = 0;
  // Shows the image and blocks for one key string. No value means the user
  // closed the window (or a scripted run has no keys left): the program must end.
  virtual std::optional<std::string> waitKey(const Framebuffer& image) = 0;
  virtual void beep() = 0;

  // Draws code page 865 text in a fixed-pitch bold system font, its cell's top
  // left corner at (x, y) in pixels. `pointSize` as the window font table says.
  virtual void drawSystemText(Framebuffer& target, int x, int y, std::string_view text,
                              SystemFont font, int pointSize, Rgb colour) = 0;

  virtual FileService& files() = 0;

  // Milliseconds on a clock that never goes back (its origin means nothing).
  // Progress displays pace their drawing by it: a screen shows at most one
  // picture per frame, so drawing more often is wasted. No value when the
  // platform keeps no time; then every progress step is drawn.
  virtual std::optional<std::int64_t> steadyMilliseconds() { return std::nullopt; }
};

// Why the program has to stop where it stands.
enum class StopReason {
  WindowClosed,  // the user closed the window: save settings, end cleanly
  ScriptEnded,   // a scripted run has no keys left: end without side effects
};

struct ProgramStop {
  StopReason reason;
};

}  // namespace velmora
