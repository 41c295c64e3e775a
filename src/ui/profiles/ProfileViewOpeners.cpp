/*
 * Keeps one map from menu type to callback, created on first use; registering a type again
 * replaces its callback, and looking up an absent type adds nothing to the map.
 */
#include "ui/profiles/ProfileViewOpeners.h"

#include <map>

namespace Spatium {
namespace {

std::map<MenuType, ProfileViewOpener>& Openers() {
    static std::map<MenuType, ProfileViewOpener> openers;
    return openers;
}

}  // namespace

void RegisterProfileViewOpener(MenuType type, ProfileViewOpener opener) { Openers()[type] = std::move(opener); }

ProfileViewOpener FindProfileViewOpener(MenuType type) {
    const auto it = Openers().find(type);
    return it == Openers().end() ? ProfileViewOpener() : it->second;
}

void ClearProfileViewOpeners() { Openers().clear(); }

}  // namespace Spatium
