#include "engine/base/input/io_record.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/console.h"
#include "engine/core/utf8.h"
#include "engine/base/atomic_write.h"
#include "engine/base/file_io.h"
#include "engine/base/save_area.h"

namespace kv {

namespace {

// The recording replaces its file only when it is closed: a run that is
// killed leaves the previous recording whole (and a stray temporary file).
AtomicFileWriter g_recordFile;
FILE* g_playbackFile = nullptr;

class Writer {
 public:
  explicit Writer(uint8_t* out) : p_(out) {}
  void U16(uint16_t v) {
    *p_++ = static_cast<uint8_t>(v);
    *p_++ = static_cast<uint8_t>(v >> 8);
  }
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) *p_++ = static_cast<uint8_t>(u >> (8 * i));
  }
  template <size_t N>
  void Bytes(const std::array<uint8_t, N>& a) {
    std::memcpy(p_, a.data(), N);
    p_ += N;
  }
  uint8_t* p_;
};

class Reader {
 public:
  explicit Reader(const uint8_t* in) : p_(in) {}
  uint16_t U16() {
    const auto v = static_cast<uint16_t>(p_[0] | (p_[1] << 8));
    p_ += 2;
    return v;
  }
  int32_t I32() {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p_[i]) << (8 * i);
    p_ += 4;
    return static_cast<int32_t>(u);
  }
  template <size_t N>
  void Bytes(std::array<uint8_t, N>& a) {
    std::memcpy(a.data(), p_, N);
    p_ += N;
  }
  const uint8_t* p_;
};

}  // namespace

void IO_EncodeRecord(const StepBank& b, uint8_t out[kIoRecordSize]) {
  Writer w(out);
  w.U16(b.lastChar);
  for (uint16_t unit : b.text) w.U16(unit);
  w.I32(b.lastKey);
  w.I32(b.currentKey);
  w.Bytes(b.held);
  w.Bytes(b.released);
  w.Bytes(b.pressed);
  for (int32_t v : b.lastButton) w.I32(v);
  for (int32_t v : b.button) w.I32(v);
  w.Bytes(b.mouseHeld);
  w.Bytes(b.mouseReleased);
  w.Bytes(b.mousePressed);
  w.Bytes(b.wheelUp);
  w.Bytes(b.wheelDown);
  w.I32(b.cursorX);
  w.I32(b.cursorY);
  w.I32(b.windowMouseX);
  w.I32(b.windowMouseY);
}

void IO_DecodeRecord(const uint8_t in[kIoRecordSize], StepBank* b) {
  Reader r(in);
  b->lastChar = r.U16();
  for (uint16_t& unit : b->text) unit = r.U16();
  b->text[kIoTypedTextCapacity] = 0;  // a corrupt record still ends its text
  b->lastKey = r.I32();
  b->currentKey = r.I32();
  r.Bytes(b->held);
  r.Bytes(b->released);
  r.Bytes(b->pressed);
  for (int32_t& v : b->lastButton) v = r.I32();
  for (int32_t& v : b->button) v = r.I32();
  r.Bytes(b->mouseHeld);
  r.Bytes(b->mouseReleased);
  r.Bytes(b->mousePressed);
  r.Bytes(b->wheelUp);
  r.Bytes(b->wheelDown);
  b->cursorX = r.I32();
  b->cursorY = r.I32();
  b->windowMouseX = r.I32();
  b->windowMouseY = r.I32();
}

void IO_OpenRecordFiles(const InputInitOptions& options) {
  IO_CloseRecordFiles();
  if (!options.playbackFile.empty()) {
    std::string path = LoadSave_MapSavePath(options.playbackFile.c_str());
    if (path.empty() || !LoadSave_CanOpenFile(path)) path = LoadSave_MapReadPath(options.playbackFile.c_str());
    if (!path.empty()) g_playbackFile = LoadSave_OpenFile(path, "rb");
    if (g_playbackFile == nullptr) {
      RuntimeConsole().Output("Unable to open input playback file '%s'\n", options.playbackFile.c_str());
    }
    return;  // playing back switches recording off
  }
  if (!options.recordFile.empty()) {
    const std::string path = LoadSave_MapSavePath(options.recordFile.c_str());
    if (!path.empty()) g_recordFile.Open(path);
    if (!g_recordFile.IsOpen()) {
      RuntimeConsole().Output("Unable to open input record file '%s'\n", options.recordFile.c_str());
    }
  }
}

void IO_CloseRecordFiles() {
  if (g_recordFile.IsOpen()) {
    std::string error;
    if (!g_recordFile.Commit(&error)) {
      RuntimeConsole().Output("Unable to write input record file (%s)\n", error.c_str());
    }
  }
  if (g_playbackFile != nullptr) std::fclose(g_playbackFile);
  g_playbackFile = nullptr;
}

bool IO_IsRecording() { return g_recordFile.IsOpen(); }
bool IO_IsPlayingBack() { return g_playbackFile != nullptr; }

bool IO_ReadRecordedStep() {
  if (g_playbackFile == nullptr) return false;
  uint8_t record[kIoRecordSize];
  if (std::fread(record, 1, sizeof record, g_playbackFile) != sizeof record) return false;
  StepBank& bank = IO_StepBank();
  IO_DecodeRecord(record, &bank);
  IO_TypedTextLength() = UTF16_Length(bank.text.data());
  bank.mouseX[0] = bank.windowMouseX;
  bank.mouseY[0] = bank.windowMouseY;
  return true;
}

void IO_WriteRecordedStep() {
  if (!g_recordFile.IsOpen()) return;
  uint8_t record[kIoRecordSize];
  IO_EncodeRecord(IO_StepBank(), record);
  g_recordFile.Write(record, sizeof record);
}

}  // namespace kv
