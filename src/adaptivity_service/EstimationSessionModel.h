#pragma once
// The web service's resource of estimation sessions.
#include <string_view>

namespace Spatium {

struct EstimationSessionModel {
    static constexpr std::string_view MONIKER = "EstimationSessions";
};

}  // namespace Spatium
