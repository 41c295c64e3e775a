#pragma once
// Reads an uploaded session body: the game's session JSON, checked for the shape the collector
// stores. Anything else is refused with a one-line reason, before the database is touched.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Spatium::Collector {

class BadSession : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One change record of the session, in its order.
struct AnswerRow {
    std::int64_t seq = 0;  // position among the session's change records, from 0
    std::string taskId;
    std::int64_t poolIdx = -1;
    std::string outcome;  // "Success", "Failed", "Denied", "Unanswered"
    double difficulty = 0.0;
    double discrimination = 0.0;
    double guessing = 0.0;
    std::optional<double> newAbility;  // none where the change did not re-estimate
    bool memento = false;
};

struct SessionRow {
    std::string guid;
    std::int64_t ability = 0;
    std::string abilityName;
    std::string profileId;
    std::string createdAt;  // ISO 8601 UTC from the session's CreatedAt
    double currentAbility = 0.0;
    std::optional<std::string> operatingSystem;
    std::optional<std::string> operatingSystemVersion;
    std::optional<std::string> applicationVersion;
    // The whole-session estimate; none when the answers' parameters do not allow one.
    std::optional<double> estimate;
    std::optional<double> standardError;
    std::optional<std::string> method;
    std::vector<AnswerRow> answers;
};

// Raises BadSession with a one-line reason.
SessionRow ReadSessionBody(std::string_view body);

// "2026-12-24T12:35:00.000Z" for a UTC file time (100 ns ticks since 1601).
std::string FileTimeToIso(std::int64_t fileTime);

}  // namespace Spatium::Collector
