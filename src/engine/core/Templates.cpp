/*
 * Keeps a process-wide map from path to factory; Instantiate looks the path up and returns what
 * the factory builds.
 */
#include "engine/core/Templates.h"

#include <map>
#include <stdexcept>

namespace Engine::Templates {
namespace {

std::map<std::string, Factory>& Registry() {
    // Created on first use, so registrations made during static initialization find it ready.
    static std::map<std::string, Factory> registry;
    return registry;
}

}  // namespace

// Registering a path again replaces its factory.
void Register(const std::string& path, Factory factory) { Registry()[path] = std::move(factory); }

bool Has(const std::string& path) { return Registry().count(path) != 0; }

GameObject* Instantiate(const std::string& path, Transform* parent) {
    const auto it = Registry().find(path);
    if (it == Registry().end()) throw std::out_of_range("No template is registered as '" + path + "'");
    return it->second(parent);
}

}  // namespace Engine::Templates
