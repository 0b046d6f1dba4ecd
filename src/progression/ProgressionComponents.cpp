/*
 * Describes the progression types to the component registry, pairing each text name with a pointer
 * to the member it stands for. Enumerations and records come first, then the components whose
 * fields are built from them. It holds no state; all its effects land in the registry passed in.
 */
#include "progression/ProgressionComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "progression/EventController.h"
#include "progression/EventState.h"
#include "progression/Magnet.h"
#include "progression/MissionManager.h"
#include "progression/RandomEvents.h"
#include "progression/SignInManager.h"

namespace game {

void RegisterProgressionComponents(platform::ComponentRegistry& registry) {
  registry.AddEnum<MissionType>();
  registry.AddEnum<AssetType>();
  registry.AddEnum<SignInType>();
  registry.AddEnum<SignInRewardType>();
  registry.AddStruct<MissionReward>("MissionReward")
      .Field("assetType", &MissionReward::assetType)
      .Field("rewardNum", &MissionReward::rewardNum);
  // Besides the authored template values, the record lists the progress members curNum and isDone.
  registry.AddStruct<MissionInfo>("MissionInfo")
      .Field("name", &MissionInfo::name)
      .Field("type", &MissionInfo::type)
      .Field("reward", &MissionInfo::reward)
      .Field("describe", &MissionInfo::describe)
      .Field("doneNum", &MissionInfo::doneNum)
      .Field("curNum", &MissionInfo::curNum)
      .Field("isDone", &MissionInfo::isDone)
      .Field("uiIndex", &MissionInfo::uiIndex);
  registry.AddStruct<SignInReward>("SignInReward")
      .Field("type", &SignInReward::type)
      .Field("rewardNum", &SignInReward::rewardNum);

  // missionData is left out: the day's list is drawn or loaded at run time, while missionInfos
  // holds the authored templates.
  registry.Add<MissionManager>("MissionManager")
      .Field("missionInfos", &MissionManager::missionInfos)
      .Field("detailPage", &MissionManager::detailPage)
      .Field("content", &MissionManager::content)
      .Field("countdown", &MissionManager::countdown)
      .Field("itemPrefab", &MissionManager::itemPrefab);
  registry.Add<SignInManager>("SignInManager")
      .Field("sevenDayRewards", &SignInManager::sevenDayRewards)
      .Field("list", &SignInManager::list)
      .Field("activeBg", &SignInManager::activeBg)
      .Field("day7ActiveBg", &SignInManager::day7ActiveBg);
  registry.AddEnum<RandomEventType>();
  // Just the two page nodes are listed. The spawnable types are filled in by OnCreate and the
  // spots arrive through AddEventPoint, so neither belongs here.
  registry.Add<RandomEvents>("RandomEvents")
      .Field("eventDetail", &RandomEvents::eventDetail)
      .Field("eventStates", &RandomEvents::eventStates);
  registry.Add<EventController>("EventController")
      .Field("randomEventType", &EventController::randomEventType);
  registry.Add<EventState>("EventState");
  registry.Add<Magnet>("Magnet").Field("adBtn", &Magnet::adBtn);
}

}  // namespace game
