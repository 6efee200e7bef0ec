// The usage report: a short key-value record of the machine, the game
// build and the system, compressed, Base64- and URL-encoded and sealed with
// a digest. This runner composes the record and its address exactly, but
// never sends it: it would carry a machine identifier and hardware data to
// a third party. Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct UsageGamepad {
  bool connected = false;
  int buttons = 0;
  int axes = 0;
};

// Everything the record holds, gathered by UsageReport_Gather or given.
struct UsageReportInput {
  std::string machineId;                  // digested (MD5) into "mID"
  std::array<uint8_t, 16> usageBytes{};   // "mUS": header bytes 0x4C..0x5B
  std::array<uint8_t, 16> gameIdentity{}; // "mKV": the 16 bytes after the usage switch
  std::string gameName;                   // "gN"
  uint32_t version[4] = {0, 0, 0, 0};     // first, second, third, fourth in file order
  int osType = 0;                         // "osT"
  double osVersion = -1;                  // "osV"
  std::string language = "--";            // "osL"
  std::string region;                     // "osR"
  std::string hardware;                   // entries 10 to 15 (GetMachineDescription)
  int windowWidth = 0, windowHeight = 0;  // "win"
  double dpiX = 96, dpiY = 96;            // "dpi"
  int captureDevices = 0;                 // "micN"
  std::string audioDevice = "unknown";    // "aud"
  std::vector<UsageGamepad> gamepads;     // "gpad"
};

// The record text: "{" then the twenty entries, then "}" (no newline).
std::string ComposeUsageRecord(const UsageReportInput& input);
// The "gpad" value: slot count, the connection mask (slot 0 ends in bit n,
// bit 0 clear) and "(buttons,axes)," per connected slot.
std::string FormatGamepadValue(const std::vector<UsageGamepad>& gamepads);
// The "osV" value: "0x%08x" for a whole number (so -1 gives 0xffffffff),
// else "%f".
std::string FormatOSVersion(double version);

// zlib stream at level 9 of the text (one deflate call with Z_FINISH into
// 2 * length + 2 bytes).
std::vector<uint8_t> UsageReport_Compress(const std::string& text);
// Letters, digits and "-._~" are kept; every other byte is "%XX".
std::string UrlEncode(const std::string& text);
// Bytes k and k+1 (k in 0..11) of MD5(prefix + base64 + suffix), as 4 hex
// digits.
std::string UsageReport_Validation(const std::string& base64, int k, const std::string& prefix,
                                   const std::string& suffix);

// Settings of the receiving service (endpoint and the two 5-character
// words). The defaults are placeholders: nothing is ever sent.
struct UsageReportEndpoint {
  std::string baseAddress = "https://reports.invalid";
  std::string prefixWord = "kvrp1";
  std::string suffixWord = "kvrp2";
};

// The full address: base + "/pingback?data=" + URL-encoded Base64 of the
// compressed record + "&validate=" + the validation text.
std::string UsageReport_BuildUrl(const std::string& record, int k, const UsageReportEndpoint& endpoint);

// What the runner's step routine calls once per run: composes the address
// from the gathered input when the archive allows reports (second-generation
// archive, format 14+, usage switch set) and keeps it (never sent).
struct UsageReportGate {
  bool extensionBlock = false;  // the header carries the identity block
  uint32_t usageSwitch = 0;
};
bool UsageReport_Allowed(const UsageReportGate& gate);
void UsagePing(const UsageReportGate& gate, const UsageReportInput& input);
// The gate and the input read from the loaded archive and the machine
// (usage_gather.cpp).
UsageReportGate UsageReport_GateFromArchive();
struct DisplayAdapterInfo;
UsageReportInput UsageReport_GatherInput(int windowWidth, int windowHeight,
                                         const std::vector<DisplayAdapterInfo>& adapters);

// The last composed address ("" when none was composed).
const std::string& UsageReport_LastUrl();
void UsageReport_Reset();

}  // namespace kv
