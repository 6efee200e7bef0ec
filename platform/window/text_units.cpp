#include "platform/window/text_units.h"

namespace kv::window {

int Utf8ToUtf16Units(const char* text, uint16_t* out, int capacity) {
  if (text == nullptr) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  int n = 0;
  auto put = [&](uint32_t unit) {
    if (n < capacity) out[n++] = static_cast<uint16_t>(unit);
  };
  while (*p != 0 && n < capacity) {
    const unsigned char lead = *p;
    int extra = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      put(0xFFFD);
      ++p;
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      code = (code << 6) | (*p & 0x3F);
      ++p;
    }
    if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      put(0xFFFD);
    } else if (code >= 0x10000) {
      if (n + 2 > capacity) break;
      code -= 0x10000;
      put(0xD800 + (code >> 10));
      put(0xDC00 + (code & 0x3FF));
    } else {
      put(code);
    }
  }
  return n;
}

}  // namespace kv::window
