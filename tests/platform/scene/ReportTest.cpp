/*
 * Checks the JSON text that a Report builds from callbacks, each of which writes part of a named
 * section through a ReportWriter. Both tests compare the complete string, so key order and number
 * format count as much as the values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Report.h"

namespace {

TEST(ReportTest, SectionsComeInOrderMergeByNameAndLeaveWhenRemoved) {
  platform::Report report;
  const auto wallet =
      report.Add("wallet", [](platform::ReportWriter& w) { w.Number("coin", 120); });
  report.Add("player", [](platform::ReportWriter& w) {
    w.Numbers("position", {1.5, 0, -2});
    w.Flag("onPad", true);
  });
  report.Add("wallet", [](platform::ReportWriter& w) { w.Texts("spentOn", {"Table", "Counter"}); });
  EXPECT_EQ(report.ToJson([](platform::ReportWriter& w) {
    w.Number("frames", 3600);
    w.Text("scene", "Main");
  }),
            R"({"frames":3600,"scene":"Main","wallet":{"coin":120,"spentOn":["Table","Counter"]},)"
            R"("player":{"position":[1.5,0,-2],"onPad":true}})");
  // Removal goes by the handle that Add returned, so only the coin part leaves and spentOn stays
  // under the same name. The second call, with a handle already used, must change nothing.
  report.Remove(wallet);
  report.Remove(wallet);
  EXPECT_EQ(
      report.ToJson(),
      R"({"player":{"position":[1.5,0,-2],"onPad":true},"wallet":{"spentOn":["Table","Counter"]}})")
      << "a section is placed where its first remaining contributor was added";
}

TEST(ReportTest, NumbersThatJsonCannotHoldBecomeNull) {
  platform::Report report;
  report.Add("odd", [](platform::ReportWriter& w) {
    w.Number("nan", std::nan(""));
    // The product overflows a double to negative infinity, so both signs are covered.
    w.Numbers("inf", {INFINITY, -1e300 * 1e300});
    w.Text("bytes", "\xff\xfe");
  });
  EXPECT_EQ(report.ToJson(),
            "{\"odd\":{\"nan\":null,\"inf\":[null,null],\"bytes\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}}");
}

}  // namespace
