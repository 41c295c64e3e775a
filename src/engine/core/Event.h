#pragma once
// Event<Args...>: a notification with an empty default (raising with no subscriber is fine).
// Subscriptions are RAII tokens: once a token is destroyed or reset its handler is never called
// again, even if that happens while the event is being raised.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : alive_(std::move(other.alive_)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            alive_ = std::move(other.alive_);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (alive_) *alive_ = false;
        alive_.reset();
    }
    bool Active() const { return alive_ && *alive_; }

private:
    std::shared_ptr<bool> alive_;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->alive = std::make_shared<bool>(true);
        slot->handler = std::move(handler);
        Compact();
        slots_.push_back(slot);
        return Subscription(slot->alive);
    }

    // Iterates over a copy, so handlers may subscribe or unsubscribe while the event runs.
    void Raise(Args... args) const {
        auto copy = slots_;
        for (const auto& slot : copy) {
            if (*slot->alive) slot->handler(args...);
        }
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& slot : slots_) n += *slot->alive ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::shared_ptr<bool> alive;
        Handler handler;
    };

    void Compact() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !*s->alive; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace Engine
