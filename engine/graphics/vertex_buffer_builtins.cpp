// The vertex_ buffer built-ins: creation, the vertex builder, submit,
// freeze, queries and creation from a data buffer.
#include <algorithm>
#include <cstring>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/graphics/buffer_surface.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_vertex_format.h"
#include "engine/graphics/vertex_buffer.h"

namespace kv {
namespace {

void Fatal(const char* text) { ShowError(text, true); }

VertexFormat* FindFormat(int64_t id) {
  return id >= 0 && id <= UINT32_MAX ? VertexFormat_Find(static_cast<uint32_t>(id)) : nullptr;
}

// A buffer that exists and is not frozen.
VertexBuffer* Writable(int64_t index) {
  VertexBuffer* vb = VertexBuffer_Get(index);
  return vb && !vb->frozen ? vb : nullptr;
}

// ---- creation ---------------------------------------------------------------

KV_BUILTIN(F_create_buffer) {
  if (argc != 0) {
    Result_Real(result, -1);
    Fatal("vertex_create_buffer: Illegal argument count");
    return;
  }
  Result_Real(result, VertexBuffer_Create(32768));
}

KV_BUILTIN(F_create_buffer_ext) {
  const uint32_t size = std::max<uint32_t>(ArgToUInt32(args, 0), 256);
  if (size > kVertexBufferMaxBytes) {
    Result_Real(result, -1);
    Fatal("vertex_create_buffer_ext: size too large");
    return;
  }
  Result_Real(result, VertexBuffer_Create(size));
}

KV_BUILTIN(F_delete_buffer) {
  Result_Real(result, -1);
  if (argc != 1) return Fatal("vertex_delete_buffer: Illegal argument count");
  const int64_t index = ArgToInt64(args, 0);
  if (!VertexBuffer_Get(index)) return Fatal("vertex_delete_buffer: Invalid vertex buffer specified");
  VertexBuffer_Delete(static_cast<int32_t>(index));
}

// A new buffer holding `length` bytes of a data buffer from `offset`.
void CreateFromBuffer(RValue& r, int argc, RValue* a, bool ext) {
  const char* name = ext ? "vertex_create_buffer_from_buffer_ext" : "vertex_create_buffer_from_buffer";
  const std::string p = std::string(name) + ": ";
  MakeReal(&r, -1);
  if (argc != (ext ? 4 : 2)) return Fatal((p + "Illegal argument count").c_str());
  Buffer* source = Buffer_Get(ArgToInt32(a, 0));
  if (!source) return Fatal((p + "specified buffer doesn't exists").c_str());
  VertexFormat* f = FindFormat(ArgToInt64(a, 1));
  if (!f) return Fatal((p + "specified vertex format doesn't exist").c_str());
  int64_t length = 0, count = 0, offset = 0;
  if (ext) {
    offset = ArgToInt32(a, 2);
    count = ArgToInt64(a, 3);
    length = static_cast<int64_t>(f->stride) * count;
  } else {
    length = std::min(source->UsedSize(), source->GetSize());
    count = f->stride > 0 ? length / f->stride : 0;
  }
  const int64_t capacity = ext ? length : std::max<int64_t>(length, 256);
  if (count < 0 || length < 0 || capacity > kVertexBufferMaxBytes)
    return Fatal((p + "could not create vertex buffer").c_str());
  const int32_t index = VertexBuffer_Create(static_cast<uint32_t>(capacity));
  VertexBuffer* vb = VertexBuffer_Get(index);
  if (ext) {
    Buffer_CopyToMemory(vb->data.data(), static_cast<int32_t>(length), source->Data(), source->GetSize(),
                        static_cast<int32_t>(offset), static_cast<int32_t>(length), 0, false,
                        source->Type() == BUFFER_WRAP);
  } else if (length > 0) {
    std::memcpy(vb->data.data(), source->Data(), static_cast<size_t>(length));
  }
  vb->used = static_cast<int32_t>(length);
  vb->vertexCount = static_cast<int32_t>(count);
  vb->contentsFormat = f->id;
  vb->elementCount = static_cast<int32_t>(f->elements.size());
  MakeReal(&r, index);
}

KV_BUILTIN(F_create_from_buffer) { CreateFromBuffer(result, argc, args, false); }
KV_BUILTIN(F_create_from_buffer_ext) { CreateFromBuffer(result, argc, args, true); }

// ---- the builder ------------------------------------------------------------

KV_BUILTIN(F_begin) {
  VertexBuffer* vb = Writable(ArgToInt64(args, 0));
  if (!vb) return GR_RuntimeError("Illegal vertex buffer specified");
  VertexFormat* f = FindFormat(ArgToInt64(args, 1));
  if (!f) return GR_RuntimeError("Illegal vertex format specified");
  vb->writtenMask = 0;
  vb->used = 0;
  vb->vertexCount = 0;
  vb->elementCounter = 0;
  vb->currentFormat = f->id;
  vb->currentStride = f->stride;
  vb->elementCount = static_cast<int32_t>(f->elements.size());
}

KV_BUILTIN(F_end) {
  VertexBuffer* vb = Writable(ArgToInt64(args, 0));
  if (!vb) return GR_RuntimeError("Illegal vertex buffer specified.");
  if (vb->writtenMask != 0) return GR_RuntimeError("Must finish writing vertex before end.");
  vb->contentsFormat = vb->currentFormat;
  vb->currentFormat = -1;
  vb->writtenMask = 0;
}

// What a writer looks for in the format: usage (0: any) and type.
struct Writer {
  int argc;
  int usage;
  int type;
};

// Validating write of `size` bytes: the element of the writer not yet
// written in the current vertex.
void WriteChecked(const Writer& w, int argc, RValue* a, const void* bytes, int size) {
  if (argc != w.argc) return Fatal("VERTEX BUILDER: Illegal argument count");
  VertexBuffer* vb = Writable(ArgToInt64(a, 0));
  if (!vb) return Fatal("VERTEX BUILDER: Illegal vertex buffer specified.");
  if (vb->currentFormat < 0) return Fatal("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
  VertexFormat* f = FindFormat(vb->currentFormat);
  if (!f) return Fatal("VERTEX BUILDER: vertex format invalid\n\n");
  if (vb->writtenMask == 0 && !vb->Reserve(f->stride)) return Fatal("VERTEX BUILDER: vertex buffer too large");
  const VertexFormatElement* taken = nullptr;
  bool matched = false;
  for (const VertexFormatElement& e : f->elements) {
    if (e.type != w.type || (w.usage != 0 && e.usage != w.usage)) continue;
    matched = true;
    if ((vb->writtenMask & e.bit) == 0) {
      taken = &e;
      break;
    }
  }
  if (!taken) {
    return Fatal(matched ? "VERTEX BUILDER: element already written, must write the whole vertex first\n\n"
                         : "VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
  }
  uint8_t* at = vb->data.data() + vb->used + taken->offset;
  vb->writtenMask |= taken->bit;
  if (vb->writtenMask == f->bitMask) {
    vb->writtenMask = 0;
    vb->vertexCount++;
    vb->used += f->stride;
  }
  std::memcpy(at, bytes, static_cast<size_t>(size));
}

// Fast write: no checks beyond a begun, writable buffer; stores at the end.
void WriteFast(RValue* a, const void* bytes, int size) {
  VertexBuffer* vb = Writable(ArgToInt64(a, 0));
  if (!vb || vb->currentFormat < 0) return;
  if (!vb->Reserve(std::max(vb->currentStride, size))) return;
  std::memcpy(vb->data.data() + vb->used, bytes, static_cast<size_t>(size));
  vb->used += size;
  if (++vb->elementCounter == vb->elementCount) {
    vb->vertexCount++;
    vb->elementCounter = 0;
  }
}

void Write(const Writer& w, int argc, RValue* a, const void* bytes, int size) {
  if (VertexBuffer_IsValidating())
    WriteChecked(w, argc, a, bytes, size);
  else
    WriteFast(a, bytes, size);
}

// The floats of arguments 1..n.
void WriteFloats(const Writer& w, int argc, RValue* a, int n) {
  float v[4] = {};
  for (int i = 0; i < n && i + 1 < argc; ++i) v[i] = ArgToFloat(a, i + 1);
  Write(w, argc, a, v, n * 4);
}

KV_BUILTIN(F_position) { WriteFloats({3, 1, 2}, argc, args, 2); }
KV_BUILTIN(F_position_3d) { WriteFloats({4, 1, 3}, argc, args, 3); }
KV_BUILTIN(F_texcoord) { WriteFloats({3, 4, 2}, argc, args, 2); }
KV_BUILTIN(F_normal) { WriteFloats({4, 3, 3}, argc, args, 3); }
KV_BUILTIN(F_float1) { WriteFloats({2, 0, 1}, argc, args, 1); }
KV_BUILTIN(F_float2) { WriteFloats({3, 0, 2}, argc, args, 2); }
KV_BUILTIN(F_float3) { WriteFloats({4, 0, 3}, argc, args, 3); }
KV_BUILTIN(F_float4) { WriteFloats({5, 0, 4}, argc, args, 4); }

KV_BUILTIN(F_colour) {
  uint32_t argb = 0;
  if (argc >= 3) {
    const uint32_t bgr = static_cast<uint32_t>(ArgToInt32(args, 1));
    const double alpha = ArgToReal(args, 2) * 255;
    const uint32_t alphaByte = alpha >= 255 ? 255 : alpha <= 0 ? 0 : static_cast<uint32_t>(alpha);
    argb = alphaByte << 24 | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
  }
  Write({3, 2, 5}, argc, args, &argb, 4);
}

KV_BUILTIN(F_argb) {
  const uint32_t argb = argc >= 2 ? static_cast<uint32_t>(ArgToInt64(args, 1)) : 0;
  Write({2, 2, 5}, argc, args, &argb, 4);
}

KV_BUILTIN(F_ubyte4) {
  uint8_t v[4] = {};
  for (int i = 0; i < 4 && i + 1 < argc; ++i) v[i] = static_cast<uint8_t>(ArgToInt64(args, i + 1) & 0xFF);
  Write({5, 0, 6}, argc, args, v, 4);
}

// ---- drawing and queries ----------------------------------------------------

KV_BUILTIN(F_submit) {
  Result_Real(result, -1);
  if (!VertexBuffer_IsValidating()) {
    if (argc >= 3) VertexBuffer_Submit(VertexBuffer_Get(ArgToInt64(args, 0)), ArgToInt32(args, 1), ArgToIntOrPointer(args, 2));
    return;
  }
  if (argc != 3) return Fatal("vertex_submit: Illegal argument count");
  VertexBuffer* vb = VertexBuffer_Get(ArgToInt64(args, 0));
  if (!vb) return Fatal("vertex_submit: Illegal vertex buffer specified.");
  if (vb->contentsFormat < 0) return Fatal("vertex_submit: Must finish with vertex_end() before submitting.");
  const int type = ArgToInt32(args, 1);
  if (type < 1 || type > (vb->frozen ? 5 : 6)) return Fatal("vertex_submit: Primitive type error.");
  VertexBuffer_Submit(vb, type, ArgToIntOrPointer(args, 2));
}

KV_BUILTIN(F_freeze) {
  Result_Real(result, -1);
  if (!VertexBuffer_IsValidating()) {
    if (argc >= 1) VertexBuffer_Freeze(VertexBuffer_Get(ArgToInt64(args, 0)));
    return;
  }
  if (argc != 1) return Fatal("vertex_freeze: Illegal argument count");
  VertexBuffer* vb = Writable(ArgToInt64(args, 0));
  if (!vb) return Fatal("vertex_freeze: Illegal vertex buffer specified.");
  if (vb->currentFormat >= 0) return Fatal("vertex_freeze: must end the vertex builder first");
  VertexBuffer_Freeze(vb);
}

KV_BUILTIN(F_get_number) {
  Result_Real(result, 0);
  if (argc != 1) return Fatal("vertex_get_number: Illegal argument count");
  VertexBuffer* vb = VertexBuffer_Get(ArgToInt64(args, 0));
  if (!vb) return Fatal("vertex_get_number: specified vertex buffer doesn't exists");
  Result_Real(result, vb->vertexCount);
}

KV_BUILTIN(F_get_buffer_size) {
  VertexBuffer* vb = VertexBuffer_Get(ArgToInt64(args, 0));
  Result_Real(result, vb ? static_cast<double>(vb->capacity) : -1.0);
  if (!vb) GR_RuntimeError("Vertex Buffer index is out of range");
}

// What the buffer copies see of a vertex buffer.
bool LookUp(int32_t index, VertexBufferView* out) {
  VertexBuffer* vb = VertexBuffer_Get(index);
  if (!vb) return false;
  VertexFormat* f = FindFormat(vb->contentsFormat);
  out->frozen = vb->frozen;
  out->format = f ? f->id : 0;
  out->vertexCount = f && !vb->frozen ? vb->DrawableVertices(f->stride) : 0;
  out->data = vb->frozen ? nullptr : vb->data.data();
  return true;
}

}  // namespace

void InitVertexBufferFunctions() {
  static const BuiltinRow kVertexBufferBuiltins[] = {
      {"vertex_create_buffer", F_create_buffer, 0, 1},
      {"vertex_create_buffer_ext", F_create_buffer_ext, 1, 1},
      {"vertex_delete_buffer", F_delete_buffer, 1, 1},
      {"vertex_begin", F_begin, 2, 1},
      {"vertex_end", F_end, 1, 1},
      {"vertex_position", F_position, 3, 1},
      {"vertex_position_3d", F_position_3d, 4, 1},
      {"vertex_colour", F_colour, 3, 1},
      {"vertex_color", F_colour, 3, 1},
      {"vertex_argb", F_argb, 2, 1},
      {"vertex_texcoord", F_texcoord, 3, 1},
      {"vertex_normal", F_normal, 4, 1},
      {"vertex_float1", F_float1, 2, 1},
      {"vertex_float2", F_float2, 3, 1},
      {"vertex_float3", F_float3, 4, 1},
      {"vertex_float4", F_float4, 5, 1},
      {"vertex_ubyte4", F_ubyte4, 5, 1},
      {"vertex_submit", F_submit, 3, 1},
      {"vertex_freeze", F_freeze, 1, 1},
      {"vertex_get_number", F_get_number, 1, 1},
      {"vertex_get_buffer_size", F_get_buffer_size, 1, 1},
      {"vertex_create_buffer_from_buffer", F_create_from_buffer, 2, 1},
      {"vertex_create_buffer_from_buffer_ext", F_create_from_buffer_ext, 4, 1},
  };
  RegisterBuiltinRows(kVertexBufferBuiltins);
  VertexBuffer_SetValidating(true);
  BufferSurface_SetVertexBufferLookup(LookUp);
}

}  // namespace kv
