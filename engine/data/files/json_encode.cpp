// Values, maps and lists to JSON text.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_base.h"
#include "engine/core/property_map.h"
#include "engine/core/variable_names.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/files/json.h"

namespace kv {

namespace {

JsonObjectMembersHook& ObjectMembersHook() {
  static JsonObjectMembersHook hook = nullptr;
  return hook;
}

void AppendEscaped(std::string& out, const char* text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void AppendDouble(std::string& out, double d) {
  if (std::isnan(d)) {
    out += "NaN";
  } else if (std::isinf(d)) {
    out += d > 0 ? "Infinity" : "-Infinity";
  } else {
    char text[400];  // "%f" of the largest double needs 316 bytes
    std::snprintf(text, sizeof text, "%f", d);
    out += text;
  }
}

void AppendInt(std::string& out, int32_t i) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", i);
  out += text;
}

// The members of one object being built: names in order, a repeated name
// replaces the earlier member and moves to the end.
class ObjectBuilder {
 public:
  void Add(std::string name, std::string json) {
    for (auto it = members_.begin(); it != members_.end(); ++it) {
      if (it->first == name) {
        members_.erase(it);
        break;
      }
    }
    members_.emplace_back(std::move(name), std::move(json));
  }
  std::string Text() const {
    if (members_.empty()) return "{ }";
    std::string out = "{";
    for (size_t i = 0; i < members_.size(); ++i) {
      if (i > 0) out += ",";
      out += ' ';
      AppendEscaped(out, members_[i].first.c_str());
      out += ": ";
      out += members_[i].second;
    }
    out += " }";
    return out;
  }

 private:
  std::vector<std::pair<std::string, std::string>> members_;
};

class ArrayBuilder {
 public:
  void Add(const std::string& json) {
    out_ += count_++ == 0 ? " " : ", ";
    out_ += json;
  }
  std::string Text() const { return count_ == 0 ? "[ ]" : "[" + out_ + " ]"; }

 private:
  std::string out_;
  int count_ = 0;
};

class Encoder {
 public:
  std::optional<std::string> Value(const RValue* v) {
    if (DsIsMarked(v)) {
      const int32_t handle = TruncateToInt32(v->real);
      if ((v->kind & kDsMapMark) != 0) {
        const CDS_Map* map = DsMap_Get(handle);
        return map != nullptr ? Map(map) : std::nullopt;
      }
      const CDS_List* list = DsList_Get(handle);
      return list != nullptr ? List(list) : std::nullopt;
    }
    std::string out;
    switch (KindOf(v)) {
      case KIND_NUMBER: AppendDouble(out, v->real); return out;
      case KIND_STRING: AppendEscaped(out, StringValueText(v)); return out;
      case KIND_ARRAY: return Array(v);
      case KIND_PTR: {
        char text[32];
        std::snprintf(text, sizeof text, "%p", v->ptr);
        AppendEscaped(out, text);
        return out;
      }
      case KIND_UNDEFINED: return std::string("null");
      case KIND_OBJECT: return Object(v->obj);
      case KIND_INT32: AppendInt(out, v->i32); return out;
      case KIND_INT64: AppendInt(out, static_cast<int32_t>(static_cast<uint32_t>(v->i64 & 0xFFFFFFFF))); return out;
      case KIND_BOOL: return std::string(v->real != 0.0 ? "true" : "false");
      default: return std::nullopt;
    }
  }

  std::optional<std::string> Map(const CDS_Map* map) {
    PathGuard guard(this, map);
    if (!guard.entered()) return std::nullopt;
    ObjectBuilder object;
    const CHash<MapEntry>* hash = map->Hash();
    if (hash != nullptr) {
      for (CHash<MapEntry>::Iterator p = hash->Begin(); p.Valid(); p.Next()) {
        const MapEntry* e = p.Value();
        std::string name;
        if (KindOf(&e->key) == KIND_STRING) {
          const char* t = StringValueText(&e->key);
          name = t != nullptr ? t : "";
        } else if (KindOf(&e->key) == KIND_NUMBER) {
          AppendInt(name, TruncateToInt32(e->key.real));
        } else {
          continue;
        }
        if (std::optional<std::string> json = Value(&e->value)) object.Add(std::move(name), std::move(*json));
      }
    }
    return object.Text();
  }

