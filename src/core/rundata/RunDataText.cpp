/*
 * Looks up run record texts by key through the language helper.
 */
#include "core/rundata/RunDataText.h"

#include "core/language/LanguageHelper.h"

namespace Spatium {

std::string RunDataText(std::string_view key) { return LanguageHelper::GetText(key); }

}  // namespace Spatium
