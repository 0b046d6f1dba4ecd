/*
 * Drives a bean delivery round without end. StartTransport loads the car and plays the arrival,
 * and Arrived opens the doors and sets isArriveStorehouse, which lets OnUpdate send off one bean
 * per interval through PutInCoffeeBean. When the last one is taken, Leave clears the flag and
 * plays the departure, whose end puts the car back at its start and calls StartTransport again.
 * curTakeOutIndex ties the steps together: it is the place of the next bean to unload, and -1 when
 * the car is empty.
 */
#include "shop/TransportCar.h"

#include <array>
#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "presentation/ResourceManager.h"
#include "shop/BuildingController.h"

namespace game {
namespace {

using platform::Tween;
using platform::TweenSpace;

constexpr const char* BeanPool = "CoffeeBean";
constexpr float StartDelay = 10.0f;  // loaded at the start, before it drives off; seconds
// Off the road towards the storehouse: across and along the route, in route units. The route
// runs along z at x 0, so the departure backs out to x PullIn.x and then by -PullIn.
constexpr glm::vec3 PullIn{-10.0f, 0.0f, 7.0f};
constexpr float PullInSeconds = 1.5f;
constexpr float ToStorehouseSeconds = 2.0f;
constexpr float DoorSeconds = 0.4f;
constexpr glm::vec3 LeftDoorOpen{0.0f, 135.0f, 0.0f};  // Euler degrees, local
constexpr glm::vec3 RightDoorOpen{0.0f, -135.0f, 0.0f};
// The departure's timeline, seconds.
constexpr float BackOutAt = 0.5f;
constexpr float BackOutSeconds = 2.0f;
// Each step starts where the last one ends: backing out takes 0.5 to 2.5 s, the return to the road
// 2.5 to 4 s with PullInSeconds, and driving off 4 to 12 s. The doors need 0.4 s, so they are shut
// before the car moves.
constexpr float ReturnAt = 2.5f;
constexpr float DriveOffAt = 4.0f;
constexpr float DriveOffSeconds = 8.0f;
// A bean's flight from the car to its slot.
constexpr float FlightHeight = 5.0f;
constexpr int FlightPoints = 5;
constexpr float FlightSeconds = 0.5f;

platform::Node* FirstEmptySlot(const platform::Node& points) {
  for (std::size_t i = 0; i < points.ChildCount(); ++i)
    if (points.Child(i)->ChildCount() == 0) return points.Child(i);
  return nullptr;
}

// Where the report lists a car or an intake: its parent's name and its own ("Shop1/Delivery").
std::string ReportKey(const platform::Node& node) {
  return node.Parent() ? node.Parent()->Name() + "/" + node.Name() : node.Name();
}

}  // namespace

void TransportCar::OnCreate() {
  platform::Node& node = GetNode();
  car = node.Find("Car");
  startPoint = node.Find("StartPoint");
  endPoint = node.Find("EndPoint");
  stopPoint = node.Find("StopPoint");
  storehousePoint = node.Find("StorehousePoint");
  // The bean places lie under the car, so the loaded beans ride along with it.
  coffeeBeanPoints = node.Find("Car/CoffeeBeans");
  leftDoor_ = node.Find("Car/Model/Left");
  rightDoor_ = node.Find("Car/Model/Right");
  report_ =
      GetWorld().GetReport().Add("Beans", [self = platform::Handle<TransportCar>(this),
                                           key = ReportKey(node)](platform::ReportWriter& out) {
        if (!self) return;
        out.Number(key + "/deliveries", self->Deliveries());
        out.Number(key + "/unloaded", self->BeansUnloaded());
        // An index turned into a count: with four places a full car stands at 3 and reports 4, and
        // an empty one stands at -1 and reports 0.
        out.Number(key + "/onBoard", self->curTakeOutIndex + 1);
        out.Flag(key + "/atStorehouse", self->isArriveStorehouse);
      });
}

void TransportCar::OnDestroy() { GetWorld().GetReport().Remove(report_); }

void TransportCar::OnStart() { StartTransport(); }

void TransportCar::OnUpdate() {
  if (!isArriveStorehouse) return;
  tempTime += GetWorld().GetTime().deltaTime;
  if (tempTime < Config::CoffeeBeanPutInTime) return;
  // Reset before unloading, so the time is 0 when the car leaves and the first bean of the next
  // delivery waits a whole interval again.
  tempTime = 0.0f;
  PutInCoffeeBean();
}

void TransportCar::CreateCoffeeBeans() {
  curTakeOutIndex = -1;
  if (!coffeeBeanPoints) return;
  ResourceManager* resources = ResourceManager::GetInstance();
  const platform::Template* bean = resources ? resources->CoffeeBeanPrefab() : nullptr;
  const std::size_t places = coffeeBeanPoints->ChildCount();
  for (std::size_t i = 0; bean && i < places; ++i) {
    platform::Node* loaded =
        ObjectPool::Instance().Spawn(BeanPool, *bean, coffeeBeanPoints->Child(i));
    loaded->SetLocalPosition(glm::vec3(0.0f));
    loaded->SetLocalScale(glm::vec3(1.0f));
    loaded->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  // Set from the number of places even when no template was found; PutInCoffeeBean then counts the
  // bare places down until the car leaves.
  curTakeOutIndex = static_cast<int>(places) - 1;
}

void TransportCar::StartTransport() {
  CreateCoffeeBeans();
  // The sequence is built on the first round and replayed on later ones, which works because it is
  // not killed when it completes.
  if (!transportStartAnim.IsActive()) BuildArrival();
  transportStartAnim.Restart();
}

void TransportCar::BuildArrival() {
  if (!car || !stopPoint || !storehousePoint) return;
  platform::Node& vehicle = *car;
  const float stopZ = stopPoint->LocalPosition().z;
  // distanceInSeconds divides the distance, so it acts as a speed in units per second. From z -40
  // to a stop at z 20 with a value of 10, the approach takes 60 / 10 = 6 s; the pull-in then lasts
  // until 7.5 s and the drive to the storehouse until 9.5 s, not counting StartDelay.
  const float approach = std::abs(stopZ - vehicle.LocalPosition().z) / distanceInSeconds;
  transportStartAnim = Tween::NewSequence(GetWorld());
  transportStartAnim.Insert(0.0f, Tween::MoveZ(vehicle, stopZ, approach, TweenSpace::Local))
      .Insert(approach,
              Tween::Rotate(vehicle, stopPoint->LocalRotation(), PullInSeconds, TweenSpace::Local))
      .Insert(approach,
              Tween::Move(vehicle, PullIn, PullInSeconds, TweenSpace::Local).SetRelative())
      .Insert(approach + PullInSeconds, Tween::MoveX(vehicle, storehousePoint->LocalPosition().x,
                                                     ToStorehouseSeconds, TweenSpace::Local))
      .OnComplete([self = platform::Handle<TransportCar>(this)] {
        if (self) self->Arrived();
      });
  // Left paused, because StartTransport starts it with Restart.
  transportStartAnim.SetAutoKill(false).SetDelay(StartDelay).Pause();
}

void TransportCar::Arrived() {
  if (leftDoor_) Tween::Rotate(*leftDoor_, LeftDoorOpen, DoorSeconds, TweenSpace::Local);
  if (rightDoor_) Tween::Rotate(*rightDoor_, RightDoorOpen, DoorSeconds, TweenSpace::Local);
  // Set without waiting for the doors; unloading still holds off for one interval in OnUpdate.
  isArriveStorehouse = true;
  ++deliveries_;
}

void TransportCar::PutInCoffeeBean() {
  if (!coffeeBeanPoints || !coffeeBeanAreas) return;
  if (curTakeOutIndex < 0 || curTakeOutIndex >= static_cast<int>(coffeeBeanPoints->ChildCount())) {
    Leave();  // nothing on board: a car without bean places goes straight back
    return;
  }
  for (std::size_t i = 0; i < coffeeBeanAreas->ChildCount(); ++i) {
    const platform::Node& area = *coffeeBeanAreas->Child(i);
    const auto* building = area.GetComponent<BuildingController>();
    // Only areas whose state is Show receive beans.
    if (!building || building->States() != BuildingStates::Show) continue;
    const platform::Node* points = area.Find("Points");
    platform::Node* slot = points ? FirstEmptySlot(*points) : nullptr;
    // Areas are filled in child order. When none has room the loop ends with nothing changed, and
    // the car stays and tries again after the next interval.
    if (!slot) continue;
    const platform::Node& place =
        *coffeeBeanPoints->Child(static_cast<std::size_t>(curTakeOutIndex));
    platform::Node* bean = place.ChildCount() > 0 ? place.Child(0) : nullptr;
    // Taking the last bean starts the departure within this same call. The bean does not leave
    // with the car, since it is moved under its slot just below.
    if (--curTakeOutIndex < 0) Leave();
    if (!bean) return;  // the place was loaded without its template
    // The slot counts as taken from here on, while the bean is still in the air, so the next
    // attempt picks another one.
    bean->SetParent(slot);
    std::array<glm::vec3, FlightPoints> path{};
    Utils::CreatePath(bean->Position(), slot->Position(), FlightHeight, path);
    // The tag is set on landing, through a handle because the bean may be gone by then.
    Tween::MovePath(*bean, path, FlightSeconds)
        .OnComplete([landed = platform::Handle<platform::Node>(bean)] {
          if (landed) landed->SetTag("CoffeeBean");
        });
    ++beansUnloaded_;
    return;
  }
}

void TransportCar::Leave() {
  // Stops OnUpdate from unloading while the car is away; Arrived sets it again.
  isArriveStorehouse = false;
  ExitTransport();
}

void TransportCar::ExitTransport() {
  if (!transportExitAnim.IsActive()) BuildDeparture();
  transportExitAnim.Restart();
}

void TransportCar::BuildDeparture() {
  if (!car || !endPoint || !startPoint) return;
  platform::Node& vehicle = *car;
  const glm::quat straight(1.0f, 0.0f, 0.0f, 0.0f);
  transportExitAnim = Tween::NewSequence(GetWorld());
  if (leftDoor_)
    transportExitAnim.Insert(
        0.0f, Tween::Rotate(*leftDoor_, glm::vec3(0.0f), DoorSeconds, TweenSpace::Local));
  if (rightDoor_)
    transportExitAnim.Insert(
        0.0f, Tween::Rotate(*rightDoor_, glm::vec3(0.0f), DoorSeconds, TweenSpace::Local));
  // Undoes the pull-in. With a stop at z 20 the car stands at z 27 by the storehouse; it backs out
  // to x -10, and the relative move by (10, 0, -7) brings it to x 0, z 20, turned straight for the
  // road.
  transportExitAnim
      .Insert(BackOutAt, Tween::MoveX(vehicle, PullIn.x, BackOutSeconds, TweenSpace::Local))
      .Insert(ReturnAt,
              Tween::Move(vehicle, -PullIn, PullInSeconds, TweenSpace::Local).SetRelative())
      .Insert(ReturnAt, Tween::Rotate(vehicle, straight, PullInSeconds, TweenSpace::Local))
      .Insert(DriveOffAt, Tween::MoveZ(vehicle, endPoint->LocalPosition().z, DriveOffSeconds,
                                       TweenSpace::Local))
      .OnComplete([self = platform::Handle<TransportCar>(this)] {
        if (!self || !self->car || !self->startPoint) return;
        // The car has to be back at its start before StartTransport plays the next arrival, whose
        // approach time was worked out once, when that sequence was built.
        self->car->SetPosition(self->startPoint->Position());
        self->car->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        self->StartTransport();
      });
  transportExitAnim.SetAutoKill(false).Pause();
}

}  // namespace game
