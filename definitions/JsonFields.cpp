#include "definitions/JsonFields.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace trailbus {

JsonFields::JsonFields(const nlohmann::json& node, std::string path, ContentError& problem)
    : node_(node), path_(std::move(path)), problem_(problem) {
    if (!node_.is_object()) Fail("", "expected an object of named fields");
}

std::string JsonFields::PathOf(std::string_view key) const {
    if (key.empty()) return path_;
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

void JsonFields::Fail(std::string_view key, std::string reason) {
    FailAt(PathOf(key), std::move(reason));
}

void JsonFields::FailAt(std::string path, std::string reason) {
    if (problem_.found()) return;
    problem_.field = std::move(path);
    problem_.reason = std::move(reason);
}

bool JsonFields::Has(std::string_view key) const {
    return node_.is_object() && node_.contains(key);
}

const nlohmann::json* JsonFields::Take(std::string_view key) {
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

int JsonFields::Int(std::string_view key, int fallback, int minimum) {
    const nlohmann::json* value = Take(key);
    if (!value) return fallback;
    const bool whole = value->is_number_integer() ||
                       (value->is_number_float() && std::floor(value->get<double>()) == value->get<double>());
    if (!whole) {
        Fail(key, "expected a whole number");
        return fallback;
    }
    const double number = value->get<double>();
    if (number < minimum || number > std::numeric_limits<int>::max()) {
        Fail(key, fmt::format("expected a whole number of at least {}", minimum));
        return fallback;
    }
    return static_cast<int>(number);
}

float JsonFields::Float(std::string_view key, float fallback) {
    const nlohmann::json* value = Take(key);
    if (!value) return fallback;
    if (!value->is_number()) {
        Fail(key, "expected a number");
        return fallback;
    }
    return value->get<float>();
}

float JsonFields::Positive(std::string_view key, float fallback) {
    const float number = Float(key, fallback);
    if (!(number > 0.0f)) {
        Fail(key, "expected a number greater than 0");
        return fallback;
    }
    return number;
}

float JsonFields::NonNegative(std::string_view key, float fallback) {
    const float number = Float(key, fallback);
    if (!(number >= 0.0f)) {
        Fail(key, "expected a number of at least 0");
        return fallback;
    }
    return number;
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

bool JsonFields::ToVec3(const nlohmann::json& value, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (const auto& element : value) {
        if (!element.is_number()) return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

glm::vec3 JsonFields::Vec3(std::string_view key, glm::vec3 fallback) {
    const nlohmann::json* value = Take(key);
    if (!value) return fallback;
    glm::vec3 result;
    if (!ToVec3(*value, result)) {
        Fail(key, "expected 3 numbers");
        return fallback;
    }
    return result;
}

glm::vec3 JsonFields::Size(std::string_view key, glm::vec3 fallback) {
    const glm::vec3 result = Vec3(key, fallback);
    if (!(result.x > 0.0f && result.y > 0.0f && result.z > 0.0f)) {
        Fail(key, "expected 3 numbers greater than 0");
        return fallback;
    }
    return result;
}

std::vector<glm::vec3> JsonFields::Points(std::string_view key) {
    std::vector<glm::vec3> points;
    Elements(key, [&](const nlohmann::json& element, const std::string& path) {
        glm::vec3 point;
        if (!ToVec3(element, point)) {
            FailAt(path, "expected 3 numbers");
            return;
        }
        points.push_back(point);
    });
    return points;
}

std::vector<std::vector<float>> JsonFields::Grid(std::string_view key) {
    std::vector<std::vector<float>> rows;
    Elements(key, [&](const nlohmann::json& element, const std::string& path) {
        if (problem_.found()) return;
        if (!element.is_array()) {
            FailAt(path, "expected a row of numbers");
            return;
        }
        std::vector<float> row;
        for (const auto& number : element) {
            if (!number.is_number()) {
                FailAt(path, "expected a row of numbers");
                return;
            }
            row.push_back(number.get<float>());
        }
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
    for (const auto& [key, value] : node_.items()) {
        if (!read_.contains(key)) {
            Fail(key, "unknown field (misspelt, or not one this object has)");
            return;
        }
    }
}

}  // namespace trailbus
