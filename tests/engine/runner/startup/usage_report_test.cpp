#include "engine/runner/startup/usage_report.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/core/base64.h"
#include "engine/base/os/md5.h"
#include "engine/audio/buffer_sounds/buffer_sounds.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/base/input/gamepad_pad.h"
#include "engine/base/os/system_info.h"
#include "engine/runner/startup/engine_reset.h"

namespace kv {
namespace {

TEST(Md5, KnownDigests) {
  struct Case {
    std::string text;
    const char* hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Md5_Hex(c.text), c.hex) << c.text;

  Md5 split;  // the same digest when fed in pieces across block edges
  std::string text(200, 'q');
  split.Update(text.substr(0, 63));
  split.Update(text.substr(63, 70));
  split.Update(text.substr(133));
  auto digest = split.Finish();
  EXPECT_EQ(HexBytes(digest.data(), 16), Md5_Hex(text));
}

TEST(UsageReport, GamepadAndVersionValues) {
  EXPECT_EQ(FormatGamepadValue({}), "0,0x00000000,");
  EXPECT_EQ(FormatGamepadValue({{true, 16, 4}}), "1,0x00000002,(16,4),");
  EXPECT_EQ(FormatGamepadValue({{false, 0, 0}, {true, 10, 2}, {true, 12, 6}}), "3,0x00000006,(10,2),(12,6),");
  EXPECT_EQ(FormatOSVersion(655360), "0x000a0000");
  EXPECT_EQ(FormatOSVersion(-1), "0xffffffff");
  EXPECT_EQ(FormatOSVersion(1.5), "1.500000");
}

UsageReportInput SampleInput() {
  UsageReportInput in;
  in.machineId = "NOT SUPPORTED";
  for (int i = 0; i < 16; ++i) {
    in.usageBytes[i] = static_cast<uint8_t>(i);
    in.gameIdentity[i] = static_cast<uint8_t>(0xF0 + i);
  }
  in.gameName = "Game";
  in.version[0] = 1;
  in.version[1] = 0;
  in.version[2] = 0;
  in.version[3] = 9999;
  in.osType = 0;
  in.osVersion = 655360;
  in.language = "da";
  in.region = "DK";
  in.hardware = "\"cpu\" : \"X\",";
  in.windowWidth = 640;
  in.windowHeight = 480;
  in.captureDevices = 0;
  in.audioDevice = "unknown";
  return in;
}

TEST(UsageReport, RecordIsTheWireFormat) {
  const std::string expected = std::string("{") + "\"mID\" : \"" + Md5_Hex("NOT SUPPORTED") + "\", " +
                               "\"mUS\" : \"000102030405060708090a0b0c0d0e0f\", " +
                               "\"mKV\" : \"f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff\", " + "\"gN\" : \"Game\", " +
                               "\"gV\" : \"1.0.9999.0\", " + "\"osT\" : \"0\", " + "\"osV\" : \"0x000a0000\", " +
                               "\"osL\" : \"da\", " + "\"osR\" : \"DK\", " + "\"cpu\" : \"X\"," +
                               "\"win\" : \"640,480\", " + "\"dpi\" : \"96.00,96.00\", " + "\"micN\" : \"0\", " +
                               "\"aud\" : \"unknown\", " + "\"gpad\" : \"0,0x00000000,\" " + "}";
  EXPECT_EQ(ComposeUsageRecord(SampleInput()), expected);
}

TEST(UsageReport, CompressedRecordRoundTripsAndAddressIsEncoded) {
  const std::string record = ComposeUsageRecord(SampleInput());
  std::vector<uint8_t> packed = UsageReport_Compress(record);
  ASSERT_GT(packed.size(), 2u);
  EXPECT_EQ(packed[0], 0x78) << "a zlib stream";
  std::string unpacked(record.size() + 16, '\0');
  uLongf length = static_cast<uLongf>(unpacked.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &length, packed.data(), packed.size()), Z_OK);
  unpacked.resize(length);
  EXPECT_EQ(unpacked, record);

  EXPECT_EQ(UrlEncode("a+b/c=d-._~ %"), "a%2Bb%2Fc%3Dd-._~%20%25");
  EXPECT_EQ(UrlEncode(""), "");

  UsageReportEndpoint endpoint;
  std::string url = UsageReport_BuildUrl(record, 5, endpoint);
  std::string base64 = Base64_EncodeToString(packed.data(), packed.size());
  const std::string head = endpoint.baseAddress + "/pingback?data=" + UrlEncode(base64) + "&validate=";
  ASSERT_EQ(url.compare(0, head.size(), head), 0);
  std::string validation = url.substr(head.size());
  Md5 md5;
  md5.Update(endpoint.prefixWord);
  md5.Update(base64);
  md5.Update(endpoint.suffixWord);
  auto digest = md5.Finish();
  EXPECT_EQ(validation, HexBytes(digest.data() + 5, 2));
  for (int k = 0; k < 12; ++k) EXPECT_EQ(UsageReport_Validation(base64, k, "aaaaa", "bbbbb").size(), 4u);
}

TEST(UsageReport, OnlyAllowedArchivesComposeAndNothingIsSent) {
  UsageReport_Reset();
  UsagePing({false, 1}, SampleInput());
  EXPECT_EQ(UsageReport_LastUrl(), "") << "no identity block";
  UsagePing({true, 0}, SampleInput());
  EXPECT_EQ(UsageReport_LastUrl(), "") << "usage switch off";
  UsagePing({true, 1}, SampleInput());
  EXPECT_NE(UsageReport_LastUrl().find("/pingback?data="), std::string::npos);
  EXPECT_NE(UsageReport_LastUrl().find(".invalid"), std::string::npos) << "the endpoint cannot resolve";
}

// The gathered input counts the capture devices, names the output device
// and lists every gamepad slot; a switched-off audio engine reports 0
// devices and "unknown".
TEST(UsageReport, GatheringTakesTheAudioDevicesAndTheGamepads) {
  Engine_Reset();
  Gamepad pad(16, 4);
  Gamepad_SetCount(2);
  Gamepad_SetEntry(0, &pad);
  pad.SetConnected(true);
  AudioSystem().disabled = true;
  UsageReportInput in = UsageReport_GatherInput(640, 480, {});
  EXPECT_EQ(in.captureDevices, 0);
  EXPECT_EQ(in.audioDevice, "unknown");
  ASSERT_EQ(in.gamepads.size(), 2u);
  EXPECT_EQ(FormatGamepadValue(in.gamepads), "2,0x00000004,(16,4),");

  AudioSystem().disabled = false;
  in = UsageReport_GatherInput(640, 480, {});
  EXPECT_EQ(in.captureDevices, Audio_EnumerateRecorders());
  EXPECT_EQ(in.audioDevice, Audio_GetDeviceName());
  Gamepad_ClearList();
  Engine_Reset();
}

}  // namespace
}  // namespace kv
