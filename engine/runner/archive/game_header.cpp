// The general header: reading its fields, and the dispatcher's reader.
#include <algorithm>

#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/game_header.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/startup/script_object_wiring.h"
#include "engine/world/instance_registry.h"
#include "engine/world/room_record.h"

namespace kv {

namespace {
constexpr uint32_t kMaxWindowSide = 16384;
}  // namespace

void ReadGeneralHeader(const ArchiveBytes& archive, uint32_t data, uint32_t length, GeneralHeader& h) {
  const ArchiveBytes a(archive.base(), static_cast<size_t>(data) + length);  // fields stay inside the chunk
  const uint64_t d = data;
  // A string reference field inside the chunk; the text may lie anywhere.
  auto text = [&](uint64_t at, const char* what) -> std::string {
    const char* t = archive.StrAt(a.U32(at, what), what);
    return t != nullptr ? t : "";
  };
  h = GeneralHeader();
  h.present = true;
  h.dataOffset = data;
  h.length = length;
  h.noDebug = a.U8(d, "no-debug flag");
  h.version = a.U8(d + 1, "header version");
  const uint8_t v = h.version;
  if (v >= 8) {
    h.fileName = text(d + 4, "file name");
    h.configName = text(d + 8, "configuration name");
    h.lastInstanceId = a.U32(d + 12, "last instance id");
    h.lastTileId = a.U32(d + 16, "last tile id");
    h.gameId = a.U32(d + 20, "game id");
    const uint8_t* guid = a.Span(d + 24, 16, "GUID");
    std::copy(guid, guid + 16, h.guid.begin());
    h.gameName = text(d + 40, "game name");
    h.major = a.U32(d + 44, "major version");
    h.minor = a.U32(d + 48, "minor version");
    h.release = a.U32(d + 52, "release");
    h.build = a.U32(d + 56, "build");
    // The window's client size becomes the back buffer: it must be a size a
    // texture can have.
    h.windowWidth = a.U32Within(d + 60, 1, kMaxWindowSide, "window width");
    h.windowHeight = a.U32Within(d + 64, 1, kMaxWindowSide, "window height");
    h.flags = a.U32(d + 68, "header flags");
    h.value72 = a.U32(d + 72, "header value");
    h.usage76 = a.U64(d + 76, "header value");
    h.usage84 = a.U64(d + 84, "header value");
    h.buildTime = a.U32(d + 92, "build time");
    h.value96 = a.U32(d + 96, "header value");
    if (v >= 10) h.displayName = text(d + 100, "display name");
    if (v >= 11) h.value104 = a.U64(d + 104, "header value");
    if (v >= 12) h.featureFlags = a.U64(d + 112, "feature flags");
    if (v >= 13) h.storeAppId = a.I32(d + 120, "store application id");
  }
  const uint64_t countAt = d + GeneralHeader_RoomCountOffset(v);
  const uint32_t rooms = a.U32(countAt, "room count");
  a.NeedArray(countAt + 4, rooms, 4, "room order");
  h.roomOrder.resize(rooms);
  for (uint32_t i = 0; i < rooms; ++i) h.roomOrder[i] = a.I32(countAt + 4 + 4ull * i, "room order");
  if (v >= 14 && h.major >= 2) {
    const uint64_t identity = countAt + 4 + 4ull * rooms;
    a.Need(identity, 40 + 4 + 4 + 16, "identity block");
    h.identityOffset = static_cast<uint32_t>(identity);
    h.gameSpeed = a.F32(identity + 40, "game speed");
    h.hasGameSpeed = true;
  }
}

bool Chunk_GEN8(const ArchiveBytes& archive, uint32_t data, uint32_t length) {
  LoaderState& L = Loader();
  GeneralHeader h;
  ReadGeneralHeader(archive, data, length, h);
  if (h.version >= 8 && L.settings.inAWindow) h.flags &= ~1u;
  Instance_SetLastId(static_cast<int32_t>(h.lastInstanceId));
  Room_SetLastTileId(h.lastTileId);
  Room_SetOrder(h.roomOrder);
  Runner_StartScriptObjects(h.flags);
  L.header = std::move(h);
  L.headerRead = true;
  return true;
}

}  // namespace kv
