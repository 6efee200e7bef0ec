// Small checked view of json-c values for the archive description: typed
// reads with the JSON path in every error, and a check that an object holds
// no key the reader did not ask for (so typos are reported, not ignored).
#pragma once
#include <json-c/json.h>

#include <cstdint>
#include <limits>
#include <type_traits>
#include <string>
#include <vector>

#include "tools/archive/archive_desc.h"

namespace kv::archive {

[[noreturn]] void JsonFail(const std::string& path, const std::string& message);

std::string JsonString(json_object* j, const std::string& path);
int64_t JsonInt(json_object* j, const std::string& path, int64_t min, int64_t max);
double JsonNumber(json_object* j, const std::string& path);
bool JsonBool(json_object* j, const std::string& path);
std::vector<json_object*> JsonArray(json_object* j, const std::string& path, size_t min = 0, size_t max = SIZE_MAX);
Ref JsonRef(json_object* j, const std::string& path);  // name (string) or raw number
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a]: 0xRRGGBBAA.
uint32_t JsonRgba(json_object* j, const std::string& path);

class JsonObject {
 public:
  JsonObject(json_object* j, std::string path);
  ~JsonObject() noexcept(false);  // reports unknown keys unless an error is already on its way

  const std::string& PathOf() const { return path_; }
  std::string Path(const char* key) const { return path_ + "." + key; }
  json_object* Get(const char* key);  // null when absent; marks the key as read
  bool Has(const char* key) const;

  void Read(const char* key, std::string& out);
  void Read(const char* key, bool& out);
  void Read(const char* key, float& out);
  void Read(const char* key, double& out);
  void Read(const char* key, Ref& out);
  template <class Int>
  void ReadInt(const char* key, Int& out, int64_t min, int64_t max) {
    if (json_object* v = Get(key)) out = static_cast<Int>(JsonInt(v, Path(key), min, max));
  }
  void ReadU32(const char* key, uint32_t& out) { ReadInt(key, out, 0, UINT32_MAX); }
  void ReadI32(const char* key, int32_t& out) { ReadInt(key, out, INT32_MIN, INT32_MAX); }
  // [a, b] into two numbers.
  template <class T>
  void ReadPair(const char* key, T& a, T& b) {
    if (json_object* v = Get(key)) {
      auto items = JsonArray(v, Path(key), 2, 2);
      if constexpr (std::is_same_v<T, bool>) {
        a = JsonBool(items[0], Path(key) + "[0]");
        b = JsonBool(items[1], Path(key) + "[1]");
      } else if constexpr (std::is_integral_v<T>) {
        a = static_cast<T>(JsonInt(items[0], Path(key) + "[0]", std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        b = static_cast<T>(JsonInt(items[1], Path(key) + "[1]", std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
      } else {
        a = static_cast<T>(JsonNumber(items[0], Path(key) + "[0]"));
        b = static_cast<T>(JsonNumber(items[1], Path(key) + "[1]"));
      }
    }
  }
  void CheckKeys() const;  // throws on a key that was never read

 private:
  json_object* j_;
  std::string path_;
  std::vector<std::string> read_;
  bool checked_ = false;
};

}  // namespace kv::archive
