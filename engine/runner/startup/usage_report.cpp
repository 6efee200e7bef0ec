#include "engine/runner/startup/usage_report.h"

#include <zlib.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/core/base64.h"
#include "engine/base/os/md5.h"

namespace kv {
namespace {

std::string& LastUrl() {
  static std::string url;
  return url;
}

void Entry(std::string& text, const char* key, const std::string& value, const char* separator) {
  text += '"';
  text += key;
  text += "\" : \"";
  text += value;
  text += '"';
  text += separator;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

}  // namespace

std::string FormatOSVersion(double version) {
  if (std::floor(version) == version && std::isfinite(version)) {
    return Format("0x%08x", static_cast<unsigned>(static_cast<int64_t>(version)));
  }
  return Format("%f", version);
}

std::string FormatGamepadValue(const std::vector<UsageGamepad>& gamepads) {
  uint32_t mask = 0;
  std::string pads;
  for (const UsageGamepad& pad : gamepads) {
    mask |= pad.connected ? 1u : 0u;
    mask <<= 1;
  }
  for (const UsageGamepad& pad : gamepads) {
    if (pad.connected) pads += Format("(%d,%d),", pad.buttons, pad.axes);
  }
  return Format("%d,0x%08x,", static_cast<int>(gamepads.size()), mask) + pads;
}

std::string ComposeUsageRecord(const UsageReportInput& in) {
  std::string text = "{";
  Entry(text, "mID", Md5_Hex(in.machineId), ", ");
  Entry(text, "mUS", HexBytes(in.usageBytes.data(), in.usageBytes.size()), ", ");
  Entry(text, "mKV", HexBytes(in.gameIdentity.data(), in.gameIdentity.size()), ", ");
  Entry(text, "gN", in.gameName, ", ");
  Entry(text, "gV", Format("%d.%d.%d.%d", static_cast<int>(in.version[0]), static_cast<int>(in.version[1]),
                           static_cast<int>(in.version[3]), static_cast<int>(in.version[2])),
        ", ");
  Entry(text, "osT", Format("%d", in.osType), ", ");
  Entry(text, "osV", FormatOSVersion(in.osVersion), ", ");
  Entry(text, "osL", in.language, ", ");
  Entry(text, "osR", in.region, ", ");
  text += in.hardware;  // cpu, cpuN, w64, phyM, ldM, mon: each ends in a comma
  Entry(text, "win", Format("%d,%d", in.windowWidth, in.windowHeight), ", ");
  Entry(text, "dpi", Format("%.2f,%.2f", in.dpiX, in.dpiY), ", ");
  Entry(text, "micN", Format("%d", in.captureDevices), ", ");
  Entry(text, "aud", in.audioDevice, ", ");
  Entry(text, "gpad", FormatGamepadValue(in.gamepads), " ");
  text += "}";
  return text;
}

std::vector<uint8_t> UsageReport_Compress(const std::string& text) {
  std::vector<uint8_t> out(text.size() * 2 + 2);
  z_stream stream{};
  if (deflateInit(&stream, 9) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string UrlEncode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += Format("%%%02X", c);
    }
  }
  return out;
}

std::string UsageReport_Validation(const std::string& base64, int k, const std::string& prefix,
                                   const std::string& suffix) {
  Md5 md5;
  md5.Update(prefix);
  md5.Update(base64);
  md5.Update(suffix);
  auto digest = md5.Finish();
  if (k < 0 || k > 11) k = 0;
  return HexBytes(digest.data() + k, 2);
}

std::string UsageReport_BuildUrl(const std::string& record, int k, const UsageReportEndpoint& endpoint) {
  std::vector<uint8_t> packed = UsageReport_Compress(record);
  std::string base64 = Base64_EncodeToString(packed.data(), packed.size());
  return endpoint.baseAddress + "/pingback?data=" + UrlEncode(base64) + "&validate=" +
         UsageReport_Validation(base64, k, endpoint.prefixWord, endpoint.suffixWord);
}

bool UsageReport_Allowed(const UsageReportGate& gate) { return gate.extensionBlock && gate.usageSwitch != 0; }

void UsagePing(const UsageReportGate& gate, const UsageReportInput& input) {
  if (!UsageReport_Allowed(gate)) return;
  int k = std::rand() % 12;
  LastUrl() = UsageReport_BuildUrl(ComposeUsageRecord(input), k, UsageReportEndpoint{});
}

const std::string& UsageReport_LastUrl() { return LastUrl(); }
void UsageReport_Reset() { LastUrl().clear(); }

}  // namespace kv
