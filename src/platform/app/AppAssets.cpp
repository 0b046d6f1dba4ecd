/*
 * Loads the default fonts for the code that opens a window or takes a screenshot, reporting a
 * failure on stderr.
 */
#include <cstdio>

#include "platform/app/DesktopApp.h"
#include "platform/text/Font.h"

namespace platform {

std::unique_ptr<FontSet> LoadFontsOrWarn(const std::string& assetsDir) {
  ContentError error;
  auto fonts = FontSet::LoadDefault(assetsDir, &error);
  if (!fonts) std::fprintf(stderr, "cortado: %s; labels are not drawn\n", error.ToString().c_str());
  return fonts;
}

}  // namespace platform
