/*
 * Passes term look-ups straight to the Localization and counts its language changes.
 */
#include "platform/ui/LocalizedTerms.h"

namespace platform {

LocalizedTerms::LocalizedTerms(Localization& localization)
    : localization_(localization),
      listener_(localization.AddLanguageListener([this] { ++revision_; })) {}

// The listener captures `this`, so it is removed before the object goes.
LocalizedTerms::~LocalizedTerms() { localization_.RemoveLanguageListener(listener_); }

std::string LocalizedTerms::Term(std::string_view key) const { return localization_.Term(key); }

}  // namespace platform
