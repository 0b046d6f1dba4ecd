/*
 * Decides which language is current, writes it to Config::language and passes its name to the
 * localization service. OnCreate loads and checks the stored pick and reads the run's language
 * before calling GetLanguage, which chooses between them. SetLanguage changes those inputs, saves,
 * and goes through GetLanguage again, so labels are switched in one place.
 */
#include "presentation/LanguageManager.h"

#include <string>

#include "core/Config.h"
#include "core/Data.h"
#include "platform/device/Device.h"
#include "platform/scene/World.h"
#include "platform/storage/JsonRecord.h"
#include "platform/text/Localization.h"
#include "presentation/LanguageNames.h"

namespace game {

void LanguageManager::OnCreate() {
  Singleton::OnCreate();
  if (Instance() != this) return;
  platform::World& world = GetWorld();
  // Only a node without a parent is kept across loads.
  if (!GetNode().Parent()) world.KeepAcrossLoads(&GetNode());
  if (auto* store = world.Service<platform::PreferenceStore>()) {
    platform::LoadPreference(*store, Data::LanguageData, languageInfo);
    // A number that names no language would leave the chooser stepping through blanks.
    const auto stored = static_cast<std::size_t>(languageInfo.language);
    // The cast to an unsigned type turns a negative number into a huge one, so this one comparison
    // rejects both ends.
    if (stored >= platform::EnumCount<LanguageItem>()) {
      store->Problems().Report(Data::LanguageData, "field 'language' names no language");
      languageInfo.language = LanguageItem::English;
    }
  }
  if (const auto* run = world.Service<RunLanguage>()) runLanguage_ = run->language;
  GetLanguage();
  // Reads Config::language when the report is written, so it shows later changes too.
  report_ = world.GetReport().Add("Settings", [](platform::ReportWriter& out) {
    out.Text("language", LanguageName(Config::language));
  });
}

void LanguageManager::OnDestroy() {
  if (report_) GetWorld().GetReport().Remove(report_);
  Singleton::OnDestroy();
}

void LanguageManager::GetLanguage() {
  if (runLanguage_)
    Config::language = *runLanguage_;
  else if (languageInfo.isSetLanguage)
    Config::language = languageInfo.language;
  else
    CheckLanguage();
  if (auto* texts = GetWorld().Service<platform::Localization>())
    texts->SetCurrentLanguage(LanguageName(Config::language));
}

void LanguageManager::CheckLanguage() {
  const auto* device = GetWorld().Service<platform::Device>();
  const std::string name = device ? device->SystemLanguageName() : std::string();
  LanguageItem language = LanguageItem::English;
  // "Chinese" is compared whole because "ChineseTraditional" contains it too and would otherwise
  // end up here.
  if (name.find("ChineseSimplified") != std::string::npos || name == "Chinese")
    language = LanguageItem::Chinese;
  else if (name.find("ChineseTraditional") != std::string::npos)
    language = LanguageItem::ChineseTw;
  Config::language = language;
  // Updates the copy in memory but leaves isSetLanguage alone, so GetLanguage keeps asking the
  // device.
  languageInfo.language = language;
}

void LanguageManager::SetLanguage(LanguageItem target) {
  // Must be cleared before GetLanguage below, where a run language would win over the pick.
  runLanguage_.reset();  // the player's pick outlasts the run's
  languageInfo.language = target;
  languageInfo.isSetLanguage = true;
  if (auto* store = GetWorld().Service<platform::PreferenceStore>())
    platform::SavePreference(*store, Data::LanguageData, languageInfo);
  GetLanguage();
}

}  // namespace game
