// libFuzzer target: any bytes as an input recording played back with
// "-playback": the file goes into a scratch save area and every whole record
// is read into the step's input state, which is then read the way a step
// reads it (keys, buttons, the typed text and the mouse).
// Besides the sanitizers' checks it holds that a playback reads exactly the
// whole records the file holds and that the typed text always ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/base/input/io_record.h"
#include "engine/base/input/io_state.h"
#include "engine/base/save_area.h"
#include "engine/core/console.h"
#include "tests/fuzz/fuzz_seeds.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::string& ScratchFolder() {
  static std::string folder;
  return folder;
}

void WriteSeeds(const char* folder) {
  kv::StepBank bank;
  bank.lastKey = 'A';
  bank.currentKey = 'A';
  bank.held['A'] = 1;
  bank.pressed['A'] = 1;
  const char16_t text[] = u"typed";
  for (size_t i = 0; i < 5; ++i) bank.text[i] = text[i];
  bank.mouseHeld[0] = 1;
  bank.windowMouseX = 320;
  bank.windowMouseY = 200;
  uint8_t record[kv::kIoRecordSize];
  std::string file;
  for (int step = 0; step < 3; ++step) {
    bank.cursorX = step * 10;
    kv::IO_EncodeRecord(bank, record);
    file.append(reinterpret_cast<const char*>(record), sizeof record);
  }
  kv::fuzz::WriteSeed(folder, "three_steps.rec", file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kv::GetConsoleSettings().headless = true;
  kv::GetConsoleSettings().debuggerSink = [](const char*) {};
  if (const char* folder = kv::fuzz::SeedFolder()) {
    WriteSeeds(folder);
    std::exit(0);
  }
  char pattern[] = "/tmp/kv_fuzz_recording_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  ScratchFolder() = pattern;
  kv::SaveArea_SetProgramFolder(ScratchFolder());
  kv::SaveArea_SetWorkingDirectory(ScratchFolder());
  kv::SaveArea_SetSaveFolder(ScratchFolder());
  std::atexit([] {
    ::unlink((ScratchFolder() + "/play.rec").c_str());
    ::rmdir(ScratchFolder().c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * static_cast<size_t>(kv::kIoRecordSize)) return 0;
  std::ofstream(ScratchFolder() + "/play.rec", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  kv::InputInitOptions options;
  options.playbackFile = "play.rec";
  kv::IO_OpenRecordFiles(options);
  size_t records = 0;
  while (kv::IO_ReadRecordedStep()) {
    ++records;
    const kv::StepBank& bank = kv::IO_StepBank();
    Check(bank.text[kv::kIoTypedTextCapacity] == 0);
    Check(kv::IO_TypedTextLength() <= kv::kIoTypedTextCapacity);
    Check(std::strlen(kv::IO_GetKeyboardString()) <= 4 * static_cast<size_t>(kv::kIoTypedTextCapacity));
    for (int k = 0; k < 256; k += 17) (void)kv::IO_KeyDown(k);
    (void)kv::IO_MouseX(0);
  }
  Check(records == size / kv::kIoRecordSize);
  kv::IO_CloseRecordFiles();
  return 0;
}
