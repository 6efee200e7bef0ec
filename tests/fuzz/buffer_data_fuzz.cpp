// libFuzzer target: any bytes as the contents of a buffer, as a game gets
// them from buffer_load, buffer_base64_decode or the network. Byte 0 picks
// the kind (fixed, grow, wrap, fast), byte 1 the alignment and the order of
// the typed reads; the rest fills the buffer. Every typed read walks the
// buffer (strings and texts included), peeks land at offsets taken from the
// contents, then the contents are inflated as a zlib stream, decoded as
// base64 text into a second buffer, digested and copied into a wrap buffer.
// Besides the sanitizers' checks it holds that a read never moves the cursor
// more than one past the size (wrap buffers aside) and that every typed value comes back as a number, a string
// or the outside mark.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/value.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/data_reset.h"
#include "tests/fuzz/fuzz_seeds.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr int kTypes[] = {kv::BUFFER_U8,  kv::BUFFER_S8,  kv::BUFFER_U16,  kv::BUFFER_S16,   kv::BUFFER_U32,
                          kv::BUFFER_S32, kv::BUFFER_F16, kv::BUFFER_F32,  kv::BUFFER_F64,   kv::BUFFER_BOOL,
                          kv::BUFFER_STRING, kv::BUFFER_U64, kv::BUFFER_TEXT};
constexpr int kTypeCount = static_cast<int>(sizeof kTypes / sizeof kTypes[0]);

void ReadEverything(kv::Buffer* b, uint8_t order) {
  kv::RValue v;
  kv::MakeUndefined(&v);
  for (int round = 0; round < kTypeCount; ++round) {
    const int type = kTypes[(round + order) % kTypeCount];
    b->Seek(kv::BUFFER_SEEK_START, round);
    for (int n = 0; n < 4096; ++n) {
      const int result = b->Read(type, &v);
      // A string without its zero byte ends one past the buffer (where the
      // zero would have been).
      if (result == 0 && b->Type() != kv::BUFFER_WRAP) Check(b->Tell() <= b->GetSize() + 1);
      const uint32_t kind = kv::KindOf(&v);
      Check(kind == kv::KIND_NUMBER || kind == kv::KIND_STRING || kind == kv::KIND_INT32 || kind == kv::KIND_INT64 ||
            kind == kv::KIND_BOOL);
      if (result != 0) break;
      if (b->Type() == kv::BUFFER_WRAP && n > b->GetSize()) break;
    }
    kv::FreeValue(&v);
  }
  // Peeks at offsets the contents name, inside and outside.
  for (int i = 0; i + 4 <= b->GetSize() && i < 256; i += 4) {
    int32_t offset;
    std::memcpy(&offset, b->Data() + i, sizeof offset);
    b->Peek(offset % (b->GetSize() + 64), kTypes[static_cast<unsigned>(offset) % kTypeCount], &v);
    kv::FreeValue(&v);
  }
  b->Seek(kv::BUFFER_SEEK_START, 0);
  (void)b->ReadString();
}

void Transform(kv::Buffer* b, const std::string& contents) {
  (void)b->Decompress();
  const int32_t decoded = kv::Buffer_Create(1, kv::BUFFER_GROW, 1);
  kv::Buffer_Get(decoded)->Base64Decode(contents.c_str(), 0, -1);
  kv::RValue v;
  kv::MakeUndefined(&v);
  b->MD5(&v, 3, b->GetSize());
  kv::FreeValue(&v);
  b->SHA1(&v, -5, 40);
  kv::FreeValue(&v);
  b->Base64Encode(&v, 1, -1);
  kv::FreeValue(&v);
  const int32_t wrap = kv::Buffer_Create(7, kv::BUFFER_WRAP, 2);
  b->CopyTo(2, -1, kv::Buffer_Get(wrap), 5);
  (void)b->Compress(0, b->GetSize());
}

void WriteSeeds(const char* folder) {
  // A buffer of every type written once, a zlib stream, and base64 text.
  const int32_t index = kv::Buffer_Create(1, kv::BUFFER_GROW, 1);
  kv::Buffer* b = kv::Buffer_Get(index);
  kv::RValue v;
  for (int type : kTypes) {
    if (type == kv::BUFFER_STRING || type == kv::BUFFER_TEXT) {
      kv::MakeString(&v, "text");
    } else {
      kv::MakeReal(&v, 1234.5);
    }
    b->Write(type, &v);
    kv::FreeValue(&v);
  }
  const std::vector<uint8_t> typed(b->Data(), b->Data() + b->UsedSize());
  kv::fuzz::WriteSeed(folder, "typed_grow", std::string("\x01\x01", 2) + std::string(typed.begin(), typed.end()));
  kv::fuzz::WriteSeed(folder, "typed_wrap", std::string("\x02\x04", 2) + std::string(typed.begin(), typed.end()));
  if (std::optional<std::vector<uint8_t>> z = b->Compress(0, b->UsedSize())) {
    kv::fuzz::WriteSeed(folder, "zlib", std::string("\x00\x01", 2) + std::string(z->begin(), z->end()));
  }
  b->Base64Encode(&v, 0, b->UsedSize());
  kv::fuzz::WriteSeed(folder, "base64", std::string("\x03\x00", 2) + kv::StringValueText(&v));
  kv::FreeValue(&v);
  kv::Buffer_Delete(index);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kv::GetConsoleSettings().headless = true;
  kv::GetConsoleSettings().debuggerSink = [](const char*) {};
  if (const char* folder = kv::fuzz::SeedFolder()) {
    WriteSeeds(folder);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 20)) return 0;
  static const uint32_t kKinds[] = {kv::BUFFER_FIXED, kv::BUFFER_GROW, kv::BUFFER_WRAP, kv::BUFFER_FAST};
  const uint32_t kind = kKinds[data[0] & 3];
  const int32_t alignment = kind == kv::BUFFER_FAST ? 1 : 1 << (data[1] & 3);
  const std::string contents(reinterpret_cast<const char*>(data + 2), size - 2);
  const int32_t index = kv::Buffer_Create(static_cast<int32_t>(contents.size()), kind, alignment);
  Check(index >= 0);
  kv::Buffer* b = kv::Buffer_Get(index);
  b->WriteBlock(contents.data(), 1, static_cast<int64_t>(contents.size()));
  ReadEverything(b, static_cast<uint8_t>(data[1] >> 2));
  Transform(b, contents);
  kv::Data_ResetState();
  return 0;
}
