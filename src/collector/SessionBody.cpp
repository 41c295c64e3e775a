/*
 * Turns an upload body into a SessionRow in stages. The JSON is first checked for its required
 * keys, so a refusal can name the key, then read by the game's own reader, then its values are
 * checked and copied. The optional platform and version fields come from the raw JSON rather than
 * from the parsed session. The estimate comes last and may be left out.
 */
#include "collector/SessionBody.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "adaptivity/AbilityType.h"
#include "adaptivity/EstimationSession.h"
#include "adaptivity/SessionEstimate.h"

namespace Spatium::Collector {
namespace {

using Json = nlohmann::ordered_json;

// Reasons can quote parser messages, so line breaks and tabs become spaces and the length is
// capped at 200 bytes: 250 bytes keep the first 197 plus three dots, while exactly 200 stay whole.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    if (text.size() > 200) text = text.substr(0, 197) + "...";
    return text;
}

[[noreturn]] void Refuse(const std::string& reason) { throw BadSession(OneLine(reason)); }

// The game's Guids are 36 characters of hex digits and dashes; a little slack for other writers.
bool PlausibleGuid(const std::string& guid) {
    if (guid.empty() || guid.size() > 64) return false;
    for (char c : guid) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex && c != '-') return false;
    }
    return true;
}

// The third argument is one of Json's type tests, passed as a member pointer and called on the
// value found. A missing key and a wrong type give different reasons.
void Require(const Json& json, const char* key, bool (Json::*is)() const noexcept, const char* what) {
    const auto it = json.find(key);
    if (it == json.end()) Refuse(std::string("\"") + key + "\" is missing");
    if (!((*it).*is)()) Refuse(std::string("\"") + key + "\" must be " + what);
}

std::optional<std::string> OptionalText(const Json& json, const char* key) {
    const auto it = json.find(key);
    // Missing and null both mean no value, and end up as NULL in the database.
    if (it == json.end() || it->is_null()) return std::nullopt;
    // The game writes the platform as its number, the versions as text.
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    if (!it->is_string()) Refuse(std::string("\"") + key + "\" must be a string or an integer");
    return it->get<std::string>();
}

const char* OutcomeName(Tarvex::AnswerState state) {
    switch (state) {
        case Tarvex::AnswerState::Success: return "Success";
        case Tarvex::AnswerState::Failed: return "Failed";
        case Tarvex::AnswerState::Denied: return "Denied";
        // Any other state is stored as Unanswered. SessionStore::Export selects on the texts
        // Success and Failed, so these names must stay in step with its query.
        default: return "Unanswered";
    }
}

}  // namespace

std::string FileTimeToIso(std::int64_t fileTime) {
    using namespace std::chrono;
    const Tarvex::Persistence::SerializableDateTime moment(fileTime);
    const auto tp = moment.ToDateTime();
    // Rounding down holds before 1970 too, so the rest of the day is never negative: one hour
    // before 1970-01-01 gives 1969-12-31 and a rest of 23 hours.
    const auto day = floor<days>(tp);
    const year_month_day ymd(day);
    const auto rest = tp - day;
    const auto h = duration_cast<hours>(rest);
    // Each step takes off the larger units first: a rest of 12:35:07.250 gives 12, 35, 7 and 250.
    // Anything below a millisecond is cut off, not rounded.
    const auto m = duration_cast<minutes>(rest - h);
    const auto s = duration_cast<seconds>(rest - h - m);
    const auto ms = duration_cast<milliseconds>(rest - h - m - s);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()),
                  static_cast<int>(m.count()), static_cast<int>(s.count()), static_cast<int>(ms.count()));
    return buffer;
}

