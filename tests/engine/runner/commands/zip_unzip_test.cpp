// Unpacking zips made here with libzip into the scratch save area.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/console.h"
#include "engine/runner/commands/zip_unzip.h"
#include "tests/engine/base/save_area_fixture.h"
#include "engine/runner/startup/engine_reset.h"

namespace kv::testing {
namespace {

struct Entry {
  std::string name;
  std::string data;  // ignored for folders (names ending in '/')
};

void MakeZip(const std::string& path, const std::vector<Entry>& entries) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const Entry& e : entries) {
    if (!e.name.empty() && e.name.back() == '/') {
      ASSERT_GE(zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0);
      continue;
    }
    zip_source_t* s = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
    ASSERT_NE(s, nullptr);
    ASSERT_GE(zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << e.name;
  }
  ASSERT_EQ(zip_close(z), 0);
}

class ZipTest : public SaveAreaTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    SaveAreaTest::SetUp();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { Log() += text; };
    Log().clear();
  }
  static std::string& Log() {
    static std::string text;
    return text;
  }
};

TEST_F(ZipTest, FilesAreWrittenFoldersCountedAndTheListFilled) {
  const std::string zip = P("game/pack.zip");
  MakeZip(zip, {{"a.txt", "alpha"}, {"sub/", ""}, {"sub/b.txt", "bravo"}, {"sub/deep/empty.dat", ""}});
  const std::string target = P("save/out");
  char list[3][24] = {};
  EXPECT_EQ(Zip_Unzip(zip.c_str(), target.c_str(), 3, 24, &list[0][0]), 4);
  EXPECT_EQ(ReadText(target + "/a.txt"), "alpha");
  EXPECT_EQ(ReadText(target + "/sub/b.txt"), "bravo");
  // An entry of size 0 is taken for a folder and skipped, also when it names
  // an empty file: nothing is made for it.
  EXPECT_FALSE(Exists(target + "/sub/deep/empty.dat"));
  EXPECT_FALSE(Exists(target + "/sub/deep"));
  EXPECT_EQ(std::string(list[0]), (target + "/a.txt").substr(0, 23));
  EXPECT_EQ(std::string(list[2]), (target + "/sub/b.txt").substr(0, 23));

  EXPECT_EQ(Zip_UnzipToFolder(P("game/none.zip").c_str(), target.c_str()), 0);
  EXPECT_NE(Log().find("Unable to open " + P("game/none.zip") + " for decompression\n"), std::string::npos);
}

TEST_F(ZipTest, AFifoNamedAsTheZipIsRefusedWithoutWaiting) {
  // libzip's own open waited forever for a writer.
  const std::string fifo = P("game/pipe.zip");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::future<int> count = std::async(std::launch::async, [&] { return Zip_UnzipToFolder(fifo.c_str(), P("save").c_str()); });
  if (count.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the unzip waits on the FIFO";
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    count.wait();
    if (writer >= 0) ::close(writer);
    return;
  }
  EXPECT_EQ(count.get(), 0);
  EXPECT_NE(Log().find("Unable to open " + fifo + " for decompression\n"), std::string::npos);
}

TEST_F(ZipTest, EntriesLeavingTheTargetFolderWriteNothing) {
  const std::string zip = P("game/evil.zip");
  MakeZip(zip, {{"../x", "up"},
                {"sub/../../y", "up twice"},
                {"..\\z", "back"},
                {P("elsewhere/abs"), "absolute"},
                {"ok.txt", "fine"}});
  ASSERT_TRUE(Directory_Create(P("save/out")));
  EXPECT_EQ(Zip_UnzipToFolder(zip.c_str(), P("save/out").c_str()), 5);
  EXPECT_EQ(ReadText(P("save/out/ok.txt")), "fine");
  for (const char* outside : {"save/x", "save/y", "y", "save/z", "elsewhere/abs", "save/out/elsewhere"}) {
    EXPECT_FALSE(Exists(P(outside))) << outside;
  }
  EXPECT_NE(Log().find("UNZIP: Refusing entry outside the target folder: ../x\n"), std::string::npos);

  // A link inside the target folder does not carry a write out of it.
  ASSERT_EQ(::symlink(P("save").c_str(), P("save/out/link").c_str()), 0);
  MakeZip(zip, {{"link/escaped", "no"}});
  EXPECT_EQ(Zip_UnzipToFolder(zip.c_str(), P("save/out").c_str()), 1);
  EXPECT_FALSE(Exists(P("save/escaped")));
}

}  // namespace
}  // namespace kv::testing
