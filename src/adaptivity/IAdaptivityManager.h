#pragma once
// Marker for the game-side manager that drives the sessions.

namespace Tarvex {

class IAdaptivityManager {
public:
    virtual ~IAdaptivityManager() = default;
};

}  // namespace Tarvex
