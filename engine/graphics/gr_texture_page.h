// Texture arguments of scripts and the page entries they stand for.
//
// Scripts hold a texture either as a texture index (a slot of the texture
// table) or as a numbered handle of a texture-page entry (what the sprite
// and background texture getters hand out). Handles are never addresses:
// archive entries are numbered by their place in the archive's page table
// (looked up live, so a handle cannot outlive the archive), entries made
// at run time are registered while their owner keeps them. Every handle is
// above kPageHandleMin, so it can never be read as a legal texture index.
#pragma once
#include <cstdint>

namespace kv {

struct TexturePageEntry;
struct DeviceTexture;

// Texture values at or below this that are no texture index are illegal.
constexpr int64_t kPageHandleMin = 0x4000;
constexpr int64_t kArchivePageHandleBase = 0x100000;
constexpr int64_t kRuntimePageHandleBase = 0x40000000;

// The handle of an entry, registering a run-time entry on first use; -1 for
// null.
int64_t GR_PageEntry_Handle(const TexturePageEntry* entry);
// The entry a handle stands for, or null.
TexturePageEntry* GR_PageEntry_FromHandle(int64_t handle);
// A run-time entry that is going away: its handle stops resolving.
void GR_PageEntry_Forget(const TexturePageEntry* entry);
// Forgets every run-time registration (game end).
void GR_PageEntry_ClearHandles();

// What a script texture value stands for.
enum class TextureArgKind { None, Index, Entry, Illegal };
struct TextureArg {
  TextureArgKind kind = TextureArgKind::None;
  int index = -1;                     // texture index (Index, and the page of Entry)
  TexturePageEntry* entry = nullptr;  // Entry
};
// A valid texture index is an index; -1 is no texture; a value whose low 32
// bits, unsigned, are at most kPageHandleMin is illegal; anything else must
// be a live page handle (else illegal).
TextureArg GR_ResolveTextureArg(int64_t value);

// The texture index of an entry's page (-1 when the entry is null).
int GR_PageEntry_Texture(const TexturePageEntry* entry);

// The eight texture coordinates scripts get for an entry: left, top, right
// and bottom as fractions of its page (1 / page size in single precision),
// the target offset in pixels, and the source-to-bounding size ratios.
// False, with 0, 0, 1, 1, 0, 0, 1, 1, when the entry or its page is missing.
bool GR_PageEntry_Uvs(const TexturePageEntry* entry, double uv[8]);

// The archive's embedded image of that name: partial finds the first name
// containing it, otherwise the first equal name. Null for no name.
TexturePageEntry* GR_EmbeddedImage_Find(const char* name, bool partial);

}  // namespace kv
