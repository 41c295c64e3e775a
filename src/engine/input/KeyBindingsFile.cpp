/*
 * Turns the list of input bindings into XML text and back, working only on strings in memory.
 * Write emits one Input element per binding in list order, and Read matches elements to bindings
 * by that same order, so both sides depend on the position in the list. Numbers go through
 * to_chars and from_chars, which ignore the locale, so a file reads back the same under other
 * regional settings. Malformed input ends in a FormatError.
 */
#include "engine/input/KeyBindingsFile.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <pugixml.hpp>

namespace Engine::KeyBindingsFile {
namespace {

// Works in one pass over the source characters, so the ampersand of an inserted entity is not
// escaped again: a<b becomes a&lt;b.
void AppendEscaped(std::string& out, const std::string& value) {
    for (char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
}

// Only the value is escaped; the name goes out as it stands and must already be a valid XML name.
void Attribute(std::string& out, const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscaped(out, value);
    out += '"';
}

std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string EnumText(const std::string& name, std::int32_t number) {
    return name.empty() ? std::to_string(number) : name;
}

// A missing attribute throws, while an empty one returns an empty string. The pointer belongs to
// the XML document and is valid only while that lives.
const char* Text(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a) throw FormatError(std::string("missing attribute ") + attribute);
    return a.value();
}

std::int32_t Integer(const pugi::xml_node& node, const char* attribute) {
    const std::string text = Text(node, attribute);
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that doesn't fit, so 12a would pass as 12 without
    // the check on the end pointer. Values beyond 32 bits set ec.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw FormatError(std::string("attribute ") + attribute + " is not a whole number: " + text);
    }
    return value;
}

// Tries the names of values 0 to Count - 1, then falls back to a number. Controller key 12 has no
// name, is written as 12, matches nothing here and comes back through Integer.
template <typename Enum, int Count>
Enum NamedOrNumber(const pugi::xml_node& node, const char* attribute, std::string (*nameOf)(Enum)) {
    const std::string text = Text(node, attribute);
    for (int i = 0; i < Count; ++i) {
        const std::string name = nameOf(static_cast<Enum>(i));
        // A value without a name must not match an empty attribute.
        if (!name.empty() && name == text) return static_cast<Enum>(i);
    }
    return static_cast<Enum>(Integer(node, attribute));
}

float Float(const pugi::xml_node& node, const char* attribute) {
    const std::string text = Text(node, attribute);
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts inf and nan, which isfinite turns away.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        throw FormatError(std::string("attribute ") + attribute + " is not a number: " + text);
    }
    return value;
}

}  // namespace

std::string Write(const std::vector<InputBinding>& bindings) {
    std::string out = "<KeyBindings>\n";
    for (const InputBinding& b : bindings) {
        out += "  <Input";
        Attribute(out, "Name", b.name);
        Attribute(out, "UniqueName", b.uniqueName);
        Attribute(out, "Type", std::to_string(static_cast<int>(b.type)));
        Attribute(out, "PositivePrimary", std::to_string(b.positivePrimary));
        Attribute(out, "PositiveSecondary", std::to_string(b.positiveSecondary));
        Attribute(out, "NegativePrimary", std::to_string(b.negativePrimary));
        Attribute(out, "NegativeSecondary", std::to_string(b.negativeSecondary));
        Attribute(out, "TargetController", std::to_string(b.targetController));
        Attribute(out, "ControllerAxis",
                  EnumText(ControllerAxisName(b.controllerAxis), static_cast<std::int32_t>(b.controllerAxis)));
        // A button without a name (10 and above) is written as its number so that it reads back.
        Attribute(out, "ControllerKey",
                  EnumText(ControllerKeyName(b.controllerKey), static_cast<std::int32_t>(b.controllerKey)));
        Attribute(out, "MouseAxis", std::to_string(static_cast<int>(b.mouseAxis)));
        Attribute(out, "Invert", b.invert ? "True" : "False");
        Attribute(out, "Sensitivity", FloatText(b.sensitivity));
        out += " />\n";
    }
    out += "</KeyBindings>\n";
    return out;
}

std::vector<InputBinding> Read(std::string_view text, const std::vector<InputBinding>& bindings) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) throw FormatError(std::string("not well-formed XML: ") + parsed.description());
    const pugi::xml_node root = doc.child("KeyBindings");
    if (!root) throw FormatError("no KeyBindings element");

    // Filled in as a copy, so a throw halfway leaves the caller's bindings untouched. Bindings
    // past the last element keep the values passed in.
    std::vector<InputBinding> result = bindings;
    std::size_t index = 0;
    for (pugi::xml_node input = root.child("Input"); input && index < result.size();
         input = input.next_sibling("Input"), ++index) {
        InputBinding& b = result[index];
        // A different name at this position leaves the binding as it was; the loop still advances
        // both element and index, so later pairs stay aligned.
        if (b.name != Text(input, "Name")) continue;
        const int type = Integer(input, "Type");
        // Checked before the cast, so only the values 0 to 3 become an InputType.
        if (type < 0 || type > 3) throw FormatError("unknown binding type " + std::to_string(type));
        b.type = static_cast<InputType>(type);
        b.positivePrimary = Integer(input, "PositivePrimary");
        b.positiveSecondary = Integer(input, "PositiveSecondary");
        b.negativePrimary = Integer(input, "NegativePrimary");
        b.negativeSecondary = Integer(input, "NegativeSecondary");
        b.targetController = Integer(input, "TargetController");
        b.controllerAxis = NamedOrNumber<ControllerAxis, 12>(input, "ControllerAxis", &ControllerAxisName);
        b.controllerKey = NamedOrNumber<ControllerKey, 10>(input, "ControllerKey", &ControllerKeyName);
        b.mouseAxis = static_cast<MouseAxis>(Integer(input, "MouseAxis"));
        b.invert = std::string(Text(input, "Invert")) == "True";
        b.sensitivity = Float(input, "Sensitivity");
    }
    return result;
}

}  // namespace Engine::KeyBindingsFile
