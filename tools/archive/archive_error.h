// The one error type of the archive tools: a bad description, an unreadable
// input file or a corruption that cannot be applied.
#pragma once
#include <stdexcept>
#include <string>

namespace kv::archive {

class ArchiveBuildError : public std::runtime_error {
 public:
  explicit ArchiveBuildError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace kv::archive
