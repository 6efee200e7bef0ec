// Writing PNG files for the saving built-ins (screen, surface, sprite and
// background saves) through the save-path mapping.
#pragma once

namespace kv {

// Writes width x height pixels given as bytes red, green, blue, alpha (rows
// top to bottom, no padding) as an 8-bit RGBA PNG. The name is mapped to
// the save area; missing folders are created; the file is replaced whole
// (never left half written). False, with a line on the debug console, on
// any failure.
bool write_png_file(const char* fileName, const void* rgbaBytes, int width, int height);

// The compression level write_png_file uses (fast: these are dumps).
constexpr int kPngDumpLevel = 1;

}  // namespace kv
