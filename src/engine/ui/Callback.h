#pragma once
// A widget's listener list ("onClick", "onValueChanged"). Listeners live as long as the widget;
// templates add them when they build the tree, so no subscription tokens are handed out.
#include <functional>
#include <vector>

namespace Engine {

template <typename... Args>
class Callback {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    // Runs over a copy: a listener may add or remove listeners.
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& l : copy) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace Engine
