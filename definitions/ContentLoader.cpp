#include "definitions/ContentLoader.h"

#include "definitions/AdSettingsReader.h"
#include "definitions/BuildSettingsReader.h"
#include "definitions/BusReader.h"
#include "definitions/ContentFit.h"
#include "definitions/JsonFields.h"
#include "definitions/LevelReader.h"
#include "definitions/PassengerReader.h"
#include "definitions/UniqueNames.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace trailbus {

namespace {

// The parsed document, or the syntax error with its line and column.
std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string_view file,
                                            ContentError& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& parseError) {
        std::string reason = parseError.what();
        // The library's text opens with an identifier in brackets, such as
        // "[json.exception.parse_error.101] ". Cutting two characters past the start of "] " drops
        // it and keeps the line and column. Text without that mark is kept whole.
        if (const size_t end = reason.find("] "); end != std::string::npos) reason = reason.substr(end + 2);
        error = {std::string(file), "", "not valid JSON: " + reason};
        return std::nullopt;
    }
}

// Reads a document whose entries stand in a list under listKey, and gives back all of them or
// none. readOne gets each entry with its index, which is the number of items stored so far: 0 for
// the first.
template <class T>
ContentResult<std::vector<T>> ParseList(std::string_view text, std::string_view file,
                                        std::string_view listKey,
                                        const std::function<T(JsonFields&, size_t)>& readOne) {
    ContentError syntaxError;
    const std::optional<nlohmann::json> document = ParseDocument(text, file, syntaxError);
    if (!document) return ContentResult<std::vector<T>>::Rejected(std::move(syntaxError));

    // Faults are recorded here without a file name, which is filled in just before the rejection.
    ContentError problem;
    std::vector<T> items;
    JsonFields root(*document, "", problem);
    // The value is dropped: the key links the file to its JSON schema for editors and has no use
    // in the game.
    root.String("$schema", "");
    if (!root.Has(listKey)) root.Fail(listKey, "missing: expected a list");
    const size_t count =
        root.Objects(listKey, [&](JsonFields& item) { items.push_back(readOne(item, items.size())); });
    // An accepted list thus has at least one entry.
    if (count == 0) root.Fail(listKey, "expected at least one entry");
    // This comes after the root's keys have been read and before the fault is looked at, so that a
    // fault found here still rejects the file.
    root.Finish();
    if (problem.found()) {
        problem.file = std::string(file);
        return ContentResult<std::vector<T>>::Rejected(std::move(problem));
    }
    return ContentResult<std::vector<T>>::Loaded(std::move(items));
}

// The file's text, or why it cannot be had: only a regular file is read, so a folder or a device in
// place of a content file is named for what it is rather than read.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& whyNot) {
    std::error_code error;
    // This overload does not throw. If the status cannot be found out, the type is none or
    // unknown, and the path ends in the "not a regular file" branch. Links are followed, so a link
    // to a regular file is accepted.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        whyNot = "cannot be read: there is no such file; restore it from the game's content";
        return std::nullopt;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        whyNot = "is a folder, not a file; put the content file in its place";
        return std::nullopt;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        whyNot = "is not a regular file; put the content file in its place";
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are, without line-end conversion on Windows.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file passes this test, because copying nothing sets the fail state on the string
    // stream and not on the input. Its empty text is then rejected as invalid JSON.
    if (!in || in.bad()) {
        whyNot = "cannot be read; check its permissions or restore it from the game's content";
        return std::nullopt;
    }
    return text.str();
}

// "content/levels/career.json" for the file below a folder named content.
std::string LabelOf(const std::filesystem::path& contentDir, const std::filesystem::path& relative) {
    // A path with a trailing slash has no file name, so its parent is taken: "game/content/"
    // becomes "game/content", whose last part is "content". generic_string gives forward slashes
    // on each platform.
    const std::filesystem::path folder = contentDir.has_filename() ? contentDir : contentDir.parent_path();
    return (folder.filename() / relative).generic_string();
}

// Loads one list file and returns at least one entry in either case: the parsed list, or a list
// holding just the fallback. An expectedCount of 0 accepts any length. A caller can tell the two
// outcomes apart only by whether faults has grown.
template <class T>
std::vector<T> LoadList(const std::filesystem::path& contentDir, const std::filesystem::path& relative,
                        std::vector<ContentError>& faults, size_t expectedCount, T fallback,
                        ContentResult<std::vector<T>> (*parse)(std::string_view, std::string_view)) {
    const std::string label = LabelOf(contentDir, relative);
    std::string whyNot;
    const std::optional<std::string> text = ReadFile(contentDir / relative, whyNot);
    if (!text) {
        faults.push_back({label, "", std::move(whyNot)});
        return {std::move(fallback)};
    }
    ContentResult<std::vector<T>> result = parse(*text, label);
    // A wrong count is turned into a rejection, so the branch below handles it like a parse fault.
    // The message takes the size from the old result before the assignment replaces it.
    if (result.ok() && expectedCount != 0 && result.value().size() != expectedCount) {
        result = ContentResult<std::vector<T>>::Rejected(
            {label, "levels",
             fmt::format("expected exactly {} entry, found {}", expectedCount, result.value().size())});
    }
    if (!result.ok()) {
        faults.push_back(result.error());
        return {std::move(fallback)};
    }
    return std::move(result.value());
}

