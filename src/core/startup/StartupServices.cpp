/*
 * Supplies the platform's language as a default that subclasses may override.
 */
#include "core/startup/StartupServices.h"

#include "engine/platform/AppServices.h"

namespace Spatium {

std::string StartupServices::SystemLanguage() const { return Engine::AppServices::SystemLanguage(); }

}  // namespace Spatium
