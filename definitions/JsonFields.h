#pragma once

#include "definitions/ContentError.h"
#include "definitions/NumberRange.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trailbus {

// Reads the fields of one JSON object of a content file, keeping the path of each for messages.
// Every read takes the value used when the field is absent. The first wrong value is recorded in
// the shared error (its field and reason; the file is the caller's to fill in), after which every
// read returns its fallback; Finish reports the first field
// that nothing read, so a misspelt field never passes silently.
class JsonFields {
public:
    // `node` must outlive the reader; one that is not an object is a problem at `path`.
    JsonFields(const nlohmann::json& node, std::string path, ContentError& problem);

    bool Has(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback);
    // A whole number inside `range`.
    int Int(std::string_view key, int fallback, const NumberRange& range);
    // A number inside `range`.
    float Number(std::string_view key, float fallback, const NumberRange& range);
    std::string String(std::string_view key, std::string fallback);
    // Three numbers, each inside `range`.
    glm::vec3 Vec3(std::string_view key, glm::vec3 fallback, const NumberRange& range);
    // A list of points, each three numbers inside `range`.
    std::vector<glm::vec3> Points(std::string_view key, const NumberRange& range);
    // Rows of numbers inside `range`, all rows as long as the first.
    std::vector<std::vector<float>> Grid(std::string_view key, const NumberRange& range);
    // Calls `read` with the field's object; absent fields are skipped.
    void Object(std::string_view key, const std::function<void(JsonFields&)>& read);
    // Calls `read` with each object of the field's list, in order; returns how many there were.
    size_t Objects(std::string_view key, const std::function<void(JsonFields&)>& read);
    // Calls `read` with each element of the field's list and its path ("key[i]").
    size_t Elements(std::string_view key,
                    const std::function<void(const nlohmann::json&, const std::string&)>& read);

    // Records a problem with this object's field `key` (or the object itself when empty), unless
    // one was found before.
    void Fail(std::string_view key, std::string reason);
    // The same for the element at `path` ("key[i]") of one of this object's lists.
    void FailAt(std::string path, std::string reason);
    // Reports the first field that no read asked for.
    void Finish();

    // Reads `value`, found at `path`, as three numbers inside `range`; records the problem and
    // returns false when it is not.
    bool PointAt(const nlohmann::json& value, const std::string& path, const NumberRange& range,
                 glm::vec3& out);

private:
    std::string PathOf(std::string_view key) const;
    // The field's value, or null when absent or after a problem.
    const nlohmann::json* Take(std::string_view key);

    const nlohmann::json& node_;
    std::string path_;
    ContentError& problem_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace trailbus