// One settings file: a missing or rejected one leaves the defaults in place.
template <class T>
T LoadSettings(const std::filesystem::path& contentDir, const std::filesystem::path& relative,
               std::vector<ContentError>& faults,
               ContentResult<T> (*parse)(std::string_view, std::string_view)) {
    const std::string label = LabelOf(contentDir, relative);
    std::string whyNot;
    const std::optional<std::string> text = ReadFile(contentDir / relative, whyNot);
    if (!text) {
        faults.push_back({label, "", std::move(whyNot)});
        return T{};
    }
    ContentResult<T> result = parse(*text, label);
    if (!result.ok()) {
        faults.push_back(result.error());
        return T{};
    }
    return std::move(result.value());
}

// Scene objects are found by name, so two entries of one list may not share one.
void RequireNewName(JsonFields& fields, UniqueNames& names, const std::string& name, size_t index,
                    std::string_view listKey) {
    // Add hands back the index of the entry that already has the name. If entries 0 and 3 of the
    // levels clash, the fault is put on entry 3 and its text points to levels[0].
    if (const std::optional<size_t> earlier = names.Add(name, index))
        fields.Fail("name", fmt::format("{}[{}] is already named \"{}\"", listKey, *earlier, name));
}

// The build settings, or none (the menu's links then open nothing) when the file is at fault.
BuildSettings LoadBuildSettings(const std::filesystem::path& contentDir, std::vector<ContentError>& faults) {
    const std::string label = LabelOf(contentDir, "build.json");
    std::string whyNot;
    const std::optional<std::string> text = ReadFile(contentDir / "build.json", whyNot);
    if (!text) {
        faults.push_back({label, "", std::move(whyNot)});
        return {};
    }
    ContentResult<BuildSettings> result = BuildSettingsReader::Parse(*text, label);
    if (!result.ok()) {
        faults.push_back(result.error());
        return {};
    }
    return std::move(result.value());
}

}  // namespace

ContentResult<std::vector<LevelDefinition>> ContentLoader::ParseLevels(std::string_view text,
                                                                       std::string_view file) {
    // Declared outside the callback so that it lasts for the whole list; inside, each entry would
    // be compared with nothing.
    UniqueNames names;
    return ParseList<LevelDefinition>(text, file, "levels", [&](JsonFields& fields, size_t index) {
        // The index counts from 0 and the given name from 1, so the first entry is handed
        // "Level1".
        LevelDefinition level = LevelReader::Read(fields, fmt::format("Level{}", index + 1));
        RequireNewName(fields, names, level.name, index, "levels");
        return level;
    });
}

ContentResult<std::vector<BusDefinition>> ContentLoader::ParseBuses(std::string_view text,
                                                                    std::string_view file) {
    UniqueNames names;
    return ParseList<BusDefinition>(text, file, "buses", [&](JsonFields& fields, size_t index) {
        BusDefinition bus = BusReader::Read(fields);
        RequireNewName(fields, names, bus.name, index, "buses");
        return bus;
    });
}

ContentResult<std::vector<PassengerDefinition>> ContentLoader::ParsePassengers(std::string_view text,
                                                                               std::string_view file) {
    UniqueNames names;
    auto result =
        ParseList<PassengerDefinition>(text, file, "passengers", [&](JsonFields& fields, size_t index) {
            PassengerDefinition passenger = PassengerReader::Read(fields);
            RequireNewName(fields, names, passenger.name, index, "passengers");
            return passenger;
        });
    if (!result.ok()) return result;
    // This can be checked only when the whole list is known. Read depends on it: it dereferences
    // its search for a worker without testing for the end.
    for (const PassengerKind kind : {PassengerKind::Civilian, PassengerKind::ConstructionWorker}) {
        const auto& list = result.value();
        if (std::none_of(list.begin(), list.end(),
                         [&](const PassengerDefinition& p) { return p.kind == kind; })) {
            return ContentResult<std::vector<PassengerDefinition>>::Rejected(
                {std::string(file), "passengers",
                 kind == PassengerKind::Civilian ? "expected at least one \"civilian\""
                                                 : "expected a \"construction_worker\""});
        }
    }
    return result;
}