SessionRow ReadSessionBody(std::string_view body) {
    Json json;
    try {
        json = Json::parse(body.begin(), body.end());
    } catch (const std::exception& e) {
        Refuse(std::string("the body is not JSON: ") + e.what());
    }
    // A valid array or number would otherwise be reported as lacking its Guid.
    if (!json.is_object()) Refuse("the body must be a JSON object");
    Require(json, "Guid", &Json::is_string, "a string");
    Require(json, "AbilityType", &Json::is_number_integer, "an integer");
    Require(json, "CurrentAbility", &Json::is_number, "a number");
    Require(json, "ChangeItemRecords", &Json::is_array, "an array");
    Require(json, "CreatedAt", &Json::is_object, "an object");

    // The game's own reader checks every field's type the way the game writes it.
    Tarvex::EstimationSession session;
    try {
        session = Tarvex::EstimationSession::FromJson(body);
    } catch (const std::exception& e) {
        Refuse(std::string("not a session record: ") + e.what());
    }
    if (!PlausibleGuid(session.Guid)) Refuse("\"Guid\" must be 1 to 64 hex digits and dashes");
    const auto ability = Tarvex::AbilityTypeFromValue(static_cast<std::int64_t>(session.AbilityType));
    if (!ability) Refuse("\"AbilityType\" " + std::to_string(static_cast<std::int64_t>(session.AbilityType)) +
                         " is not a known ability");
    if (!std::isfinite(session.CurrentAbility)) Refuse("\"CurrentAbility\" must be finite");

    SessionRow row;
    row.guid = session.Guid;
    row.ability = static_cast<std::int64_t>(*ability);
    row.abilityName = Tarvex::ToString(*ability);
    row.profileId = session.ProfileId;
    row.createdAt = FileTimeToIso(session.CreatedAt.Value);
    row.currentAbility = session.CurrentAbility;
    row.operatingSystem = OptionalText(json, "OperatingSystem");
    row.operatingSystemVersion = OptionalText(json, "OperatingSystemVersion");
    row.applicationVersion = OptionalText(json, "ApplicationVersion");

    std::int64_t seq = 0;
    for (const auto& record : session.ChangeItemRecords) {
        AnswerRow answer;
        // Three records get 0, 1 and 2. Together with the guid, seq is the primary key of an
        // answer, so it must not repeat within a session.
        answer.seq = seq++;
        answer.taskId = record.TaskId;
        answer.poolIdx = record.PoolIdx;
        answer.outcome = OutcomeName(record.Outcome);
        answer.difficulty = record.CurrentDifficulty;
        answer.discrimination = record.CurrentDiscriminationPower;
        answer.guessing = record.CurrentGuessingProbability;
        // Here -100 means no new ability: the field stays empty and the column becomes NULL, while
        // a value such as 0.5 is kept.
        if (record.NewAbility != -100.0f) answer.newAbility = record.NewAbility;
        answer.memento = record.Memento;
        // A missing newAbility is checked as 0, which is finite, so it does not cause a refusal.
        for (double v : {answer.difficulty, answer.discrimination, answer.guessing, answer.newAbility.value_or(0.0)}) {
            if (!std::isfinite(v)) Refuse("record " + std::to_string(answer.seq) + " holds a number that is not finite");
        }
        row.answers.push_back(std::move(answer));
    }

    // PostgreSQL cannot hold a NUL in text, and would cut the value there.
    const auto hasNul = [](const std::optional<std::string>& text) {
        return text && text->find('\0') != std::string::npos;
    };
    bool nul = hasNul(row.profileId) || hasNul(row.operatingSystemVersion) || hasNul(row.applicationVersion);
    for (const auto& answer : row.answers) nul = nul || hasNul(answer.taskId);
    if (nul) Refuse("a text field holds a NUL character");

    // A session whose items carry parameters the estimate cannot use is still stored, without it:
    // refusing it would keep it on the device for ever.
    try {
        const auto estimate = Tarvex::SessionEstimate::FromSessionJson(body);
        // FromSessionJson throws before any of these is set, so a session it rejects keeps all
        // three empty.
        row.estimate = estimate.estimate;
        row.standardError = estimate.standardError;
        row.method = Tarvex::ToString(estimate.method);
    } catch (const std::invalid_argument&) {
    }
    return row;
}

}  // namespace Spatium::Collector
