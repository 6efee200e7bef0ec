// Readers of the parts of the JSON archive description (archive_json.cpp
// reads the top level and calls these).
#pragma once
#include <json-c/json.h>

#include <string>

#include "tools/archive/archive_desc.h"
#include "tools/archive/json_reader.h"

namespace kv::archive {

struct JsonContext {
  std::string base_dir;
  std::string File(const std::string& path) const;  // relative to base_dir
};

ImageDesc ReadImage(const JsonContext& c, json_object* j, const std::string& path);
SpriteDesc ReadSprite(const JsonContext& c, json_object* j, const std::string& path);
BackgroundDesc ReadBackground(const JsonContext& c, json_object* j, const std::string& path);
FontDesc ReadFont(const JsonContext& c, json_object* j, const std::string& path);
ShaderDesc ReadShader(json_object* j, const std::string& path);
PathDesc ReadPath(json_object* j, const std::string& path);

ScriptDesc ReadScript(json_object* j, const std::string& path);
TimelineDesc ReadTimeline(json_object* j, const std::string& path);
ObjectDesc ReadObject(json_object* j, const std::string& path);
RoomDesc ReadRoom(json_object* j, const std::string& path);

}  // namespace kv::archive