LoadedContent ContentLoader::Read(const std::filesystem::path& contentDir) {
    LoadedContent loaded;
    GameContent& content = loaded.content;
    std::vector<ContentError>& faults = loaded.faults;
    content.career =
        LoadList<LevelDefinition>(contentDir, "levels/career.json", faults, 0, FallbackLevel(), &ParseLevels);
    content.parking = LoadList<LevelDefinition>(contentDir, "levels/parking.json", faults, 0, FallbackLevel(),
                                                &ParseLevels);
    // Exactly one level is demanded here. front() has an entry to return even after a fault, since
    // LoadList then returns the fallback.
    content.free =
        LoadList<LevelDefinition>(contentDir, "levels/free.json", faults, 1, FallbackLevel(), &ParseLevels)
            .front();
    content.buses = LoadList<BusDefinition>(contentDir, "buses.json", faults, 0, FallbackBus(), &ParseBuses);
    content.build = LoadBuildSettings(contentDir, faults);
    // The growth of the fault list is the sign that the passenger file failed. LoadList can then
    // return only a single civilian, so the full pair with a worker replaces it.
    const size_t faultsBefore = faults.size();
    std::vector<PassengerDefinition> passengers = LoadList<PassengerDefinition>(
        contentDir, "passengers.json", faults, 0, FallbackPassengers().front(), &ParsePassengers);
    if (faults.size() != faultsBefore) passengers = FallbackPassengers();
    for (const PassengerDefinition& passenger : passengers) {
        if (passenger.kind == PassengerKind::Civilian) content.civilians.push_back(passenger);
    }
    // The file holds at least one of each kind; the first worker is the template.
    content.constructionWorker = *std::find_if(passengers.begin(), passengers.end(), [](const auto& p) {
        return p.kind == PassengerKind::ConstructionWorker;
    });

    // A level file whose stops do not fit the passengers or the buses is rejected like a broken one.
    const auto fit = [&](std::vector<LevelDefinition>& levels, const char* relative) {
        // The check also runs on a list that is already the fallback. That level holds only
        // terrain and no stops, so it adds no second fault.
        if (auto fault = ContentFit::CheckStops(levels, LabelOf(contentDir, relative), content)) {
            faults.push_back(std::move(*fault));
            // One stop that does not fit replaces the whole list, including the levels that do
            // fit.
            levels = {FallbackLevel()};
        }
    };
    fit(content.career, "levels/career.json");
    fit(content.parking, "levels/parking.json");
    // fit works on a list, so the single free level is wrapped in one and taken out again, by then
    // possibly replaced by the fallback.
    std::vector<LevelDefinition> free{content.free};
    fit(free, "levels/free.json");
    content.free = free.front();
    content.ads = LoadSettings<AdSettings>(contentDir, "ads.json", faults, &AdSettingsReader::Parse);
    return loaded;
}

GameContent ContentLoader::Load(const std::filesystem::path& contentDir, engine::Log& log) {
    LoadedContent loaded = Read(contentDir);
    for (const ContentError& fault : loaded.faults)
        log.Errorf("{} (a plain stand-in is used until the file is fixed)", fault.Message());
    // Only the content is handed on; after this the faults remain just in the log.
    return std::move(loaded.content);
}

// Builds a level with a single piece of ground and no stops, so it fits whatever passengers and
// buses were loaded.
LevelDefinition ContentLoader::FallbackLevel() {
    LevelDefinition level;
    level.name = "FallbackLevel";
    LevelObjectDefinition ground;
    ground.kind = LevelObjectKind::Terrain;
    ground.name = "terrain0";
    // For a box 1 m high with its centre here, the top lies at y = 0.
    ground.pose.position = {0.0f, -0.5f, 0.0f};
    ground.size = {200.0f, 1.0f, 200.0f};
    level.objects.push_back(ground);
    return level;
}

// Returns one person of each kind, which is what Read needs to fill both the civilians and the
// worker template. The civilian keeps the default kind of PassengerDefinition.
std::vector<PassengerDefinition> ContentLoader::FallbackPassengers() {
    PassengerDefinition civilian;
    civilian.name = "FallbackCivilian";
    PassengerDefinition worker;
    worker.name = "FallbackConstructionWorker";
    worker.kind = PassengerKind::ConstructionWorker;
    worker.shirt = {1.0f, 0.5f, 0.05f};
    return {civilian, worker};
}

// Builds a bus that meets BusReader's wheel rules without passing through it: four wheels, with at
// least one driven and one steered. Keep those rules in mind when changing the layout.
BusDefinition ContentLoader::FallbackBus() {
    BusDefinition bus;
    bus.name = "FallbackBus";
    // With the default size of 2.5 by 3.2 by 11 m, the wheels stand at x = ±1.25 and z = ±3.85.
    const float halfWidth = bus.size.x * 0.5f;
    const float axle = bus.size.z * 0.35f;
    for (float z : {axle, -axle}) {
        for (float x : {halfWidth, -halfWidth}) {
            engine::WheelDefinition wheel;
            wheel.position = {x, 0.6f, z};
            // +Z is forward, so the front pair steers while the rear pair drives and takes the
            // handbrake.
            wheel.steered = z > 0.0f;
            wheel.driven = z < 0.0f;
            wheel.handbraked = z < 0.0f;
            bus.wheels.push_back(wheel);
        }
    }
    return bus;
}

}  // namespace trailbus
