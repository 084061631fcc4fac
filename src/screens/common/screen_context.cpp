/*
 * Reads the version from Config, which the header only forward-declares.
 */
#include "screens/common/screen_context.h"

#include "engine/config/config.h"

namespace screens {

const std::string& ScreenContext::Version() const { return config.version; }

}  // namespace screens
