// zlib inflation of memory streams: the framed compressed blocks that
// sprites, bitmaps and models carry.
#include <zlib.h>

#include <cstdint>

#include "engine/core/console.h"
#include "engine/data/buffer/memory_stream.h"

namespace kv {

namespace {

constexpr int32_t kChunk = 16384;

int32_t EndWith(z_stream* zs, int32_t code) {
  inflateEnd(zs);
  return code;
}

}  // namespace

int32_t Stream_Inflate(CStream* src, CStream* dst) {
  if (src == nullptr || dst == nullptr) return Z_STREAM_ERROR;
  z_stream zs{};
  int ret = inflateInit(&zs);
  if (ret != Z_OK) return ret;
  uint8_t in[kChunk];
  uint8_t out[kChunk];
  do {
    const int32_t got = src->Read(in, kChunk);
    if (got <= 0) break;
    zs.avail_in = static_cast<uInt>(got);
    zs.next_in = in;
    do {
      zs.avail_out = kChunk;
      zs.next_out = out;
      ret = inflate(&zs, Z_NO_FLUSH);
      if (ret == Z_NEED_DICT || ret == Z_STREAM_ERROR) return EndWith(&zs, Z_DATA_ERROR);
      if (ret == Z_DATA_ERROR || ret == Z_MEM_ERROR) return EndWith(&zs, ret);
      const int32_t have = kChunk - static_cast<int32_t>(zs.avail_out);
      if (have > 0 && dst->Write(out, have) != have) return EndWith(&zs, -1);
    } while (zs.avail_out == 0);
  } while (ret != Z_STREAM_END);
  inflateEnd(&zs);
  return ret == Z_STREAM_END ? 0 : Z_DATA_ERROR;
}

CStream* ZDecompressStream(CStream* src) {
  if (src == nullptr) return nullptr;
  CStream* result = new CStream(0);
  CStream temp(0);
  const int32_t n = src->ReadInt32();
  if (n != 0) {
    temp.CopyFrom(src, n, true);
    temp.SetPosition(0);
  } else {
    src->SetPosition(0);
    temp.Write(src->GetBuffer(), src->GetSize());
    temp.SetPosition(0);
    src->SetPosition(src->GetSize());
  }
  DebugConsole().Output("ZDecompressStream %d\n", n);
  if (Stream_Inflate(&temp, result) != 0) {
    CStream_Delete(result);
    return nullptr;
  }
  DebugConsole().Output("Done ZDecompressStream\n");
  result->SetPosition(0);
  return result;
}

}  // namespace kv
