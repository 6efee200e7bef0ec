#include "engine/base/csv.h"

#include <gtest/gtest.h>

#include "tests/engine/base/save_area_fixture.h"

namespace kv::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvParse, FieldsQuotesAndLineBreaks) {
  struct {
    const char* label;
    const char* text;
    int columns;
    Rows rows;
  } cases[] = {
      {"one line ended by CR LF", "a,b\r\n", 2, {{"a", "b"}}},
      {"quoted comma is kept", "\"x,y\",z\n", 2, {{"x,y", "z"}}},
      {"doubled quote gives one", "\"say \"\"hi\"\"\",2\n", 2, {{"say \"hi\"", "2"}}},
      {"empty quoted field", "\"\",b\n", 2, {{"", "b"}}},
      {"last line without a break is kept", "a,b\nc,d", 2, {{"a", "b"}, {"c", "d"}}},
      {"only one line, no break", "solo", 1, {{"solo"}}},
      {"extra fields dropped, short lines kept short", "a,b\n1,2,3\n4\n", 2, {{"a", "b"}, {"1", "2"}, {"4"}}},
      {"CR, LF and LF CR breaks", "a\rb\nc\n\rd", 1, {{"a"}, {"b"}, {"c"}, {""}, {"d"}}},
      {"quote inside a field is not an opener", "ab\"c,d\n", 2, {{"abc", "d"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::optional<CsvTable> table = Csv_Parse(c.text);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->columns, c.columns);
    EXPECT_EQ(table->rows, c.rows);
  }
  EXPECT_FALSE(Csv_Parse("").has_value());
}

class CsvLoadTest : public SaveAreaTest {};

TEST_F(CsvLoadTest, SaveAreaCopyWinsOverTheProgramFolder) {
  WriteText(P("game/table.csv"), "bundled\n");
  EXPECT_EQ(Csv_LoadTable("table.csv")->rows, (Rows{{"bundled"}}));
  WriteText(P("save/table.csv"), "saved,1\n");
  EXPECT_EQ(Csv_LoadTable("table.csv")->rows, (Rows{{"saved", "1"}}));
  EXPECT_FALSE(Csv_LoadTable("missing.csv").has_value());
  EXPECT_FALSE(Csv_LoadTable(nullptr).has_value());
}

}  // namespace
}  // namespace kv::testing
