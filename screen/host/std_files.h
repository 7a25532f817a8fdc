#pragma once
// Files of the working folder through the C++ standard library.
#include <filesystem>

#include "screen/platform.h"

namespace velmora {

class StdFileService : public FileService {
 public:
  explicit StdFileService(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::optional<std::vector<std::uint8_t>> readFile(const std::string& name) override;
  bool writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  bool renameFile(const std::string& from, const std::string& to) override;
  bool removeFile(const std::string& name) override;
  bool fileExists(const std::string& name) override;
  std::string currentFolderName() override;
  std::string currentFolderPath() override;
  CalendarDate today() override;

 private:
  std::filesystem::path folder_;
};

}  // namespace velmora
