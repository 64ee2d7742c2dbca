/*
 * Turns JSON values into checked C++ values. The typed reads go through Take, which notes the key
 * as asked for and hands out the value, or null when there is none or a problem already stands.
 * Readers for nested objects and list elements are made on the way with a longer path and the same
 * ContentError, so one fault anywhere silences the rest. Finish must come after the reads, since
 * it compares the object's keys with those noted.
 */
#include "definitions/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace trailbus {

namespace {

// ", not 1e+39" for a number out of range; nothing for a value of the wrong type, whose reason
// already says what was expected.
std::string Offending(const nlohmann::json& value) {
    if (!value.is_number()) return "";
    return fmt::format(", not {}", value.get<double>());
}

}  // namespace

JsonFields::JsonFields(const nlohmann::json& node, std::string path, ContentError& problem)
    : node_(node), path_(std::move(path)), problem_(problem) {
    // The empty key stands for the object itself, so the message carries the object's own path.
    if (!node_.is_object()) Fail("", "expected an object of named fields");
}

// With path "objects[3]", the key "hitch" gives "objects[3].hitch"; at the top of the file, where
// the path is empty, it gives just "hitch".
std::string JsonFields::PathOf(std::string_view key) const {
    if (key.empty()) return path_;
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

void JsonFields::Fail(std::string_view key, std::string reason) {
    FailAt(PathOf(key), std::move(reason));
}

void JsonFields::FailAt(std::string path, std::string reason) {
    // Keeping the first problem lets callers go on reading and testing without looking for errors
    // after each step: what follows from the first fault cannot replace it.
    if (problem_.found()) return;
    problem_.field = std::move(path);
    problem_.reason = std::move(reason);
}

// Asking does not count as reading: a key that is only tested here is still reported by Finish.
bool JsonFields::Has(std::string_view key) const {
    return node_.is_object() && node_.contains(key);
}

const nlohmann::json* JsonFields::Take(std::string_view key) {
    // Noted before the tests below, so an optional field counts as known whether or not the object
    // has it.
    read_.emplace(key);
    if (problem_.found() || !node_.is_object()) return nullptr;
    auto found = node_.find(key);
    return found == node_.end() ? nullptr : &*found;
}

bool JsonFields::Bool(std::string_view key, bool fallback) {
    const nlohmann::json* value = Take(key);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        Fail(key, "expected true or false");
        return fallback;
    }
    return value->get<bool>();
}

int JsonFields::Int(std::string_view key, int fallback, const NumberRange& range) {
    const nlohmann::json* value = Take(key);
    if (!value) return fallback;
    // A number written as 3.0 passes as whole, while 3.5 does not.
    const bool whole = value->is_number_integer() ||
                       (value->is_number_float() && std::floor(value->get<double>()) == value->get<double>());
    const double number = value->is_number() ? value->get<double>() : 0.0;
    if (!whole || !range.Contains(number)) {
        Fail(key, fmt::format("expected a whole number {}{}", range.Describe(), Offending(*value)));
        return fallback;
    }
    // The cast relies on `range` lying within what an int can hold.
    return static_cast<int>(number);
}

float JsonFields::Number(std::string_view key, float fallback, const NumberRange& range) {
    const nlohmann::json* value = Take(key);
    if (!value) return fallback;
    // The range is tested on the double, before narrowing, so a number too big for a float is
    // compared at its real size.
    if (!value->is_number() || !range.Contains(value->get<double>())) {
        Fail(key, fmt::format("expected a number {}{}", range.Describe(), Offending(*value)));
        return fallback;
    }
    return static_cast<float>(value->get<double>());
}

std::string JsonFields::String(std::string_view key, std::string fallback) {
    const nlohmann::json* value = Take(key);
    if (!value) return fallback;
    if (!value->is_string()) {
        Fail(key, "expected a string");
        return fallback;
    }
    return value->get<std::string>();
}

