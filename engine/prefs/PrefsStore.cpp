/*
 * Answers every read from the map values_ and passes each change on to the PrefsFile in file_, if
 * there is one. Open fills the map once; after that the file is only written, never read back. A
 * change goes into the map first and then to the file, and the first failed write drops file_
 * while the map lives on. A null file_ is therefore the one sign that the store is in memory only,
 * and each write checks it.
 */
#include "engine/prefs/PrefsStore.h"

#include <bit>
#include <cstdint>
#include <system_error>

#include "engine/prefs/PrefsFile.h"

namespace engine {

namespace {

bool SameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
    // A change of type alone counts as a change, so int 1 replaced by float 1.0 is written.
    if (a.type != b.type) return false;
    switch (a.type) {
        case PrefsStore::Type::Int:
            return a.intValue == b.intValue;
        case PrefsStore::Type::Float:
            // Compared by bits: 0.0 and -0.0 differ and get written, while a NaN equals itself and
            // is not written again.
            return std::bit_cast<std::uint32_t>(a.floatValue) == std::bit_cast<std::uint32_t>(b.floatValue);
        case PrefsStore::Type::String:
            return a.stringValue == b.stringValue;
    }
    return false;
}

// The absolute path with every symbolic link and ".." resolved, a link to a file that does not exist
// yet included (opening it would create the file it points at).
std::filesystem::path ResolvedPath(std::filesystem::path path) {
    // The bound ends a cycle of links, such as a to b and back to a.
    constexpr int kLinksFollowed = 40;
    std::error_code error;
    path = std::filesystem::absolute(path, error);
    for (int i = 0; i < kLinksFollowed && std::filesystem::is_symlink(path, error); ++i) {
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        // A relative target counts from the link's own folder: /data/p linking to ../store/p
        // becomes /data/../store/p, which weakly_canonical then folds.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

}  // namespace

PrefsStore::PrefsStore(Log& log) : log_(log) {}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file, Log& log) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(log));
    // A null result is no failure here: values_ may still hold what could be read, and the store
    // works from memory.
    store->file_ = PrefsFile::Open(file, log, store->values_);
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory(Log& log) {
    return std::unique_ptr<PrefsStore>(new PrefsStore(log));
}

// A key stored under another type counts as absent, so GetInt on a string yields the default. The
// pointer leads into values_ and is good only until that entry is erased.
const PrefsStore::Value* PrefsStore::Lookup(std::string_view key, Type type) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.type == type ? &found->second : nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Lookup(key, Type::Int);
    return value != nullptr ? value->intValue : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Lookup(key, Type::Float);
    return value != nullptr ? value->floatValue : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Lookup(key, Type::String);
    return value != nullptr ? value->stringValue : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Value stored{};
    stored.type = Type::Int;
    stored.intValue = value;
    Set(key, std::move(stored));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Value stored{};
    stored.type = Type::Float;
    stored.floatValue = value;
    Set(key, std::move(stored));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Value stored{};
    stored.type = Type::String;
    stored.stringValue = value;
    Set(key, std::move(stored));
}

void PrefsStore::Set(std::string_view key, Value value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        // The file already holds this value: skip the sync, which is the whole cost of a set.
        if (SameValue(found->second, value)) return;
        found->second = std::move(value);
    } else {
        found = values_.emplace(std::string(key), std::move(value)).first;
    }
    // The new value was moved into the map, so the write takes it from there; if the write fails,
    // the map keeps it.
    if (file_ != nullptr && !file_->Put(key, found->second)) FallBackToMemory();
}

bool PrefsStore::HasKey(std::string_view key) const {
    // True whatever the type, so a getter of another type can still return its default for this
    // key.
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    // An absent key returns before the file is touched, which saves a synced transaction.
    if (found == values_.end()) return;
    values_.erase(found);
    if (file_ != nullptr && !file_->Erase(key)) FallBackToMemory();
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    if (file_ != nullptr && !file_->EraseAll()) FallBackToMemory();
}

std::optional<PrefsStore::Value> PrefsStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::Entries() const {
    // Copies, in key order because the map is sorted.
    return {values_.begin(), values_.end()};
}

bool PrefsStore::Durable() const {
    return file_ != nullptr;
}

bool PrefsStore::IsStoreFile(const std::filesystem::path& file, const std::filesystem::path& path) {
    const std::filesystem::path target = ResolvedPath(path);
    // Covers SQLite's companion files too: for prefs.db, a path x/../prefs.db-wal matches on the
    // second round.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path own = file;
        own += suffix;
        if (ResolvedPath(own) == target) return true;
        // Catches hard links, whose resolved names differ. It reports an error when neither file
        // exists, which is why the names are compared first.
        std::error_code error;
        if (std::filesystem::equivalent(own, path, error) && !error) return true;
    }
    return false;
}

// Needs a non-null file_, which each caller has checked.
void PrefsStore::FallBackToMemory() {
    // Reported once: from here on nothing is written, so the file keeps its last complete state
    // instead of a patchwork of whichever later writes happened to get through.
    log_.Errorf("prefs: cannot write store '{}' ({}); settings will be kept in memory only from now on",
                file_->Path().string(), file_->Error());
    // Comes last because the message reads the path and error from this object.
    file_.reset();
}

}  // namespace engine
