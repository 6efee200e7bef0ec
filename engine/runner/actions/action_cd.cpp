// CD-audio actions: the cd_* operations of the sound layer.
#include "engine/core/builtin_result.h"
#include "engine/runner/actions/action_routines.h"
#include "engine/runner/actions/action_support.h"

namespace kv {

namespace {

// Runs the CD built-in and gives its result (undefined when it has none or
// does not exist).
void RunCd(const char* name, CInstance* self, CInstance* other, RValue& result, int argc, RValue* args) {
  RValue value;
  MakeUndefined(&value);
  CallBuiltinNamed(name, self, other, value, argc, args);
  AssignValue(&result, &value);
  FreeValue(&value);
}

bool CdTest(const char* name, CInstance* self, CInstance* other) {
  RValue value;
  MakeUndefined(&value);
  CallBuiltinNamed(name, self, other, value, 0, nullptr);
  const bool yes = KindOf(&value) == KIND_NUMBER && value.real > 0.5;
  FreeValue(&value);
  return yes;
}

}  // namespace

KV_BUILTIN(F_ActionNothing) {}

KV_BUILTIN(F_ActionCdPlay) {
  RValue tracks[2];
  MakeReal(&tracks[0], ArgToInt32(args, 0));
  MakeReal(&tracks[1], ArgToInt32(args, 1));
  RValue ignored;
  MakeUndefined(&ignored);
  RunCd("cd_play", self, other, ignored, 2, tracks);
  FreeValue(&ignored);
}

KV_BUILTIN(F_ActionCdStop) {
  RValue ignored;
  MakeUndefined(&ignored);
  RunCd("cd_stop", self, other, ignored, 0, nullptr);
  FreeValue(&ignored);
}

KV_BUILTIN(F_ActionCdPause) {
  RValue ignored;
  MakeUndefined(&ignored);
  RunCd("cd_pause", self, other, ignored, 0, nullptr);
  FreeValue(&ignored);
}

KV_BUILTIN(F_ActionCdResume) {
  RValue ignored;
  MakeUndefined(&ignored);
  RunCd("cd_resume", self, other, ignored, 0, nullptr);
  FreeValue(&ignored);
}

KV_BUILTIN(F_ActionCdPresent) { Result_Flag(result, CdTest("cd_present", self, other)); }
KV_BUILTIN(F_ActionCdPlaying) { Result_Flag(result, CdTest("cd_playing", self, other)); }

}  // namespace kv
