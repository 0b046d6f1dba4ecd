#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"
#include "platform/tween/TweenHandle.h"

namespace game {

/// The delivery car of a shop's coffee beans. Loaded at "StartPoint", it waits 10 s, drives
/// along its route's z to "StopPoint", pulls in to "StorehousePoint" and opens its back doors;
/// then every 0.5 s it moves one bean onto the first free slot of the bought bean areas
/// (children of `coffeeBeanAreas`, in child order, each with its slots under "Points"), where
/// the bean becomes takeable when it lands. Empty, it closes its doors, drives off to
/// "EndPoint", and starts again loaded from the start. Children of its node: "Car" (with
/// "Model/Left" and "Model/Right", the back doors, and "CoffeeBeans", one place per bean it
/// carries) and the four route markers. All moves are in the route's own coordinates; game
/// time; main thread.
class TransportCar final : public platform::Component {
 public:
  platform::Handle<platform::Node> car;              ///< "Car": the vehicle
  platform::Handle<platform::Node> startPoint;       ///< "StartPoint": where it is loaded
  platform::Handle<platform::Node> endPoint;         ///< "EndPoint": where it drives off to
  platform::Handle<platform::Node> stopPoint;        ///< "StopPoint": where it leaves the road
  platform::Handle<platform::Node> storehousePoint;  ///< "StorehousePoint": where it unloads
  platform::SequenceHandle transportStartAnim;       ///< the arrival, built once and replayed
  platform::SequenceHandle transportExitAnim;        ///< the departure, built once and replayed
  float distanceInSeconds = 20.0f;  ///< speed along the road, route units per second
  bool isArriveStorehouse = false;  ///< at the storehouse, doors open, beans still on board
  float tempTime = 0.0f;            ///< seconds since the last unloading step
  platform::Handle<platform::Node> coffeeBeanPoints;  ///< "Car/CoffeeBeans": the bean places
  /// The node whose children are the bean areas this car fills (level data).
  platform::Handle<platform::Node> coffeeBeanAreas;
  int curTakeOutIndex = -1;  ///< the bean place unloaded next; counts down to 0

  /// Loads the car and starts (or restarts) the arrival, its 10 s wait included.
  void StartTransport();
  /// One unloading step: one bean onto the first free slot of the bought areas, if any; the
  /// last bean sends the car off.
  void PutInCoffeeBean();
  /// A bean from the pool on every place of the car.
  void CreateCoffeeBeans();
  /// Starts (or restarts) the departure.
  void ExitTransport();

  /// Arrivals at the storehouse and beans moved onto slots, since the level began.
  [[nodiscard]] int Deliveries() const { return deliveries_; }
  [[nodiscard]] int BeansUnloaded() const { return beansUnloaded_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void BuildArrival();
  void BuildDeparture();
  /// The car is empty: doors shut and off it goes, while its last bean may still be flying.
  void Leave();
  void Arrived();

  platform::Handle<platform::Node> leftDoor_, rightDoor_;  // "Car/Model/Left", "Car/Model/Right"
  int deliveries_ = 0;
  int beansUnloaded_ = 0;
  platform::ReportHandle report_;
};

}  // namespace game
