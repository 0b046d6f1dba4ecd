/*
 * Builds the timed sequence that takes an item from its start pose to a tagged, available item in
 * a slot. Each drink method gets the two arcs from Flight, adds its own filling on the same
 * timeline and has PutInSlotAt reparent the cup between the arcs. The cake takes one arc and is
 * parented at once. SetStartPose has to run before a drink's sequence, because the tweens lead
 * from that pose to the finished look.
 */
#include "shop/CoffeeController.h"

#include <array>

#include "core/Config.h"
#include "core/Utils.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"

namespace game {
namespace {

using platform::Tween;
using platform::TweenSpace;

constexpr int ArcPoints = 5;
constexpr float FirstArcHeight = 1.0f;   // machine to hand-over spot, units
constexpr float SecondArcHeight = 3.0f;  // hand-over spot (or the maker's hands) to the slot
constexpr float FirstArcSeconds = 0.25f;
// Leaves room for the filling: the cup rests at the hand-over spot from 0.25 s, is in its slot by
// 1.0 s at the latest, and flies from 1.5 s to 2.0 s.
constexpr float SecondArcAt = 1.5f;
constexpr float SecondArcSeconds = 0.5f;
constexpr float ContentAt = 0.25f;         // when the drink starts to appear
constexpr float CupFillSeconds = 0.75f;    // coffee grows, latte rises
constexpr float ContentPopSeconds = 0.1f;  // frappuccino and milk tea
constexpr float LatteContentLow = -0.2f;   // the latte's content starts this far down, units
constexpr float CreamAt = 0.75f;
constexpr float CreamSeconds = 0.2f;
constexpr float CreamRaise = 0.15f;  // units over its place the topping starts
constexpr float FillStep = 5.0f;     // blend-shape weight per step
constexpr float FillFull = 100.0f;
constexpr double FillStepSeconds = 0.02;
constexpr float CakeFlightSeconds = 0.5f;

// Where an item lands in `slot`: on top of what the slot holds (nothing, for a chosen slot).
glm::vec3 SlotTarget(const platform::Node& slot) {
  // The count is taken before the new item is parented, so it covers just the items below: with
  // two in the slot, the target is two table heights above the slot's origin.
  return slot.Position() +
         glm::vec3(0.0f, Config::CommodityTableHeight * static_cast<float>(slot.ChildCount()),
                   0.0f);
}

void Hide(const platform::Handle<platform::Node>& part) {
  if (part) part->SetLocalScale(glm::vec3(0.0f));
}

}  // namespace

void CoffeeController::OnCreate() {
  platform::Node& node = GetNode();
  anim = node.GetComponent<platform::Animator>();
  content_ = node.Find("Content");
  cover_ = node.Find("Cover");
  cream_ = node.Find("Cream");
  // Read once, before any pose moves the topping. Each start pose is set from this value, so the
  // raise does not add up over pooled reuses.
  if (cream_) creamRest_ = cream_->LocalPosition();
}

void CoffeeController::SetStartPose() {
  // A reused item still carries the "Coffee" tag from its last use and would count as available
  // while it is being made.
  GetNode().SetTag("Untagged");
  const auto emptyFill = [this] {
    if (!content_) return;
    if (auto* mesh = content_->GetComponent<platform::BlendShapes>())
      mesh->SetBlendShapeWeight(0, 0.0f);
  };
  const auto raiseCream = [this] {
    if (!cream_) return;
    cream_->SetLocalScale(glm::vec3(0.0f));
    cream_->SetLocalPosition(creamRest_ + glm::vec3(0.0f, CreamRaise, 0.0f));
  };
  switch (type) {
    case CommodityType::Coffee:
      Hide(content_);
      Hide(cover_);
      break;
    case CommodityType::Frappuccino:
      raiseCream();
      Hide(content_);
      emptyFill();
      Hide(cover_);
      break;
    case CommodityType::Latte:
      // The latte's content keeps its scale and rises from here to local height 0 in
      // CreateLatteAnim.
      if (content_) content_->SetLocalPosition({0.0f, LatteContentLow, 0.0f});
      break;
    case CommodityType::MilkTea:
      raiseCream();
      Hide(content_);
      emptyFill();
      break;
    default:
      break;
  }
}

platform::SequenceHandle CoffeeController::Flight(const glm::vec3& endPoint, platform::Node& slot,
                                                  bool animated) {
  platform::Node& node = GetNode();
  std::array<glm::vec3, ArcPoints> toHand{}, toSlot{};
  // Both paths are worked out now, before anything moves. The second starts at endPoint, where the
  // first ends, and its target does not follow later changes to the slot's position or child
  // count.
  Utils::CreatePath(node.Position(), endPoint, FirstArcHeight, toHand);
  Utils::CreatePath(endPoint, SlotTarget(slot), SecondArcHeight, toSlot);
  platform::SequenceHandle sequence = Tween::NewSequence(GetWorld());
  sequence.Insert(0.0f, Tween::MovePath(node, toHand, FirstArcSeconds))
      .Insert(SecondArcAt, Tween::MovePath(node, toSlot, SecondArcSeconds))
      .OnComplete([self = platform::Handle<CoffeeController>(this), animated] {
        if (self) self->SetAvailable(animated);
      });
  return sequence;
}

void CoffeeController::PutInSlotAt(platform::SequenceHandle& sequence, float at,
                                   platform::Node& slot, bool closed) {
  // The callback runs up to a second after it is set up, so it holds handles and checks both the
  // item and the slot before use.
  sequence.InsertCallback(at, [self = platform::Handle<CoffeeController>(this),
                               to = platform::Handle<platform::Node>(&slot), closed] {
    if (!self) return;
    if (closed) {
      if (self->cover_) self->cover_->SetLocalScale(glm::vec3(1.0f));
      if (self->anim) self->anim->SetEnabled(true);
    }
    if (to) self->GetNode().SetParent(to.Get());
  });
}

void CoffeeController::SetAvailable(bool animated) {
  GetNode().SetTag("Coffee");
  if (animated && anim) anim->SetEnabled(false);
}

void CoffeeController::CreateCoffeeAnim(const glm::vec3& endPoint, platform::Node& slot) {
  platform::SequenceHandle sequence = Flight(endPoint, slot, true);
  if (content_) sequence.Insert(ContentAt, Tween::Scale(*content_, 1.0f, CupFillSeconds));
  // The coffee is full at 0.25 + 0.75 = 1.0 s; lid, animation and new parent follow at that
  // moment, half a second before the second arc.
  PutInSlotAt(sequence, ContentAt + CupFillSeconds, slot, true);
}

void CoffeeController::CreateLatteAnim(const glm::vec3& endPoint, platform::Node& slot) {
  platform::SequenceHandle sequence = Flight(endPoint, slot, false);
  if (content_) {
    sequence.Insert(ContentAt, Tween::MoveY(*content_, 0.0f, CupFillSeconds, TweenSpace::Local));
  }
  PutInSlotAt(sequence, ContentAt + CupFillSeconds, slot, false);
}

void CoffeeController::CreateFrappuccinoAnim(const glm::vec3& endPoint, platform::Node& slot) {
  platform::SequenceHandle sequence = Flight(endPoint, slot, true);
  FillWithCream(sequence, slot, true);
}

void CoffeeController::CreateMilkTeaAnim(const glm::vec3& endPoint, platform::Node& slot) {
  platform::SequenceHandle sequence = Flight(endPoint, slot, false);
  FillWithCream(sequence, slot, false);
}

void CoffeeController::FillWithCream(platform::SequenceHandle& sequence, platform::Node& slot,
                                     bool closed) {
  const platform::Handle<CoffeeController> self(this);
  if (content_) {
    sequence.Insert(ContentAt, Tween::Scale(*content_, 1.0f, ContentPopSeconds));
    // Filling waits until the content has popped in at 0.35 s. Its 20 steps of 0.02 s take about
    // 0.4 s, so the cup is full at around 0.75 s, when the cream starts to drop.
    sequence.InsertCallback(ContentAt + ContentPopSeconds, [self] {
      if (!self || !self->content_) return;
      self->StartRoutine(
          self->FrappuccinoAnim(self->content_->GetComponent<platform::BlendShapes>()));
    });
  }
  if (cream_) {
    sequence.Insert(CreamAt, Tween::Scale(*cream_, 1.0f, CreamSeconds))
        .Insert(CreamAt,
                Tween::MoveY(*cream_, -CreamRaise, CreamSeconds, TweenSpace::Local).SetRelative());
  }
  PutInSlotAt(sequence, CreamAt + CreamSeconds, slot, closed);
}

platform::Routine CoffeeController::FrappuccinoAnim(platform::Handle<platform::BlendShapes> mesh) {
  float weight = 0.0f;
  // Steps of 5 hit 100 exactly, so the loop ends on the full weight after 20 steps. If the mesh is
  // absent or goes away, the remaining steps pass without effect.
  do {
    weight += FillStep;
    co_await platform::WaitForSeconds(FillStepSeconds);
    if (mesh) mesh->SetBlendShapeWeight(0, weight);
  } while (weight < FillFull);
}

void CoffeeController::CreateCakeAnim(platform::Node& slot) {
  platform::Node& node = GetNode();
  std::array<glm::vec3, ArcPoints> path{};
  // This has to come before SetParent: once the cake is a child of the slot, SlotTarget would
  // count it and aim one table height too high.
  Utils::CreatePath(node.Position(), SlotTarget(slot), SecondArcHeight, path);
  node.SetParent(&slot);
  // The identity rotation is local, so it turns the cake to the slot's own orientation and relies
  // on the parent set just above.
  Tween::Rotate(node, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), CakeFlightSeconds, TweenSpace::Local);
  Tween::MovePath(node, path, CakeFlightSeconds)
      .OnComplete([self = platform::Handle<CoffeeController>(this)] {
        if (self) self->GetNode().SetTag("Coffee");
      });
}

}  // namespace game
