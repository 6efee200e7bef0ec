// url_open and its siblings, url_get_domain.
#include <strings.h>

#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/base/file_io.h"
#include "engine/base/os/process.h"
#include "engine/base/save_area.h"
#include "engine/runner/builtins/runner_builtin_routines.h"

namespace kv {
namespace {

constexpr size_t kFileUrlBytes = 1024;

// A name without a protocol: its first ':' is missing or is a drive letter's.
bool NamesAFile(const std::string& address) {
  const size_t colon = address.find(':');
  return colon == std::string::npos || colon == 1;
}

// The address every sibling shares; `argc` is what reached the routine.
void OpenAddress(RValue& result, int argc, RValue* args) {
  if (argc != 1) return ShowError("Illegal argument count", false);
  if (KindOf(&args[0]) != KIND_STRING) return ShowError("Illegal argument type", false);
  Result_Real(result, 0.0);
  const std::string address = ArgToStdString(args, 0);
  if (NamesAFile(address)) {
    std::string path;
    if (LoadSave_SaveFileExists(address.c_str())) {
      path = LoadSave_MapSavePath(address.c_str());
    } else if (LoadSave_BundleFileExists(address.c_str())) {
      path = LoadSave_MapReadPath(address.c_str());
    } else {
      return ShowError(
          "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or included "
          "file.",
          false);
    }
    if (!path.empty()) {
      // Full paths here start with '/', which the prefix already ends with.
      std::string url = "file:/" + (path[0] == '/' ? path.substr(1) : path);
      if (url.size() > kFileUrlBytes - 1) url.resize(kFileUrlBytes - 1);
      Result_Real(result, OpenURL(url.c_str()));
      return;
    }
  }
  if (address.size() >= 6 && ::strncasecmp(address.c_str(), "file:/", 6) == 0) {
    return ShowError("file URI protocol not support.", false);
  }
  Result_Real(result, OpenURL(address.c_str()));
}

}  // namespace

KV_BUILTIN(F_UrlOpen) { OpenAddress(result, argc, args); }
// The target and options of the two wider forms are not used.
KV_BUILTIN(F_UrlOpenExt) { OpenAddress(result, 1, args); }
KV_BUILTIN(F_UrlOpenFull) { OpenAddress(result, 1, args); }
KV_BUILTIN(F_UrlGetDomain) { Result_String(result, "localhost"); }

}  // namespace kv
