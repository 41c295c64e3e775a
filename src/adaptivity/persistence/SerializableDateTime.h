#pragma once
// A moment as a UTC file time: 100-nanosecond intervals since 1 January 1601 00:00 UTC.
#include <chrono>
#include <compare>
#include <cstdint>
#include <ratio>

#include <nlohmann/json_fwd.hpp>

namespace Tarvex::Persistence {

struct SerializableDateTime {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Ticks of 100 ns reach far beyond 1601 in both directions (system_clock's nanoseconds do not).
    using TimePoint = std::chrono::sys_time<Ticks>;

    // File time of 1970-01-01 00:00 UTC.
    static constexpr std::int64_t UnixEpochFileTime = 116444736000000000;

    std::int64_t Value = 0;

    constexpr SerializableDateTime() = default;
    constexpr explicit SerializableDateTime(std::int64_t fileTime) : Value(fileTime) {}

    static constexpr SerializableDateTime FromDateTime(TimePoint moment) {
        return SerializableDateTime(moment.time_since_epoch().count() + UnixEpochFileTime);
    }
    // Any system-clock moment, cut down to whole 100-nanosecond ticks.
    template <class Duration>
    static constexpr SerializableDateTime FromDateTime(std::chrono::sys_time<Duration> moment) {
        return FromDateTime(std::chrono::floor<Ticks>(moment));
    }
    constexpr TimePoint ToDateTime() const { return TimePoint(Ticks(Value - UnixEpochFileTime)); }

    static SerializableDateTime UtcNow();

    friend constexpr auto operator<=>(const SerializableDateTime&, const SerializableDateTime&) = default;
};

// {"Value":n}
void to_json(nlohmann::ordered_json& json, const SerializableDateTime& value);
void from_json(const nlohmann::ordered_json& json, SerializableDateTime& value);

}  // namespace Tarvex::Persistence
