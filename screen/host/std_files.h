#pragma once
// Files of the working folder through the C++ standard library.
#include <filesystem>

#include "screen/platform.h"

namespace velmora {

class StdFileService : public FileService {
 public:
  // `home` is the folder shown as "~"; by default the user's home folder.
  explicit StdFileService(std::filesystem::path folder, std::filesystem::path home = userHomeFolder())
      : folder_(std::move(folder)), home_(std::move(home)) {}
  // $HOME, or the password database's home folder when it is not set.
  static std::filesystem::path userHomeFolder();
  std::optional<std::vector<std::uint8_t>> readFile(const std::string& name) override;
  // Reads no further than `limit`, whatever size the file claims.
  std::optional<std::vector<std::uint8_t>> readFileStart(const std::string& name, std::size_t limit) override;
  // Maps the file read-only: its pages are read from the disk as they are used.
  std::optional<ReadOnlyFile> openReadOnly(const std::string& name) override;
  bool writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  bool replaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  // Each piece goes into the temporary file as it comes.
  bool replaceFileInPieces(const std::string& name, const std::function<bool(const PieceWriter&)>& produce) override;
  bool renameFile(const std::string& from, const std::string& to) override;
  bool removeFile(const std::string& name) override;
  bool fileExists(const std::string& name) override;
  std::string currentFolderName() override;
  std::string currentFolderPath() override;
  CalendarDate today() override;

 private:
  std::filesystem::path folder_;
  std::filesystem::path home_;
};

}  // namespace velmora