// `out` is written only on success, when all three numbers have passed.
bool JsonFields::PointAt(const nlohmann::json& value, const std::string& path, const NumberRange& range,
                         glm::vec3& out) {
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(),
                     [](const nlohmann::json& element) { return element.is_number(); })) {
        FailAt(path, "expected 3 numbers");
        return false;
    }
    for (const nlohmann::json& element : value) {
        if (!range.Contains(element.get<double>())) {
            FailAt(path, fmt::format("expected 3 numbers, each {}{}", range.Describe(), Offending(element)));
            return false;
        }
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

glm::vec3 JsonFields::Vec3(std::string_view key, glm::vec3 fallback, const NumberRange& range) {
    const nlohmann::json* value = Take(key);
    if (!value) return fallback;
    // Left without a value on purpose of speed or not, it is used only when PointAt has filled it.
    glm::vec3 result;
    return PointAt(*value, PathOf(key), range, result) ? result : fallback;
}

// Reading stops at the first bad point, so after a problem the list holds just the points before
// it.
std::vector<glm::vec3> JsonFields::Points(std::string_view key, const NumberRange& range) {
    std::vector<glm::vec3> points;
    Elements(key, [&](const nlohmann::json& element, const std::string& path) {
        glm::vec3 point;
        if (PointAt(element, path, range, point)) points.push_back(point);
    });
    return points;
}

std::vector<std::vector<float>> JsonFields::Grid(std::string_view key, const NumberRange& range) {
    std::vector<std::vector<float>> rows;
    Elements(key, [&](const nlohmann::json& element, const std::string& path) {
        if (problem_.found()) return;
        if (!element.is_array()) {
            FailAt(path, "expected a row of numbers");
            return;
        }
        std::vector<float> row;
        row.reserve(element.size());
        for (const auto& number : element) {
            if (!number.is_number() || !range.Contains(number.get<double>())) {
                FailAt(path, fmt::format("expected a row of numbers, each {}{}", range.Describe(),
                                         Offending(number)));
                return;
            }
            row.push_back(number.get<float>());
        }
        // The first row sets the width. Rows of 3, 3 and 2 numbers in "heights" fail at
        // "heights[2]" with 3 expected. Empty rows agree with each other and pass, so a caller
        // that needs columns must test for them.
        if (!rows.empty() && row.size() != rows.front().size()) {
            FailAt(path, fmt::format("expected {} numbers, as many as the first row", rows.front().size()));
            return;
        }
        rows.push_back(std::move(row));
    });
    return rows;
}

void JsonFields::Object(std::string_view key, const std::function<void(JsonFields&)>& read) {
    const nlohmann::json* value = Take(key);
    if (!value) return;
    // The nested reader has its own set of read keys and is finished here, so `read` need not call
    // Finish. If the value is not an object, `read` still runs, but gets only fallbacks.
    JsonFields fields(*value, PathOf(key), problem_);
    read(fields);
    fields.Finish();
}

size_t JsonFields::Objects(std::string_view key, const std::function<void(JsonFields&)>& read) {
    return Elements(key, [&](const nlohmann::json& element, const std::string& path) {
        if (problem_.found()) return;
        JsonFields fields(element, path, problem_);
        read(fields);
        fields.Finish();
    });
}

// The count returned is the length of the list even when a problem stopped the loop early, so it
// does not show that all elements were read. An absent field and a value that is not a list both
// give 0.
size_t JsonFields::Elements(std::string_view key,
                            const std::function<void(const nlohmann::json&, const std::string&)>& read) {
    const nlohmann::json* value = Take(key);
    if (!value) return 0;
    if (!value->is_array()) {
        Fail(key, "expected a list");
        return 0;
    }
    const std::string path = PathOf(key);
    for (size_t i = 0; i < value->size() && !problem_.found(); ++i) {
        read((*value)[i], fmt::format("{}[{}]", path, i));
    }
    return value->size();
}

void JsonFields::Finish() {
    if (problem_.found() || !node_.is_object()) return;
    // nlohmann::json keeps its keys sorted, so with several unknown fields the alphabetically
    // first is reported, not the first in the file.
    for (const auto& [key, value] : node_.items()) {
        if (!read_.contains(key)) {
            Fail(key, "unknown field (misspelt, or not one this object has)");
            return;
        }
    }
}

}  // namespace trailbus
