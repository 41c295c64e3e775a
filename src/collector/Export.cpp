/*
 * Writes one record per answer row, so the session's own values repeat on each of its answers. CSV
 * goes straight to the stream line by line; JSON is built whole in memory and written at the end.
 * Missing values become an empty field in CSV and null in JSON. The column names in the header
 * line match the JSON keys and must be changed together.
 */
#include "collector/Export.h"

#include <nlohmann/json.hpp>

namespace Spatium::Collector {
namespace {

constexpr const char* kColumns[] = {"session",      "ability",     "profileId",  "createdAt", "receivedAt",
                                    "answer",       "itemId",      "outcome",    "difficulty", "discrimination",
                                    "guessing",     "estimateAfter", "estimate", "standardError", "method"};

// Quotes a field when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) {
        // A quote inside the field is doubled, so a"b comes out as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Cells hold text, so the number is parsed back and JSON shows 0.5 rather than "0.5"; a NULL cell
// becomes null.
nlohmann::ordered_json Number(const Cell& cell) {
    if (!cell) return nullptr;
    return std::stod(*cell);
}

}  // namespace

void WriteExport(std::ostream& out, const std::vector<ExportRow>& rows, ExportFormat format) {
    if (format == ExportFormat::Csv) {
        for (std::size_t i = 0; i < std::size(kColumns); ++i) out << (i ? "," : "") << kColumns[i];
        out << "\n";
        for (const auto& r : rows) {
            // The order must follow kColumns, since header and fields are matched by position
            // alone. The numbers keep the text the database gave.
            const std::string fields[] = {r.guid, r.ability, r.profileId, r.createdAt, r.receivedAt,
                                          std::to_string(r.seq), r.taskId, r.outcome, r.difficulty.value_or(""),
                                          r.discrimination.value_or(""), r.guessing.value_or(""),
                                          r.estimateAfter.value_or(""), r.estimate.value_or(""),
                                          r.standardError.value_or(""), r.method.value_or("")};
            for (std::size_t i = 0; i < std::size(fields); ++i) out << (i ? "," : "") << CsvField(fields[i]);
            out << "\n";
        }
        return;
    }
    auto array = nlohmann::ordered_json::array();
    for (const auto& r : rows) {
        nlohmann::ordered_json o;
        o["session"] = r.guid;
        o["ability"] = r.ability;
        o["profileId"] = r.profileId;
        o["createdAt"] = r.createdAt;
        o["receivedAt"] = r.receivedAt;
        o["answer"] = r.seq;
        o["itemId"] = r.taskId;
        o["outcome"] = r.outcome;
        o["difficulty"] = Number(r.difficulty);
        o["discrimination"] = Number(r.discrimination);
        o["guessing"] = Number(r.guessing);
        o["estimateAfter"] = Number(r.estimateAfter);
        o["estimate"] = Number(r.estimate);
        o["standardError"] = Number(r.standardError);
        // The conditional needs one type on both sides, so the null is wrapped as well.
        o["method"] = r.method ? nlohmann::ordered_json(*r.method) : nlohmann::ordered_json(nullptr);
        array.push_back(std::move(o));
    }
    out << array.dump(1) << "\n";
}

}  // namespace Spatium::Collector
