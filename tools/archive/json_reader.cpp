#include "tools/archive/json_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "tools/archive/archive_error.h"

namespace kv::archive {

void JsonFail(const std::string& path, const std::string& message) {
  throw ArchiveBuildError(path + ": " + message);
}

std::string JsonString(json_object* j, const std::string& path) {
  if (!json_object_is_type(j, json_type_string)) JsonFail(path, "expected a string");
  return std::string(json_object_get_string(j), static_cast<size_t>(json_object_get_string_len(j)));
}

int64_t JsonInt(json_object* j, const std::string& path, int64_t min, int64_t max) {
  int64_t v;
  if (json_object_is_type(j, json_type_int)) {
    v = json_object_get_int64(j);
    if (v == INT64_MAX && json_object_get_uint64(j) > uint64_t{INT64_MAX}) JsonFail(path, "number too large");
  } else if (json_object_is_type(j, json_type_double)) {
    double d = json_object_get_double(j);
    if (d != std::floor(d) || std::fabs(d) > 9e15) JsonFail(path, "expected a whole number");
    v = static_cast<int64_t>(d);
  } else {
    JsonFail(path, "expected a whole number");
  }
  if (v < min || v > max) {
    JsonFail(path, std::to_string(v) + " is not between " + std::to_string(min) + " and " + std::to_string(max));
  }
  return v;
}

double JsonNumber(json_object* j, const std::string& path) {
  if (!json_object_is_type(j, json_type_int) && !json_object_is_type(j, json_type_double)) {
    JsonFail(path, "expected a number");
  }
  return json_object_get_double(j);
}

bool JsonBool(json_object* j, const std::string& path) {
  if (!json_object_is_type(j, json_type_boolean)) JsonFail(path, "expected true or false");
  return json_object_get_boolean(j) != 0;
}

std::vector<json_object*> JsonArray(json_object* j, const std::string& path, size_t min, size_t max) {
  if (!json_object_is_type(j, json_type_array)) JsonFail(path, "expected an array");
  const size_t n = json_object_array_length(j);
  if (n < min || n > max) JsonFail(path, "array of " + std::to_string(n) + " elements has the wrong length");
  std::vector<json_object*> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = json_object_array_get_idx(j, i);
  return out;
}

Ref JsonRef(json_object* j, const std::string& path) {
  if (json_object_is_type(j, json_type_string)) {
    std::string s = JsonString(j, path);
    if (s.empty()) JsonFail(path, "empty name");
    return Ref(s);
  }
  return Ref(JsonInt(j, path, INT32_MIN, UINT32_MAX));
}

uint32_t JsonRgba(json_object* j, const std::string& path) {
  if (json_object_is_type(j, json_type_string)) {
    std::string s = JsonString(j, path);
    const bool ok = s.size() > 1 && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
                    std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok) JsonFail(path, "colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
    uint32_t v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    return s.size() == 7 ? (v << 8) | 0xFF : v;
  }
  auto items = JsonArray(j, path, 3, 4);
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) {
    uint32_t c = i < items.size() ? static_cast<uint32_t>(JsonInt(items[i], path, 0, 255)) : 255;
    v = (v << 8) | c;
  }
  return v;
}

JsonObject::JsonObject(json_object* j, std::string path) : j_(j), path_(std::move(path)) {
  if (!json_object_is_type(j, json_type_object)) JsonFail(path_, "expected an object");
}

JsonObject::~JsonObject() noexcept(false) {
  if (!checked_ && std::uncaught_exceptions() == 0) CheckKeys();
}

bool JsonObject::Has(const char* key) const {
  json_object* v;
  return json_object_object_get_ex(j_, key, &v);
}

json_object* JsonObject::Get(const char* key) {
  json_object* v = nullptr;
  if (!json_object_object_get_ex(j_, key, &v)) return nullptr;
  read_.emplace_back(key);
  if (v == nullptr) JsonFail(Path(key), "null is not allowed here");
  return v;
}

void JsonObject::Read(const char* key, std::string& out) {
  if (json_object* v = Get(key)) out = JsonString(v, Path(key));
}
void JsonObject::Read(const char* key, bool& out) {
  if (json_object* v = Get(key)) out = JsonBool(v, Path(key));
}
void JsonObject::Read(const char* key, float& out) {
  if (json_object* v = Get(key)) out = static_cast<float>(JsonNumber(v, Path(key)));
}
void JsonObject::Read(const char* key, double& out) {
  if (json_object* v = Get(key)) out = JsonNumber(v, Path(key));
}
void JsonObject::Read(const char* key, Ref& out) {
  if (json_object* v = Get(key)) out = JsonRef(v, Path(key));
}

void JsonObject::CheckKeys() const {
  const_cast<JsonObject*>(this)->checked_ = true;
  json_object_object_foreach(j_, key, val) {
    (void)val;
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) JsonFail(path_, "unknown key \"" + std::string(key) + "\"");
  }
}

}  // namespace kv::archive
