// archive-info: prints the chunks, counts, resource names and shaders of any
// data archive (or audio-group file) and reports the first problem found.
// With --check-shaders it also compiles and links every shader that carries
// GLSL texts on a headless OpenGL device, through the engine's own shader
// path, and lists the result of each.
// Exit code: 0 valid, 1 problem found (or a GLSL shader that does not link),
// 2 usage, unreadable file or no OpenGL device.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/shader.h"
#include "tools/archive/archive_info.h"

namespace {

constexpr const char* kUsage = "usage: archive-info ARCHIVE [--no-names] [--check-shaders]\n";

uint32_t U32(const std::vector<uint8_t>& d, uint64_t at, bool* ok) {
  if (at + 4 > d.size()) {
    *ok = false;
    return 0;
  }
  return uint32_t{d[at]} | (uint32_t{d[at + 1]} << 8) | (uint32_t{d[at + 2]} << 16) | (uint32_t{d[at + 3]} << 24);
}

// The shader records of the SHDR chunk (texts resolved through the string
// table the inspection read). False when a field lies outside the file.
bool ReadShaderRecords(const std::vector<uint8_t>& d, const kv::archive::ArchiveInfo& info,
                       std::vector<kv::ShaderRecord>* out) {
  const kv::archive::InfoChunk* chunk = info.FindChunk("SHDR");
  if (chunk == nullptr) return true;
  std::unordered_map<uint32_t, std::string> strings;
  for (const auto& [offset, text] : info.strings) strings[offset] = text;
  auto text = [&](uint32_t ref, bool* present) {
    auto it = strings.find(ref);
    *present = ref != 0 && it != strings.end();
    return *present ? it->second : std::string();
  };
  bool ok = true;
  const uint64_t data = uint64_t{chunk->offset} + 8;
  const uint32_t count = U32(d, data, &ok);
  for (uint32_t i = 0; i < count && ok; ++i) {
    const uint32_t at = U32(d, data + 4 + 4ull * i, &ok);
    if (at == 0) continue;
    kv::ShaderRecord r;
    bool present = false;
    r.name = text(U32(d, at, &ok), &present);
    r.type = U32(d, at + 4ull, &ok);
    for (int k = 0; k < 8; ++k) {
      r.sources[static_cast<size_t>(k)] = text(U32(d, at + 8ull + 4ull * k, &ok), &present);
      r.present[static_cast<size_t>(k)] = present;
    }
    const uint32_t attributes = U32(d, at + 40ull, &ok);
    for (uint32_t a = 0; a < attributes && ok; ++a) r.attributes.push_back(text(U32(d, at + 44ull + 4ull * a, &ok), &present));
    out->push_back(std::move(r));
  }
  return ok;
}

bool HasGlsl(const kv::ShaderRecord& r) {
  auto pair = [&r](size_t v) { return r.present[v] && r.present[v + 1] && !r.sources[v].empty() && !r.sources[v + 1].empty(); };
  return pair(0) || pair(2);
}

void Quiet(const char*) {}

// Returns the exit code of the check.
int CheckShaders(const std::vector<uint8_t>& data, const kv::archive::ArchiveInfo& info) {
  std::vector<kv::ShaderRecord> records;
  if (!ReadShaderRecords(data, info, &records)) {
    std::printf("shader check: the shader chunk cannot be read\n");
    return 1;
  }
  kv::GraphicsServices services;
  services.debugOutput = Quiet;  // compiler logs are printed per shader below
  services.showError = Quiet;
  kv::SetGraphicsServices(services);
  if (!kv::GR_D3D_Init(nullptr, 64, 64, 0)) {
    std::fprintf(stderr, "archive-info: no OpenGL device for the shader check\n");
    return 2;
  }
  int compiled = 0, failed = 0, skipped = 0;
  std::printf("shader check (%zu records):\n", records.size());
  for (const kv::ShaderRecord& r : records) {
    if (!HasGlsl(r)) {
      ++skipped;
      std::printf("  skip  %s (no GLSL texts)\n", r.name.c_str());
      continue;
    }
    kv::ShaderEntry* e = kv::Shader_Get(kv::Shader_Add(r));
    if (kv::Shader_EnsureCompiled(e)) {
      ++compiled;
      std::printf("  ok    %s (%zu uniforms)\n", r.name.c_str(), e->uniforms.size());
    } else {
      ++failed;
      std::printf("  FAIL  %s (%s stage)\n%s\n", r.name.c_str(), e->errorStage == 1 ? "fragment" : "vertex",
                  e->errorText.c_str());
    }
  }
  std::printf("shader check: %d linked, %d failed, %d without GLSL texts\n", compiled, failed, skipped);
  kv::Shader_Clear();
  kv::GR_D3D_Shutdown();
  return failed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  bool names = true;
  bool checkShaders = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--no-names") {
      names = false;
    } else if (a == "--check-shaders") {
      checkShaders = true;
    } else if (path.empty() && !a.empty() && a[0] != '-') {
      path = a;
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "archive-info: cannot open %s\n", path.c_str());
    return 2;
  }
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const kv::archive::ArchiveInfo info = kv::archive::InspectArchive(data);
  kv::archive::PrintArchiveInfo(std::cout, info, names);
  std::cout.flush();
  if (!info.ok()) return 1;
  return checkShaders ? CheckShaders(data, info) : 0;
}
