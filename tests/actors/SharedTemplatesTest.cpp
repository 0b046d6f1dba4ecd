/*
 * Checks what the game's hub hands out for each kind of goods: the price and icon looked up by
 * type, and the template whose copies the level uses. The template tests make a real copy, look
 * for the child nodes and components that other code relies on, and destroy the copy again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "actors/MainScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BlendShapes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Template.h"
#include "shop/Price.h"

namespace {

using game::CommodityType;
using game::GameManager;
using platform::Node;

// `hub` is initialised from `scene`, so it must stay declared after it. The failed assertion in
// SetUp keeps a test body from running on a level that loaded with errors.
struct SharedTemplatesTest : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(scene.errors.empty()) << scene.Errors(); }
  test::MainScene scene;
  GameManager& hub = scene.Manager();
};

TEST_F(SharedTemplatesTest, EachCommodityHasItsPriceAndItsIcon) {
  struct Case {
    CommodityType type;
    int price;
    const char* icon;
  };
  const Case cases[] = {
      {CommodityType::Coffee, 10, "Icon/Coffee"},
      {CommodityType::Frappuccino, 15, "Icon/Frappuccino"},
      {CommodityType::Latte, 50, "Icon/Latte"},
      {CommodityType::MilkTea, 30, "Icon/MilkTea"},
      {CommodityType::Cake, 40, "Icon/Cake"},
      {CommodityType::Null, 10, "Icon/Coffee"},        // nothing ordered: the coffee icon
      {CommodityType::CoffeeBean, 10, "Icon/Coffee"},  // not for sale: the default
  };
  for (const Case& c : cases) {
    const auto name = platform::EnumName(c.type);
    EXPECT_EQ(GameManager::GetCommodityPriceForCommodityType(c.type), c.price) << name;
    const std::string& icon = hub.GetCommodityIconForCommodityType(c.type);
    EXPECT_EQ(icon, c.icon) << name;
    // A matching path is not enough; the picture must also load from the resources, or the icon
    // would be named but missing.
    EXPECT_TRUE(scene.resources->LoadPicture(icon)) << name << ": " << icon << " ships";
  }
}

// What the making sequences and the customers need of each template, and that every drink
// reads as its own at a glance.
TEST_F(SharedTemplatesTest, TheGoodsCarryThePartsTheirMakingMoves) {
  struct Case {
    const platform::Template* model;
    const char* name;
    bool cover, cream, filled;
  };
  // The flags work both ways: a part marked false must be absent, so a lid added to the Latte
  // fails just as a lid lost from the Coffee does.
  const Case cases[] = {
      {hub.CoffeePrefab(), "Coffee", true, false, false},
      {hub.FrappuccinoPrefab(), "Frappuccino", true, true, true},
      {hub.LattePrefab(), "Latte", false, false, false},
      {hub.MilkTeaPrefab(), "MilkTea", false, true, true},
  };
  // Equal colours collapse into one entry, so two drinks that share a colour would leave 3 entries
  // instead of 4.
  std::set<std::tuple<float, float, float>> colours;
  for (const Case& c : cases) {
    ASSERT_NE(c.model, nullptr) << c.name;
    Node* item = platform::MakeCopy(*c.model);
    EXPECT_EQ(item->Name(), c.name) << "a pool takes the template's own name";
    Node* content = item->Find("Content");
    ASSERT_NE(content, nullptr) << c.name << " has its drink";
    EXPECT_EQ(item->Find("Cover") != nullptr, c.cover) << c.name << " lid";
    EXPECT_EQ(item->Find("Cream") != nullptr, c.cream) << c.name << " topping";
    EXPECT_EQ(content->GetComponent<platform::BlendShapes>() != nullptr, c.filled)
        << c.name << ": the fill level is blend shape 0 of the drink";
    // The renderer may sit on a node below the drink's own, hence the search through the subtree.
    const auto* drink = content->FindInSubtree<platform::MeshRenderer>();
    ASSERT_NE(drink, nullptr) << c.name;
    colours.insert({drink->color.r, drink->color.g, drink->color.b});
    item->Destroy();
  }
  EXPECT_EQ(colours.size(), 4u) << "each drink its own colour";

  // The cake stays out of the table above because the checks there expect a drink node called
  // Content, while a slice is known by its Frosting.
  ASSERT_NE(hub.CakePrefab(), nullptr);
  Node* cake = platform::MakeCopy(*hub.CakePrefab());
  EXPECT_NE(cake->Find("Frosting"), nullptr) << "a pink slice";
  cake->Destroy();

  ASSERT_NE(hub.MoneyPrefab(), nullptr);
  Node* money = platform::MakeCopy(*hub.MoneyPrefab());
  const auto* anim = money->GetComponent<platform::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_GT(anim->ClipLength("Money"), 0.0f) << "the clip dropped money idles in";
  EXPECT_NE(money->GetComponent<game::Price>(), nullptr) << "what picking it up is worth";
  ASSERT_NE(money->Find("Trail"), nullptr);
  // A fresh copy must start with its trail switched off.
  EXPECT_FALSE(money->Find("Trail")->ActiveSelf());
  money->Destroy();
}

}  // namespace
