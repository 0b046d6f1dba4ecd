/*
 * Checks how plain structs become JSON text and back through their static Fields() tuples, and how
 * that text fares in a store. ToJson and FromJson convert whole records, OverwriteFromJson changes
 * an existing one in place, and the Preference and Record functions do the same through a
 * MemoryStore. Two rules run through the tests: unusable text leaves the record as it was or
 * yields the default or fallback, and a wrong value costs only its own field, except in a stored
 * map, where the whole fallback is used.
 */
#include <gtest/gtest.h>

#include "StoreReports.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/MemoryStore.h"

namespace {

// Enums are stored as numbers, so Far is 7 in the text and the name "Far" is refused on reading.
// Renumbering a value would change what existing text means.
enum class Kind : std::int32_t { First = 0, Second = 1, Far = 7 };

struct Reward {
  Kind kind = Kind::First;
  std::int32_t rewardNum = 0;
  bool operator==(const Reward&) const = default;
  // Each entry pairs a JSON key with a member, and the order of entries is the order in the text.
  // The defaulted == compares all members, so one left out here shows up in a round trip once its
  // value is not the default.
  static constexpr auto Fields() {
    return std::tuple{platform::Field("kind", &Reward::kind),
                      platform::Field("rewardNum", &Reward::rewardNum)};
  }
};

// Covers text, flags, numbers, enums, a nested record, lists and a map. Several defaults are
// neither zero nor empty, so a field wrongly reset to zero can be told from one left at its
// default.
struct Sample {
  std::string name = "Coffee";
  bool flag = false;
  std::int32_t count = 1;
  float ratio = 0.5f;
  Kind kind = Kind::Second;
  Reward reward;
  std::vector<Reward> rewards;
  std::vector<std::int32_t> statuses = {0, 0};
  std::map<std::string, Reward> byId;
  bool operator==(const Sample&) const = default;
  static constexpr auto Fields() {
    return std::tuple{platform::Field("name", &Sample::name),
                      platform::Field("flag", &Sample::flag),
                      platform::Field("count", &Sample::count),
                      platform::Field("ratio", &Sample::ratio),
                      platform::Field("kind", &Sample::kind),
                      platform::Field("reward", &Sample::reward),
                      platform::Field("rewards", &Sample::rewards),
                      platform::Field("statuses", &Sample::statuses),
                      platform::Field("byId", &Sample::byId)};
  }
};

// Every field differs from its default, so a value that is lost or reset on the way shows up in
// ==.
Sample Changed() {
  Sample s;
  s.name = "拿铁 \"quoted\"\n";
  s.flag = true;
  // The lowest 32-bit integer, written as a subtraction because the literal 2147483648 does not
  // fit an int and the minus would only apply afterwards.
  s.count = -2147483647 - 1;
  s.ratio = 0.1f;
  s.kind = Kind::Far;
  s.reward = {Kind::Second, 250};
  s.rewards = {{Kind::First, 1}, {Kind::Far, 2}};
  s.statuses = {1, 2, 0};
  // Given with "b" first, yet the map sorts its keys, so the text has "a" first.
  s.byId = {{"b", {Kind::Second, 3}}, {"a", {Kind::First, 4}}};
  return s;
}

TEST(JsonRecord, WritesFieldsByNameInDeclarationOrderAndReadsThemBack) {
  Sample s = Changed();
  // The float 0.1f must come out as 0.1 and not as 0.10000000149011612, which is its value once
  // widened to a double.
  EXPECT_EQ(platform::ToJson(s),
            R"({"name":"拿铁 \"quoted\"\n","flag":true,"count":-2147483648,"ratio":0.1,"kind":7,)"
            R"("reward":{"kind":1,"rewardNum":250},"rewards":[{"kind":0,"rewardNum":1},)"
            R"({"kind":7,"rewardNum":2}],"statuses":[1,2,0],"byId":{"a":{"kind":0,"rewardNum":4},)"
            R"("b":{"kind":1,"rewardNum":3}}})");
  std::string error;
  EXPECT_EQ(platform::FromJson<Sample>(platform::ToJson(s), &error), s) << error;
  EXPECT_EQ(platform::FromJson<Sample>(platform::ToJson(Sample{})), Sample{});
}

// Saves written before were the JSON library's compact text; a save of the same record must
// still be the same bytes, or every stored value would look changed once.
struct Text {
  std::string text;
  static constexpr auto Fields() { return std::tuple{platform::Field("text", &Text::text)}; }
};
struct Number {
  float value = 0;
  double precise = 0;
  static constexpr auto Fields() {
    return std::tuple{platform::Field("value", &Number::value),
                      platform::Field("precise", &Number::precise)};
  }
};