 private:
  // Marks a structure as being encoded for the guard's lifetime; refuses a
  // structure already on the path (a cycle) and paths deeper than the limit.
  class PathGuard {
   public:
    PathGuard(Encoder* encoder, const void* item) : encoder_(encoder) {
      std::vector<const void*>& path = encoder_->path_;
      if (static_cast<int>(path.size()) >= kJsonMaxEncodeDepth) return;
      for (const void* p : path) {
        if (p == item) return;
      }
      path.push_back(item);
      entered_ = true;
    }
    ~PathGuard() {
      if (entered_) encoder_->path_.pop_back();
    }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;
    bool entered() const { return entered_; }

   private:
    Encoder* encoder_;
    bool entered_ = false;
  };

  std::optional<std::string> List(const CDS_List* list) {
    PathGuard guard(this, list);
    if (!guard.entered()) return std::nullopt;
    ArrayBuilder array;
    for (int32_t i = 0; i < list->Size(); ++i) {
      if (std::optional<std::string> json = Value(list->GetItem(i))) array.Add(*json);
    }
    return array.Text();
  }

  std::optional<std::string> Array(const RValue* v) {
    const RefArray* a = v->arr;
    PathGuard guard(this, a);
    if (!guard.entered()) return std::nullopt;
    ArrayBuilder array;
    if (a != nullptr) {
      for (int r = 0; r < a->rowCount; ++r) {
        const ArrayRow& row = a->rows[r];
        for (int i = 0; i < row.length; ++i) {
          if (std::optional<std::string> json = Value(&row.items[i])) array.Add(*json);
        }
      }
    }
    return array.Text();
  }

  struct ObjectVisit {
    Encoder* encoder;
    ObjectBuilder* object;
  };

  static void VisitMember(void* context, const char* name, const RValue* value) {
    ObjectVisit* visit = static_cast<ObjectVisit*>(context);
    if (name == nullptr || value == nullptr) return;
    if (std::optional<std::string> json = visit->encoder->Value(value)) visit->object->Add(name, std::move(*json));
  }

  std::optional<std::string> Object(TWObjectBase* object) {
    if (object == nullptr) return std::string("null");
    PathGuard guard(this, object);
    if (!guard.entered()) return std::nullopt;
    ObjectBuilder members;
    ObjectVisit visit{this, &members};
    if (ObjectMembersHook() != nullptr) {
      ObjectMembersHook()(object, &Encoder::VisitMember, &visit);
    } else if (object->propertyMap != nullptr) {
      object->propertyMap->ForEach([&](int32_t key, RValue* value) {
        if (value == nullptr || value->kind == KIND_UNSET) return;
        VisitMember(&visit, Variable_GetName(kVariableScopeSelf, key), value);
      });
    }
    return members.Text();
  }

  std::vector<const void*> path_;
};

}  // namespace

void Json_SetObjectMembersHook(JsonObjectMembersHook hook) { ObjectMembersHook() = hook; }

std::optional<std::string> Json_EncodeValue(const RValue* value) {
  if (value == nullptr) return std::nullopt;
  DsMutexLock lock;
  return Encoder().Value(value);
}

std::string Json_EncodeMap(const CDS_Map* map) {
  if (map == nullptr) return "{ }";
  DsMutexLock lock;
  return Encoder().Map(map).value_or("{ }");
}

bool Json_EncodeMapText(int32_t mapIndex, std::string* text) {
  DsMutexLock lock;
  const CDS_Map* map = DsMap_Get(mapIndex);
  if (map == nullptr) return false;
  if (text != nullptr) *text = Json_EncodeMap(map);
  return true;
}

}  // namespace kv
