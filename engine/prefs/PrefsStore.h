#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class PrefsFile;

// The game's persistent settings and small bits of progress: ints, floats and strings by
// case-sensitive key. Every get is served from memory; every set is written through to the file in
// its own transaction before it returns, so a crash, kill or power cut loses no completed set.
//
// The store never fails outward. A damaged file is moved aside and the store starts from defaults;
// a disk that cannot be written is reported once and the store carries on in memory (Durable()
// turns false). Not thread-safe: use it from one thread.
class PrefsStore {
public:
    enum class Type { Int, Float, String };
    struct Value {
        Type type;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };

    // Opens or creates the store file. Never fails: see above. `log` must outlive the store.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, Log& log);
    // A store kept only in memory (tests, and the fallback when the disk fails).
    static std::unique_ptr<PrefsStore> InMemory(Log& log);
    ~PrefsStore();

    // A missing key, or one stored with another type, reads as the caller's default. Reads create
    // nothing.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // A set replaces whatever the key held, whatever its type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::optional<Value> Find(std::string_view key) const;       // typed look-up for tools
    std::vector<std::pair<std::string, Value>> Entries() const;  // sorted by key (byte order)

    bool Durable() const;  // false once the store fell back to memory

    // Whether `path` is the store `file` or one of the files SQLite keeps beside it (-wal, -shm,
    // -journal), however it is reached: through symbolic links, "..", or another hard link.
    static bool IsStoreFile(const std::filesystem::path& file, const std::filesystem::path& path);

private:
    explicit PrefsStore(Log& log);

    void Set(std::string_view key, Value value);
    const Value* Lookup(std::string_view key, Type type) const;
    void FallBackToMemory();

    Log& log_;
    std::unique_ptr<PrefsFile> file_;  // null when the store lives in memory only
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