TEST(JsonRecord, WritesTheSameTextAsTheJsonLibrary) {
  using Json = nlohmann::ordered_json;
  std::string controls;
  for (char c = 1; c < 0x20; ++c) controls += c;
  const struct {
    const char* why;
    std::string text;
  } texts[] = {{"empty", ""},
               {"every control character", controls},
               {"quotes, backslashes, slash and DEL", "a\"b\\c/d\x7f"},
               {"Chinese", "拿铁 \"咖啡\"\t"},
               {"four-byte UTF-8", "\xF0\x9F\x8D\xB0 cake"}};
  for (const auto& t : texts)
    EXPECT_EQ(platform::ToJson(Text{t.text}), R"({"text":)" + Json(t.text).dump() + "}") << t.why;

  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* why;
    float value;
    double precise;
  } numbers[] = {{"zero and a negative zero", 0.0f, -0.0},
                 {"short decimals", 0.1f, 0.1},
                 {"large", 1e20f, 1.7976931348623157e308},
                 {"tiny", 1e-45f, 5e-324},
                 {"integral", 3.0f, -42.0},
                 {"not finite", std::numeric_limits<float>::quiet_NaN(), -inf}};
  for (const auto& n : numbers) {
    Json expected = Json::object();
    // The library stores a float as a double and would print the widened digits, so the expected
    // value goes through ShortestDecimal first. The double needs no such step. Numbers that are
    // not finite are dumped by the library as null.
    expected["value"] = platform::ShortestDecimal(n.value);
    expected["precise"] = n.precise;
    EXPECT_EQ(platform::ToJson(Number{n.value, n.precise}), expected.dump()) << n.why;
  }
  EXPECT_EQ(platform::ToJson(Sample{}), platform::ToJsonValue(Sample{}).dump());
}
TEST(JsonRecord, OverwriteChangesOnlyTheFieldsPresent) {
  Sample s = Changed();
  // The unknown key is passed over and does not make the call fail.
  ASSERT_TRUE(
      platform::OverwriteFromJson(R"({"count":5,"reward":{"rewardNum":9},"unknown":1})", s));
  Sample expected = Changed();
  expected.count = 5;
  expected.reward.rewardNum = 9;  // the nested record keeps its other field
  EXPECT_EQ(s, expected);
  // A list that is present replaces the whole list.
  ASSERT_TRUE(platform::OverwriteFromJson(R"({"rewards":[{"rewardNum":8}],"statuses":[]})", s));
  // Two rewards become one, with the absent kind at its default, First. The empty list below
  // empties statuses and is not taken for an absent field.
  EXPECT_EQ(s.rewards, (std::vector<Reward>{{Kind::First, 8}}));
  EXPECT_TRUE(s.statuses.empty());
}

TEST(JsonRecord, AValueOfTheWrongTypeOrSizeLeavesItsFieldAndTheRestApplies) {
  // The field is given as the path that the message quotes: a dot leads into a record, [1] into a
  // list and ["a"] into a map.
  struct Case {
    const char* json;
    const char* badField;
  };
  // 2147483648 and -2147483649 lie one past either end of the 32-bit range. 1e300 is a finite
  // double but too large for a float.
  const Case cases[] = {
      {R"({"name":5,"count":9})", "name"},
      {R"({"flag":1,"count":9})", "flag"},
      {R"({"count":"9"})", "count"},
      {R"({"count":2147483648})", "count"},
      {R"({"count":-2147483649})", "count"},
      {R"({"count":1.5})", "count"},
      {R"({"ratio":"0.2","count":9})", "ratio"},
      {R"({"ratio":1e300})", "ratio"},
      {R"({"kind":"Far"})", "kind"},
      {R"({"kind":99999999999})", "kind"},
      {R"({"reward":[1,2]})", "reward"},
      {R"({"reward":{"rewardNum":true},"count":9})", "reward.rewardNum"},
      {R"({"rewards":{"a":1}})", "rewards"},
      {R"({"rewards":[{"rewardNum":1},{"kind":"x"}]})", "rewards[1].kind"},
      {R"({"statuses":[0,null,2]})", "statuses[1]"},
      {R"({"byId":{"a":{"rewardNum":"x"}}})", "byId[\"a\"].rewardNum"},
      {R"({"byId":[]})", "byId"},
  };
  for (const Case& c : cases) {
    Sample s = Changed();
    std::string error;
    EXPECT_FALSE(platform::OverwriteFromJson(c.json, s, &error)) << c.json;
    EXPECT_NE(error.find(std::string("'") + c.badField + "'"), std::string::npos)
        << c.json << " reported: " << error;
    Sample expected = Changed();
    // These cases carry a good count beside the bad value, so count becomes 9 and all else stays
    // as Changed() set it. A bad list element leaves the old list whole: with rewards[1].kind
    // wrong, the good rewards[0] is not applied either.
    if (std::string(c.json).find("\"count\":9") != std::string::npos) expected.count = 9;
    EXPECT_EQ(s, expected) << c.json << ": the bad field changed, or the good ones did not apply";
  }
}

