#include <gtest/gtest.h>

#include "platform/scene/EnumNames.h"

namespace {

CORTADO_ENUM(Roast, int,
             Light,  // first, so 0
             Medium, /* comments between the values are not names */
             Dark, );

// The names are read at compile time: a slip in the splitter fails the build.
static_assert(platform::EnumCount<Roast>() == 3);
static_assert(platform::EnumName(Roast::Dark) == "Dark");
static_assert(platform::EnumFromName<Roast>("Medium") == Roast::Medium);
static_assert(platform::EnumTypeName<Roast>() == "Roast");

TEST(EnumNamesTest, NamesAndValuesReadBothWays) {
  struct Case {
    int value;
    std::string_view name;
  };
  for (const Case& c : {Case{0, "Light"}, Case{1, "Medium"}, Case{2, "Dark"}}) {
    EXPECT_EQ(platform::EnumName(static_cast<Roast>(c.value)), c.name) << c.value;
    EXPECT_EQ(platform::EnumFromName<Roast>(c.name), static_cast<Roast>(c.value)) << c.name;
  }
  EXPECT_EQ(platform::EnumName(static_cast<Roast>(7)), "") << "a number outside the values";
  EXPECT_EQ(platform::EnumFromName<Roast>("dark"), std::nullopt) << "names are exact";
}

}  // namespace
