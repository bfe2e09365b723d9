/*
 * Drives the key/value store through whole save and restart cycles and checks both the loaded
 * values and the raw table rows. Values are set in the data map, flush() writes the changed ones
 * to the table with a kind tag, and a further start() loads them again as a new run would. Raw SQL
 * helpers bypass the store, to see what was really written or to plant odd rows. SqlFaults counts
 * statements, so its counter has to be reset just before the flush being measured. The last test
 * opens the store through its global accessor instead of the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "store/MyDB.h"
#include "store/StoreCodec.h"
#include "tests/store/StoreFixture.h"

namespace mellowcap {
namespace {

using testing::StoreFixture;
using platform::SqlFaults;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class MySqlLiteTest : public StoreFixture {};

// Undefined is not the same as Value(), which is null: inside an array null is written as the text
// "null", undefined as an empty line.
Value undef() { return Value::undefined(); }

TEST_F(MySqlLiteTest, EveryKindSurvivesARestartUnderItsTag) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One value followed all the way: what is set, the tag and text expected in its row, and what a
  // restart makes of them. readBack differs from value wherever the text loses information, as
  // with 5, which comes back as "5".
  struct Case {
    const char* key;
    Value value;
    const char* tag;
    const char* text;
    Value readBack;
  };
  // Each element ends with a line feed, and each cell of a nested row with a tab; what lacks its
  // terminator is dropped on reading. So "solo" inside the AA case is written without a tab and
  // returns as an empty array. Plain scalars share the tag P, which is why the text "true" returns
  // as a boolean. In VS the text "null" and an unset entry are written alike and both return
  // unset, while a line feed inside "a\nb" splits it into two elements.
  const Case cases[] = {
      {"int", Value(5), "P", "5", Value("5")},
      {"fraction", Value(2.5), "P", "2.5", Value("2.5")},
      {"shortest", Value(0.1 + 0.2), "P", "0.30000000000000004", Value("0.30000000000000004")},
      {"huge", Value(1e21), "P", "1e+21", Value("1e+21")},
      {"money", Value(9.99999e+158), "P", "9.99999e+158", Value("9.99999e+158")},
      {"text", Value("hello"), "P", "hello", Value("hello")},
      {"textTrue", Value("true"), "P", "true", Value(true)},
      {"boolFalse", Value(false), "P", "false", Value(false)},
      {"emptyArray", Value(Array{}), "A", "", Value(Array{})},
      {"emptyVI", Value(VI{}), "VI", "", Value(VI{})},
      {"vi", Value(VI{3, 0, 12}), "VI", "3\n0\n12\n", Value(VI{3, 0, 12})},
      {"array", Value(Array{Value(1), Value("x"), Value(true), Value("false"), Value()}), "A",
       "1\nx\ntrue\nfalse\nnull\n", Value(Array{Value("1"), Value("x"), Value(true), Value(false), Value("null")})},
      {"arrayUnset", Value(Array{undef(), Value("a"), Value(nan), Value("undefined")}), "A", "\na\n\n\n",
       Value(Array{Value(""), Value("a"), Value(""), Value("")})},
      {"vn", Value(VN{1.5, nan, -0.25}), "VN", "1.5\n0\n-0.25\n", Value(VN{1.5, 0, -0.25})},
      {"vs", Value(VS{"a", std::nullopt, "undefined", "null", ""}), "VS", "a\nnull\n\nnull\n\n",
       Value(VS{"a", std::nullopt, "", std::nullopt, ""})},
      {"vsLineFeed", Value(VS{"a\nb"}), "VS", "a\nb\n", Value(VS{"a", "b"})},
      {"vb", Value(VB{true, false}), "VB", "true\nfalse\n", Value(VB{true, false})},
      {"vui", Value(VUI{4000000000u, 0}), "VUI", "4000000000\n0\n", Value(VUI{4000000000u, 0})},
      {"aa", Value(Array{Value(Array{Value(1), Value("b")}), Value("solo"), Value(VI{7}), Value(Array{})}), "AA",
       "1\tb\t\nsolo\n7\t\n\n",
       Value(Array{Value(Array{Value("1"), Value("b")}), Value(Array{}), Value(Array{Value("7")}), Value(Array{})})},
      {"vvi", Value(VVI{{1, 2}, {}, {-3}}), "VVI", "1\t2\t\n\n-3\t\n", Value(VVI{{1, 2}, {}, {-3}})},
      {"vvs", Value(VVS{{"a", std::nullopt}}), "VVS", "a\tnull\t\n", Value(VVS{{"a", std::nullopt}})},
      {"vvb", Value(VVB{{true}, {false, true}}), "VVB", "true\t\nfalse\ttrue\t\n", Value(VVB{{true}, {false, true}})},
      {"vvn", Value(VVN{{0.5, nan}}), "VVN", "0.5\t0\t\n", Value(VVN{{0.5, 0}})},
      {"vvui", Value(VVUI{{1u, 4294967295u}}), "VVUI", "1\t4294967295\t\n", Value(VVUI{{1u, 4294967295u}})},
  };
  MySqlLite& so = start();
  for (const auto& c : cases) so.data.set(c.key, c.value);
  so.flush();
  // Unset elements and NaNs are replaced in the live collection at once.
  EXPECT_TRUE(so.data.get("arrayUnset").deepEquals(Value(Array{Value(""), Value("a"), Value(""), Value("")})));
  EXPECT_TRUE(so.data.get("vn").deepEquals(Value(VN{1.5, 0, -0.25})));
  for (const auto& c : cases) {
    // Reads the row from the database itself, so a mistake in writing cannot be hidden by a
    // matching one in reading.
    auto [tag, text] = rawRow(c.key);
    EXPECT_EQ(tag, c.tag) << c.key;
    EXPECT_EQ(text, c.text) << c.key;
  }
  MySqlLite& again = start();
  for (const auto& c : cases) {
    Value back = again.data.get(c.key);
    EXPECT_TRUE(back.deepEquals(c.readBack)) << c.key << ": " << back.toString();
  }
}

TEST_F(MySqlLiteTest, ReadBackRules) {
  // Rows as another writer (or an older version) left them.
  start();
  stop();
  // The compiler turns the escapes into real control characters before SQLite sees them. The
  // columns are key, value and tag, in that order.
  rawExec(
      "INSERT INTO etc_data_ruvo VALUES "
      "('crlf','1\r\n2\r\n','VI'), ('junkInts','x\n\n7.9\n-1\n','VI'), ('junkUints','-1\nx\n','VUI'), "
      "('junkNums','\nx\n','VN'), ('bools','true\nfalse\nnull\nundefined\n\nyes\n','VB'), "
      "('noFinalLf','a\nb','A'), ('nullValue',NULL,'P')");
  MySqlLite& so = start();
  EXPECT_TRUE(so.data.get("crlf").deepEquals(Value(VI{1, 2})));
  // Text that is no number and an empty line both give 0, and 7.9 loses its fraction; no element
  // is skipped, so the positions hold.
  EXPECT_TRUE(so.data.get("junkInts").deepEquals(Value(VI{0, 0, 7, -1})));
  // A negative number wraps modulo 2^32: -1 becomes 4294967295.
  EXPECT_TRUE(so.data.get("junkUints").deepEquals(Value(VUI{4294967295u, 0})));
  auto nums = so.data.get("junkNums").vn();
  ASSERT_EQ(nums->size(), 2u);
  EXPECT_EQ((*nums)[0], 0);
  // In VN an empty line is 0 but junk is NaN, unlike the integer kinds. NaN never equals itself,
  // hence isnan.
  EXPECT_TRUE(std::isnan((*nums)[1]));
  // Empty, "false", "null" and "undefined" are false; other text such as "yes" is true.
  EXPECT_TRUE(so.data.get("bools").deepEquals(Value(VB{true, false, false, false, false, true})));
  // The last element has no line feed after it, so "b" is lost.
  EXPECT_TRUE(so.data.get("noFinalLf").deepEquals(Value(Array{Value("a")})));
  EXPECT_TRUE(so.data.get("nullValue").deepEquals(Value("")));
  EXPECT_EQ(so.layer().openErrFlg(), 0);
}

TEST_F(MySqlLiteTest, FlushWritesOnlyWhatChanged) {
  MySqlLite& so = start();
  auto board = std::make_shared<VI>(26, 0);
  so.data.set("kinokoRank", Value(board));
  for (int i = 0; i < 20; ++i) so.data.set("k" + std::to_string(i), Value(i));
  so.data.set("money", Value(12345.5));
  so.data.set("flag", Value(true));
  so.flush();
  // Twenty numbered keys plus kinokoRank, money and flag.
  EXPECT_EQ(rawRowCount(), 23);

  // After a restart scalars are texts; putting the same numbers back writes nothing.
  MySqlLite& again = start();
  // The loaded value is the text "7", say, and the number 7 is put in its place; the comparison
  // must treat the two as equal or each restart would rewrite the table.
  for (int i = 0; i < 20; ++i) again.data.set("k" + std::to_string(i), Value(again.data.get("k" + std::to_string(i)).toInt()));
  again.data.set("money", Value(12345.5));
  again.data.set("flag", Value(true));
  SqlFaults::reset();
  again.flush();
  // Zero means that not even an empty BEGIN and COMMIT is run.
  EXPECT_EQ(SqlFaults::statementsRun(), 0u) << "an unchanged flush touches the database";

  // Changes in place and by assignment: exactly those rows, in one transaction.
  auto live = again.data.get("kinokoRank").vi();
  (*live)[7] = 12;
  again.data.set("k3", Value("3"));     // same number as text: loosely equal
  again.data.set("k4", Value(4.0));     // same
  again.data.set("k5", Value(50));      // changed
  again.data.set("flag", Value(1));     // true and 1 are loosely equal
  again.data.set("k7", Value(uint32_t{7}));  // the same number
  again.data.set("k6", Value(VI{6}));   // a scalar became a collection
  SqlFaults::reset();
  again.flush();
  // The three rows are kinokoRank, k5 and k6; the other assignments are loosely equal to what was
  // loaded.
  EXPECT_EQ(SqlFaults::statementsRun(), 3u + 2u);  // three updates inside BEGIN and COMMIT
  // Seven zeros with their line feeds take 14 characters, and "12" fills up the 16, so the change
  // sits at index 7.
  EXPECT_EQ(rawRow("kinokoRank").second.substr(0, 16), "0\n0\n0\n0\n0\n0\n0\n12");
  EXPECT_EQ(rawRow("k5").second, "50");
  // The tag has to change together with the text, or the next load would read the row as a scalar.
  EXPECT_EQ(rawRow("k6"), (std::pair<std::string, std::string>{"VI", "6\n"}));
  // The baseline is a copy: the next in-place change is seen too, the same one is not.
  (*live)[7] = 12;
  SqlFaults::reset();
  again.flush();
  EXPECT_EQ(SqlFaults::statementsRun(), 0u);
  (*live)[8] = 1;
  again.flush();
  // Only a restart proves that the second in-place change reached the file.
  EXPECT_EQ(start().data.get("kinokoRank").vi()->at(8), 1);
}

TEST_F(MySqlLiteTest, CollectionsCompareByKindAndElement) {
  struct Case {
    Value before, after;
    bool changed;
  };
  // Scalars compare loosely, with text converted to a number: " 5 " equals 5 and "" equals 0,
  // while "abc" becomes NaN and differs from 0. True counts as 1, so it equals "1" but not "true".
  // Inside collections 5 and "5" differ, though 5 and 5.0 do not, and a different collection kind
  // is a change even with equal elements. NaN differs from itself and so always counts as changed.
  const Case cases[] = {
      {Value(Array{Value(5)}), Value(Array{Value("5")}), true},
      {Value(Array{Value(5)}), Value(Array{Value(5.0)}), false},
      {Value(Array{Value(5)}), Value(Array{Value(5), Value(6)}), true},
      {Value(VI{1}), Value(VUI{1}), true},
      {Value(VI{1}), Value(Array{Value(1)}), true},
      {Value(Array{Value(Array{Value("a")})}), Value(Array{Value(Array{Value("b")})}), true},
      {Value(VVI{{1}}), Value(VVI{{1}}), false},
      {Value("x"), Value(VS{"x"}), true},
      {Value("5"), Value(5), false},
      {Value(" 5 "), Value(5), false},
      {Value(""), Value(0), false},
      {Value("abc"), Value(0), true},
      {Value(true), Value("1"), false},
      {Value(true), Value("true"), true},
      {Value(std::nan("")), Value(std::nan("")), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoreCodec::changed(c.before, c.after), c.changed) << c.before.toString() << " -> " << c.after.toString();
  }
}

// Setting a key to null is the way to delete its row; removing the key from the map leaves the row
// alone, and it loads again at the next start.
TEST_F(MySqlLiteTest, NullDeletesWhileARemovedKeySurvives) {
  MySqlLite& so = start();
  so.data.set("gone", Value(1));
  so.data.set("kept", Value(2));
  so.flush();
  so.data.set("gone", Value());
  so.data.remove("kept");
  so.flush();
  EXPECT_EQ(rawRow("gone").first, "<none>");
  EXPECT_EQ(rawRow("kept").second, "2");
  // A key that stays null is deleted again at every flush.
  SqlFaults::reset();
  so.flush();
  // BEGIN, one DELETE and COMMIT, although the row is already gone.
  EXPECT_EQ(SqlFaults::statementsRun(), 3u);
  // Set again after the delete: inserted anew.
  so.data.set("gone", Value(3));
  so.flush();
  MySqlLite& again = start();
  EXPECT_EQ(again.data.get("gone").toInt(), 3);
  EXPECT_EQ(again.data.get("kept").toInt(), 2);
}

TEST_F(MySqlLiteTest, FirstStartCreatesTableAndBackup) {
  std::filesystem::remove_all(root + "/data");  // not even the folder yet
  MySqlLite& so = start();
  EXPECT_EQ(so.layer().openErrFlg(), 0);
  EXPECT_EQ(so.layer().firstFLg(), 1);
  EXPECT_TRUE(std::filesystem::exists(backupPath()));
  EXPECT_EQ(rawRowCount(), 0);
  so.data.set("a", Value(1));
  so.data.set("b", Value("x"));
  so.flush();
  EXPECT_EQ(rawRowCount(), 2);
  // A flush that wrote something raises this flag, and a successful copy lowers it.
  EXPECT_EQ(so.layer().backUpupdFlg(), 1);
  so.backupEXE();
  EXPECT_EQ(so.layer().backUpupdFlg(), 0);
  EXPECT_EQ(rawRowCount(backupPath()), 2);
  EXPECT_TRUE(so.layer().writeOpen());  // left as it was found
  // Nothing written since: no copy.
  using Folder = platform::Files::Folder;
  // The old time serves as a marker: a new copy of the file would replace it with the current
  // time.
  files->setModificationTime(Folder::Storage, "ruvoDB_BACKUP.db", 1000);
  so.backupEXE();
  EXPECT_EQ(files->modificationTime(Folder::Storage, "ruvoDB_BACKUP.db").value, 1000);
  // A second start is no first start.
  EXPECT_EQ(start().layer().firstFLg(), 0);
}

// A row with an unknown tag must still be remembered as existing. Its change then goes out as an
// UPDATE, where an INSERT would collide with the key, and the row gets a known tag on the way.
TEST_F(MySqlLiteTest, UnknownTagLoadsAsTextAndIsUpdatedLater) {
  start();
  stop();
  rawExec("INSERT INTO etc_data_ruvo VALUES ('odd','42','XYZ')");
  MySqlLite& so = start();
  EXPECT_TRUE(so.data.get("odd").deepEquals(Value("42")));
  so.data.set("odd", Value(43));
  so.flush();
  EXPECT_EQ(so.layer().openErrFlg(), 0) << "the write hit the primary key";
  EXPECT_EQ(rawRow("odd"), (std::pair<std::string, std::string>{"P", "43"}));
}

TEST_F(MySqlLiteTest, AcceptedImportStopsFlushing) {
  MySqlLite& so = start();
  so.data.set("a", Value(1));
  so.flush();
  // From here on flush() leaves the file alone, so the 2 set below stays in memory and the restart
  // finds 1.
  so.torikomiSaikidou = true;
  so.data.set("a", Value(2));
  so.flush();
  EXPECT_EQ(start().data.get("a").toInt(), 1);
}

TEST_F(MySqlLiteTest, InstallDatesAreStampedOnce) {
  const int64_t day1 = 1772841600000;  // 2026-03-07 00:00 UTC
  const int64_t day2 = day1 + 40LL * 86400000;
  MyDB db;
  db._install(start(), day1 + 12 * 3600000);
  // The second call, 40 days later, may move active_label but must leave install_date_label at the
  // first day.
  db._install(start(), day2 + 12 * 3600000);
  MySqlLite& so = start();
  EXPECT_EQ(so.data.get("install").toInt(), 1);
  EXPECT_EQ(so.data.get("install_date_label").toString(), MyDB::dateLabel(day1 + 12 * 3600000));
  EXPECT_EQ(so.data.get("active_label").toString(), MyDB::dateLabel(day2 + 12 * 3600000));
  EXPECT_EQ(MyDB::dateLabel(day1 + 12 * 3600000).size(), 10u);
}

}  // namespace
}  // namespace mellowcap

namespace mellowcap {
namespace {

// The store as the application opens it: over the current folders, with the shipped master.
TEST(MySqlLiteStartTest, GetLocalOpensOverTheShippedMaster) {
  const char* appDir = std::getenv("MELLOWCAP_APP_DIR");
  ASSERT_NE(appDir, nullptr) << "tests run with MELLOWCAP_APP_DIR set to the source folder";
  // mkdtemp writes the final name into this buffer, so it must be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/mellowcap-start-XXXXXX";
  std::string storage = mkdtemp(tmpl);
  auto files = std::make_shared<platform::Files>(platform::Files::defaultApplicationDir(), storage);
  // A fixed amount keeps the result independent of the machine's disk; the store refuses to open
  // below 50,000,000 bytes.
  files->setFreeSpaceOverride(8'000'000'000ULL);
  // Has to come before getLocal(), which receives only a name and takes its folders from the
  // current Files.
  platform::Files::setCurrent(files);
  MySqlLite::resetForTest();
  EXPECT_EQ(MySqlLite::getInstance(), nullptr);
  auto so = MySqlLite::getLocal("ruvo");
  EXPECT_EQ(MySqlLite::getLocal("ruvo"), so);
  EXPECT_EQ(MySqlLite::getInstance(), so);
  EXPECT_EQ(so->layer().openErrFlg(), 0) << so->layer().failure().html;
  so->data.set("soundNg", Value(1));
  so->flush();
  // Without dropping the instance, getLocal() would hand back the same store and the value would
  // come from memory instead of the file.
  MySqlLite::resetForTest();
  EXPECT_EQ(MySqlLite::getLocal("ruvo")->data.get("soundNg").toInt(), 1);
  // The instance and the current Files are global, so both are cleared to keep later tests from
  // meeting a store over a deleted folder.
  MySqlLite::resetForTest();
  platform::Files::setCurrent(nullptr);
  std::filesystem::remove_all(storage);
}

}  // namespace
}  // namespace mellowcap