TEST(JsonRecord, BrokenTextOrAnotherShapeChangesNothing) {
  const std::string deep(100000, '[');
  // Text cut short, valid JSON that is not an object, text after the object, and extreme depth.
  // The count of 1 before "garbage" is good in itself but must not be applied, so the text has to
  // be parsed to its end before a field is written.
  for (const std::string& json :
       {std::string(), std::string("{"), std::string("{\"count\":"), std::string("[1,2]"),
        std::string("null"), std::string("\"text\""), std::string("42"),
        std::string("{\"count\":1}garbage"), deep}) {
    Sample s = Changed();
    std::string error;
    EXPECT_FALSE(platform::OverwriteFromJson(json, s, &error)) << json.substr(0, 20);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(s, Changed()) << json.substr(0, 20);
    // FromJson has no earlier record to keep, so it falls back to the defaults.
    EXPECT_EQ(platform::FromJson<Sample>(json), Sample{}) << json.substr(0, 20);
  }
}

// A save nested far deeper than any record, followed by another key (which makes the parser
// copy what it has read so far), is refused with its reason: records, preferences and maps.
TEST(JsonRecord, ASaveNestedDeeperThanAnyRecordIsRefusedWithItsReason) {
  const std::string deep =
      R"({"name": )" + std::string(200000, '[') + std::string(200000, ']') + R"(, "count": 2})";
  // The load functions return no error; what they find goes to the sink handed to the store, where
  // the test collects it.
  test::Reported reported;
  platform::MemoryStore store(reported.Sink());
  store.SetString("Sample", deep);
  Sample s = Changed();
  platform::LoadPreference(store, "Sample", s);
  EXPECT_EQ(s, Changed()) << "a refused save changes nothing";
  store.SaveText("Shop1", deep);
  const std::map<std::string, Reward> fallback = {{"fallback", {}}};
  EXPECT_EQ(platform::LoadRecord(store, "Shop1", fallback), fallback);
  std::string error;
  EXPECT_FALSE(platform::OverwriteFromJson(deep, s, &error));
  EXPECT_NE(error.find("nested deeper than 100 levels"), std::string::npos) << error;
  // One problem for each of the two loads from the store. The direct call to OverwriteFromJson
  // gives its reason through the error string and adds nothing here.
  ASSERT_EQ(reported.problems.size(), 2u);
  for (const auto& problem : reported.problems)
    EXPECT_NE(problem.message.find("nested deeper than 100 levels"), std::string::npos)
        << problem.ToString();
}

TEST(JsonRecord, PreferenceRecordsRoundTripAndABrokenSaveKeepsTheRecordAndIsReportedOnce) {
  test::Reported reported;
  platform::MemoryStore store(reported.Sink());

  Sample loaded = Changed();
  platform::LoadPreference(store, "Sample", loaded);
  EXPECT_EQ(loaded, Changed()) << "nothing saved keeps the record as authored";

  platform::SavePreference(store, "Sample", Changed());
  Sample fresh;
  platform::LoadPreference(store, "Sample", fresh);
  EXPECT_EQ(fresh, Changed());
  EXPECT_TRUE(reported.problems.empty());

  store.SetString("Sample", "{\"count\":");
  // Both loads meet the same broken text and leave the defaults in place, but only the first may
  // report it. The store has to remember which keys it has reported.
  for (int i = 0; i < 2; ++i) {
    Sample s;
    platform::LoadPreference(store, "Sample", s);
    EXPECT_EQ(s, Sample{});
  }
  store.SetInt("Other", 3);  // a number where a record belongs
  Sample other;
  platform::LoadPreference(store, "Other", other);
  EXPECT_EQ(other, Sample{});

  ASSERT_EQ(reported.problems.size(), 2u) << "each broken key is reported once";
  EXPECT_EQ(reported.problems[0].file, "Sample");
  EXPECT_EQ(reported.problems[1].file, "Other");
}

TEST(JsonRecord, RecordStoreMapsRoundTripAndABadShapeYieldsTheFallback) {
  test::Reported reported;
  platform::MemoryStore store(reported.Sink());
  using Builds = std::map<std::string, Reward>;
  const Builds fallback = {{"fallback", {}}};

  // A key that was never saved gives the fallback without a report; the single problem counted at
  // the end belongs to Shop2.
  EXPECT_EQ(platform::LoadRecord(store, "Shop1", fallback), fallback);
  const Builds saved = {{"Area1", {Kind::Second, 100}}, {"Table2", {Kind::Far, 0}}};
  platform::SaveRecord(store, "Shop1", saved);
  EXPECT_EQ(platform::LoadRecord(store, "Shop1", fallback), saved);

  // An array, a field of the wrong type and text cut short, all under one key. Each gives the
  // whole fallback, even the second, where Area1 could have been read in part. Saving new text
  // does not bring a second report for the key.
  for (const char* bad : {"[]", "{\"Area1\":{\"rewardNum\":\"x\"}}", "{\"Area1\":"}) {
    store.SaveText("Shop2", bad);
    EXPECT_EQ(platform::LoadRecord(store, "Shop2", fallback), fallback) << bad;
  }
  ASSERT_EQ(reported.problems.size(), 1u);
  EXPECT_EQ(reported.problems[0].file, "Shop2");
}

}  // namespace
