// Info readers of paths, scripts, time lines, objects and rooms.
#include "tools/archive/info_chunks.h"

namespace kv::archive {

int64_t ParseActionList(InfoContext& c, const Span& s, uint64_t at, const std::string& what) {
  const auto actions = c.r.List(at, s, 56, false, what + " action");
  int64_t first = -1;
  for (size_t a = 0; a < actions.size(); ++a) {
    const uint64_t field = actions[a] + 32;
    const int32_t code = c.r.I32(field, s);
    c.CheckCode(field, code, what + " action " + std::to_string(a));
    if (a == 0) first = code;
  }
  return first;
}

void ParsePATH(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("PATH");
  const auto list = r.List(s.begin, s, 20, true, "path");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "path " + std::to_string(i);
    names.names.push_back(r.Str(at, s, w + " name"));
    r.Count(at + 20, r.U32(at + 16, s), 12, s, w + " points", at + 16);
  }
}

void ParseSCPT(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("SCPT");
  const auto list = r.List(s.begin, s, 8, true, "script");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "script " + std::to_string(i);
    names.names.push_back(r.Str(at, s, w + " name"));
    c.CheckCode(at + 4, r.U32(at + 4, s), w);
  }
}

void ParseTMLN(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("TMLN");
  const auto list = r.List(s.begin, s, 8, true, "time line");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "time line " + std::to_string(i);
    names.names.push_back(r.Str(at, s, w + " name"));
    const uint32_t k = r.U32(at + 4, s);
    r.Count(at + 8, k, 8, s, w + " moments", at + 4);
    for (uint32_t m = 0; m < k; ++m) {
      const uint64_t field = at + 12 + 8ull * m;
      const std::string mw = w + " moment " + std::to_string(m);
      const uint32_t ev = r.U32(field, s);
      r.Target(field, ev, 4, s, mw);
      ParseActionList(c, s, ev, mw);
    }
  }
}

void ParseOBJT(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("OBJT");
  const auto list = r.List(s.begin, s, 36, true, "object");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "object " + std::to_string(i);
    InfoObject o;
    o.index = static_cast<int32_t>(i);
    o.name = r.Str(at, s, w + " name", true);
    o.sprite_raw = r.U32(at + 4, s);
    o.parent = r.I32(at + 24, s);
    uint64_t p = at + 32;
    if (c.version > 5) {
      const uint32_t points = r.U32(at + 64, s);
      p = at + (c.version >= 9 ? 80 : 68);
      r.Count(p, points, 8, s, w + " shape points", at + 64);
      p += 8ull * points;
    }
    const uint32_t types = r.U32(p, s);
    if (types > 15) r.Fail(p, w + ": " + std::to_string(types) + " event types (at most 15)");
    for (uint32_t t = 0; t < types; ++t) {
      const uint64_t field = p + 4 + 4ull * t;
      const uint32_t lo = r.U32(field, s);
      const std::string tw = w + " event type " + std::to_string(t);
      r.Target(field, lo, 4, s, tw);
      const auto entries = r.List(lo, s, 8, false, tw + " entry");
      for (size_t e = 0; e < entries.size(); ++e) {
        InfoEvent ev;
        ev.type = t;
        ev.sub = r.U32(entries[e], s);
        ev.code = ParseActionList(c, s, entries[e] + 4, tw + " entry " + std::to_string(e));
        o.events.push_back(ev);
      }
    }
    names.names.push_back(o.name);
    c.info.objects.push_back(std::move(o));
  }
}

namespace {

// A room's sub-list at the offset stored in `field`: records of `size` bytes.
std::vector<uint32_t> RoomList(InfoContext& c, const Span& s, uint64_t field, uint32_t size, const std::string& w) {
  const uint32_t at = c.r.U32(field, s);
  c.r.Target(field, at, 4, s, w);
  return c.r.List(at, s, size, false, w);
}

void ParseLayers(InfoContext& c, const Span& s, uint64_t field, const std::string& w) {
  const InfoReader& r = c.r;
  for (uint32_t lo : RoomList(c, s, field, 36, w + " layer")) {
    r.Str(lo, s, w + " layer name");
    const uint32_t type = r.U32(lo + 8, s);
    const uint64_t d = lo + 36;
    switch (type) {
      case 1: r.Need(d, 40, s, w + " background layer"); break;
      case 2: r.Count(d + 4, r.U32(d, s), 4, s, w + " instance layer ids", d); break;
      case 3:
        RoomList(c, s, d, 48, w + " asset layer tiles");
        for (uint32_t so : RoomList(c, s, d + 4, 44, w + " asset layer sprites")) r.Str(so, s, w + " sprite element name");
        break;
      case 4: r.Count(d + 12, uint64_t{r.U32(d + 4, s)} * r.U32(d + 8, s), 4, s, w + " tile map cells", d + 4); break;
      default: r.Fail(lo + 8, w + ": unknown layer type " + std::to_string(type));
    }
  }
}

}  // namespace

void ParseROOM(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("ROOM");
  const uint32_t base = c.version > 5 ? 88 : 56;
  const auto list = r.List(s.begin, s, base, true, "room");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "room " + std::to_string(i);
    InfoRoom room;
    room.name = r.Str(at, s, w + " name");
    r.Str(at + 4, s, w + " caption", true);
    room.width = r.U32(at + 8, s);
    room.height = r.U32(at + 12, s);
    room.creation_code = r.I32(at + 32, s);
    c.CheckCode(at + 32, room.creation_code, w + " creation code");
    const uint32_t flags = r.U32(at + 36, s);
    const auto bgs = RoomList(c, s, at + 40, 40, w + " background");
    if (bgs.size() > 8) r.Fail(r.U32(at + 40, s), w + ": " + std::to_string(bgs.size()) + " backgrounds (at most 8)");
    const auto views = RoomList(c, s, at + 44, 56, w + " view");
    if (views.size() > 8) r.Fail(r.U32(at + 44, s), w + ": " + std::to_string(views.size()) + " views (at most 8)");
    const auto insts = RoomList(c, s, at + 48, 40, w + " instance");
    for (size_t k = 0; k < insts.size(); ++k) {
      const uint64_t io = insts[k];
      InfoInstance in;
      in.x = r.I32(io, s);
      in.y = r.I32(io + 4, s);
      in.object = r.I32(io + 8, s);
      in.id = r.U32(io + 12, s);
      in.creation_code = r.I32(io + 16, s);
      const std::string iw = w + " instance " + std::to_string(k);
      c.CheckCode(io + 16, in.creation_code, iw + " creation code");
      c.CheckCode(io + 36, r.I32(io + 36, s), iw + " pre-create code");
      room.instances.push_back(in);
    }
    room.tile_count = static_cast<uint32_t>(RoomList(c, s, at + 52, 48, w + " tile").size());
    if ((flags >> 16) > 1) ParseLayers(c, s, at + 88, w);
    names.names.push_back(room.name);
    c.info.rooms.push_back(std::move(room));
  }
}

}  // namespace kv::archive
