// Typed saved-game values.
#include "engine/world/room_save_stream.h"

#include "engine/core/args.h"

namespace kv {

void SaveWriter::Number(int type, double v) {
  RValue r;
  MakeReal(&r, v);
  if (b_->Write(type, &r) != 0) ok_ = false;
}

void SaveWriter::String(const char* text) {
  RValue r;
  MakeString(&r, text != nullptr ? text : "");
  if (b_->Write(BUFFER_STRING, &r) != 0) ok_ = false;
  FreeValue(&r);
}

bool SaveReader::Read(int type, RValue* out) {
  MakeUndefined(out);
  if (!ok_) return false;
  if (b_->Read(type, out) != 0) ok_ = false;
  return ok_;
}

int32_t SaveReader::Int() {
  RValue v;
  const int32_t r = Read(BUFFER_S32, &v) ? ValueToInt32(&v) : 0;
  FreeValue(&v);
  return r;
}

bool SaveReader::Bool() { return Int() != 0; }

float SaveReader::Float() {
  RValue v;
  const float r = Read(BUFFER_F32, &v) ? static_cast<float>(ValueToReal(&v)) : 0.0f;
  FreeValue(&v);
  return r;
}

uint32_t SaveReader::Unsigned() {
  RValue v;
  const uint32_t r = Read(BUFFER_U32, &v) ? static_cast<uint32_t>(ValueToInt64(&v)) : 0u;
  FreeValue(&v);
  return r;
}

std::string SaveReader::String() {
  RValue v;
  std::string r;
  if (Read(BUFFER_STRING, &v)) {
    if (KindOf(&v) == KIND_STRING) {
      const char* text = StringValueText(&v);
      r = text != nullptr ? text : "";
    } else {
      ok_ = false;
    }
  }
  FreeValue(&v);
  return r;
}

int32_t SaveReader::Count(int64_t minBytes) {
  const int32_t n = Int();
  if (!ok_) return -1;
  if (n < 0 || (minBytes > 0 && n > b_->BytesLeft() / minBytes)) {
    ok_ = false;
    return -1;
  }
  return n;
}

}  // namespace kv
