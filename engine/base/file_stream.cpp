#include "engine/base/file_stream.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "engine/base/file_io.h"

namespace kv {

namespace {

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

bool IsSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool MayBeInNumber(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
         c == '-' || c == '(' || c == ')' || c == '_';
}

}  // namespace

std::unique_ptr<LoadSave_File> LoadSave_FOpen(const char* name, const char* mode) {
  if (name == nullptr || mode == nullptr) return nullptr;
  bool text = false, read = false, write = false, append = false;
  for (const char* m = mode; *m != '\0'; ++m) {
    switch (*m) {
      case 't': text = true; break;
      case 'r': read = true; break;
      case 'w': write = true; break;
      case 'a': write = append = read = true; break;
      case '+': write = true; break;
      default: break;
    }
  }

  std::unique_ptr<LoadSave_File> stream;
  if (read) {
    std::optional<FileBytes> bytes = LoadSave_ReadBundleFile(name);
    if (!bytes) bytes = LoadSave_ReadSaveFile(name);
    if (bytes) {
      stream = std::make_unique<LoadSave_File>();
      stream->data_ = std::move(*bytes);
      stream->used_ = stream->data_.size();
      const std::vector<uint8_t>& d = stream->data_;
      if (text && d.size() >= 3 && d[0] == 0xEF && d[1] == 0xBB && d[2] == 0xBF) stream->cursor_ = 3;
    }
  }
  if (write) {
    if (!stream) {
      stream = std::make_unique<LoadSave_File>();
    } else if (append) {
      stream->cursor_ = static_cast<int64_t>(stream->data_.size());
    }
    stream->writeName_ = name;
    stream->writable_ = true;
  }
  if (stream) stream->text_ = text;
  return stream;
}

bool LoadSave_FClose(std::unique_ptr<LoadSave_File> stream) {
  if (!stream || !stream->writable_) return true;
  return LoadSave_WriteFile(stream->writeName_.c_str(), stream->data_.data(), stream->used_);
}

int64_t LoadSave_FTell(const LoadSave_File* stream) { return stream ? stream->cursor() : 0; }

int64_t LoadSave_FSeek(LoadSave_File* stream, int64_t offset, int whence) {
  if (stream == nullptr) return 0;
  const int64_t size = static_cast<int64_t>(stream->data_.size());
  int64_t base;
  switch (whence) {
    case 0: base = 0; break;
    case 1: base = stream->cursor_; break;
    case 2: base = size; break;
    default: return stream->cursor_;
  }
  int64_t target = base + offset;
  if (target < 0) target = 0;
  if (target > size) target = size;
  stream->cursor_ = target;
  return target;
}

bool LoadSave_FEof(const LoadSave_File* stream) {
  return stream == nullptr || stream->cursor() >= static_cast<int64_t>(stream->bytes().size());
}

bool LoadSave_FEoln(const LoadSave_File* stream) {
  if (LoadSave_FEof(stream)) return true;
  uint8_t c = stream->bytes()[static_cast<size_t>(stream->cursor())];
  return c == '\r' || c == '\n';
}

int LoadSave_FGetc(LoadSave_File* stream) {
  if (stream == nullptr) return -1;
  if (LoadSave_FEof(stream)) {
    ++stream->cursor_;
    return -1;
  }
  return stream->data_[static_cast<size_t>(stream->cursor_++)];
}

size_t LoadSave_FReadReal(LoadSave_File* stream, double* out) {
  if (out != nullptr) *out = 0.0;
  if (stream == nullptr) return 0;
  const std::vector<uint8_t>& d = stream->data_;
  while (!LoadSave_FEof(stream) && IsSpace(d[static_cast<size_t>(stream->cursor_)])) ++stream->cursor_;
  if (LoadSave_FEof(stream)) return 0;
  // The buffer has no terminator: copy the run of bytes a number could use.
  size_t start = static_cast<size_t>(stream->cursor_);
  size_t end = start;
  while (end < d.size() && MayBeInNumber(d[end])) ++end;
  std::string text(reinterpret_cast<const char*>(d.data()) + start, end - start);
  char* stop = nullptr;
  double value = strtod_l(text.c_str(), &stop, CLocale());
  size_t consumed = static_cast<size_t>(stop - text.c_str());
  if (consumed == 0) return 0;
  if (out != nullptr) *out = value;
  stream->cursor_ += static_cast<int64_t>(consumed);
  return consumed;
}

size_t LoadSave_FRead(void* destination, size_t elementSize, size_t count, LoadSave_File* stream) {
  if (stream == nullptr || destination == nullptr || elementSize == 0 || count == 0) return 0;
  if (LoadSave_FEof(stream)) return 0;
  size_t available = stream->data_.size() - static_cast<size_t>(stream->cursor_);
  size_t wanted = count > available / elementSize ? available : elementSize * count;
  std::memcpy(destination, stream->data_.data() + stream->cursor_, wanted);
  stream->cursor_ += static_cast<int64_t>(wanted);
  return wanted;
}

size_t LoadSave_FWrite(const void* source, size_t elementSize, size_t count, LoadSave_File* stream) {
  if (stream == nullptr || source == nullptr || elementSize == 0 || count == 0) return 0;
  if (count > SIZE_MAX / elementSize) return 0;
  size_t n = elementSize * count;
  size_t at = static_cast<size_t>(stream->cursor_);
  if (stream->data_.size() < at + n) stream->data_.resize(at + n);
  std::memcpy(stream->data_.data() + at, source, n);
  stream->cursor_ += static_cast<int64_t>(n);
  if (stream->used_ < at + n) stream->used_ = at + n;
  return n;
}

size_t LoadSave_FPuts(LoadSave_File* stream, const char* text) {
  if (stream == nullptr || text == nullptr || text[0] == '\0') return 0;
  const size_t length = std::strlen(text);
  std::string out;
  out.reserve(length + 16);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return LoadSave_FWrite(out.data(), 1, out.size(), stream);
}

}  // namespace kv
