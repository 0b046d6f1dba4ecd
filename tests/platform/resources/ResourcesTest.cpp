/*
 * Exercises resource lookup against a throwaway asset root built on disk for each test. The
 * fixture writes good files, broken files and symbolic links, and removes the tree afterwards. One
 * test feeds paths to the resolver to see which are refused, one loads valid content and compares
 * it, and one checks that failures return nothing and name the file concerned. Cases sit in
 * tables, so a new rule usually needs just one more row.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/resources/DataAsset.h"
#include "platform/resources/Resources.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace fs = std::filesystem;

namespace {

// An asset root with a few resources, a file beside the resource folder and links in and out.
class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(testing::TempDir()) / "cortado-assets-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and the
    // unique name keeps runs apart.
    root_ = mkdtemp(pattern.data());
    const fs::path res = root_ / "Resources";
    fs::create_directories(res / "Effect");
    fs::create_directories(res / "GameData");
    fs::create_directories(res / "Icon" / "RandomEvent");
    Write(res / "Effect" / "Smoke.json", R"({"name":"Smoke"})");
    Write(res / "GameData" / "AudioData.json", R"({"data":[{"type":3,"clip":"Money"}]})");
    // The JSON stops inside the array, so the file exists and can be read but does not parse.
    Write(res / "GameData" / "Broken.json", R"({"data":[)");
    Write(res / "Notes.txt", "line one\nline two\n");
    Write(res / "Icon" / "NotAPicture.png", "plain text");
    Write(root_ / "secret.txt", "outside the resource folder");
    // Two rows of three RGBA pixels: red, green and blue on top, then the distinct values 1 to 12,
    // which reveal swapped rows or channels.
    const unsigned char pixels[2 * 3 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0,  255, 255,
                                             1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12};
    // The last argument is the row stride, 3 pixels of 4 bytes, so 12 bytes with no padding.
    stbi_write_png((res / "Icon" / "RandomEvent" / "bg_DoubleTime.png").c_str(), 3, 2, 4, pixels,
                   3 * 4);
    // Relative link targets resolve from the folder holding the link: the first leads to
    // Resources/Effect, the second to the asset root, and the third to the text file beside
    // Resources.
    fs::create_directory_symlink("Effect", res / "InsideLink");
    fs::create_directory_symlink("..", res / "OutsideLink");
    fs::create_symlink("../secret.txt", res / "Secret.json");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next step reads or links it.
  static void Write(const fs::path& file, std::string_view text) { std::ofstream(file) << text; }

  fs::path root_;
};

TEST_F(ResourcesTest, PathsThatWouldLeaveTheFolderAreRefused) {
  struct Case {
    const char* path;
    bool allowed;
    const char* why;
  };
  const Case cases[] = {
      {"Effect/Smoke", true, "a plain path"},
      {"Effect/Missing", true, "a missing file is still a path inside"},
      {"InsideLink/Smoke", true, "a link that stays inside"},
      {"Effect/my..smoke", true, "dots inside a name are not a step up"},
      {"", false, "empty"},
      {"../secret", false, "a step up"},
      {"Effect/../../secret", false, "a step up in the middle"},
      {"Effect/..", false, "a step up at the end"},
      {"./Effect/Smoke", false, "a '.' step"},
      {"/etc/passwd", false, "absolute"},
      {"Effect//Smoke", false, "an empty step"},
      {"Effect/", false, "a '/' at the end"},
      {"Effect\\Smoke", false, "a backslash"},
      {"OutsideLink/secret", false, "a link that leads out"},
      {"Secret", false, "a file link that leads out"},
  };
  platform::Resources resources(root_);
  for (const Case& c : cases) {
    platform::ContentError error;
    // The extension is added to the path, so "Secret" reaches the link Secret.json. A missing
    // target such as Effect/Missing.json still resolves, because this checks the location and not
    // existence.
    auto file = resources.Resolve(c.path, ".json", &error);
    EXPECT_EQ(file.has_value(), c.allowed) << c.path << " (" << c.why << ")";
    if (!c.allowed) {
      EXPECT_FALSE(error.message.empty()) << c.path;
    }
    // Template paths must follow the same accept and refuse decisions as Resolve, or a path
    // refused in one place would pass in the other.
    EXPECT_EQ(resources.TemplateAssetPath(c.path).has_value(), c.allowed) << c.path;
  }
  // The loaders are tried directly as well, to show that they apply the same limits when the
  // caller supplies the extension.
  EXPECT_FALSE(resources.LoadText("Secret.json").has_value());
  EXPECT_FALSE(resources.LoadText("OutsideLink/secret.txt").has_value());
  EXPECT_FALSE(resources.LoadPicture("Icon/..").has_value());
}

TEST_F(ResourcesTest, LoadsTextsDataAssetsAndPictures) {
  platform::Resources resources(root_);
  EXPECT_EQ(resources.LoadText("Notes.txt"), "line one\nline two\n");
  // Each of the two lines is 8 characters plus a newline, so 18 bytes.
  EXPECT_EQ(resources.LoadBytes("Notes.txt")->size(), 18u);
  EXPECT_EQ(resources.TemplateAssetPath("Effect/Smoke"), "Resources/Effect/Smoke");

  auto data = platform::LoadDataAsset(resources, "GameData/AudioData");
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ((*data)["data"][0]["clip"], "Money");

  auto picture = resources.LoadPicture("Icon/RandomEvent/bg_DoubleTime");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  // 3 x 2 pixels of 4 bytes make 24, and the assertion guards the indexing below, which goes up to
  // byte 23.
  ASSERT_EQ(picture->rgba.size(), 24u);
  EXPECT_EQ(picture->rgba[4], 0);  // second pixel of the top row is green
  EXPECT_EQ(picture->rgba[5], 255);
  EXPECT_EQ(picture->rgba[23], 12);
}

TEST_F(ResourcesTest, MissingOrBrokenResourcesGiveNothingAndSayWhich) {
  platform::Resources resources(root_);
  struct Case {
    const char* what;
    std::function<bool(platform::ContentError&)> load;
    // The expected name is relative to the resource folder and carries the extension the loader
    // added, so a report points at a real file name.
    const char* file;
  };
  const Case cases[] = {
      {"missing text", [&](auto& e) { return resources.LoadText("Nothing.txt", &e).has_value(); },
       "Nothing.txt"},
      {"a folder", [&](auto& e) { return resources.LoadBytes("Effect", &e).has_value(); },
       "Effect"},
      {"missing picture",
       [&](auto& e) { return resources.LoadPicture("Icon/None", &e).has_value(); },
       "Icon/None.png"},
      {"not a picture",
       [&](auto& e) { return resources.LoadPicture("Icon/NotAPicture", &e).has_value(); },
       "Icon/NotAPicture.png"},
      {"broken data",
       [&](auto& e) {
         return platform::LoadDataAsset(resources, "GameData/Broken", &e).has_value();
       },
       "GameData/Broken.json"},
      {"missing data",
       [&](auto& e) { return platform::LoadDataAsset(resources, "GameData/None", &e).has_value(); },
       "GameData/None.json"},
  };
  for (const Case& c : cases) {
    // A fresh error for each case keeps a message left by an earlier row from satisfying the
    // checks.
    platform::ContentError error;
    EXPECT_FALSE(c.load(error)) << c.what;
    EXPECT_EQ(error.file, c.file) << c.what;
    EXPECT_FALSE(error.message.empty()) << c.what;
  }
}

}  // namespace
