/*
 * Exercises a persistent store of int, float and string values through its public calls, then
 * checks what it holds, what reached the file and which errors it logged. Contents are compared as
 * ordered listings of key and described value, so a std::map can serve as the model for the store.
 * File state is checked by reopening the store, by querying the file through SQLite directly, or
 * by comparing raw bytes. The crash and read-only tests fork a child that reports over a pipe, and
 * the parent has to close its own write end or it would never see the pipe end. Error counts
 * matter throughout: paths that work expect none, and a store that loses its file expects exactly
 * one line.
 */
#include "engine/prefs/PrefsStore.h"

#include "support/TempFolder.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using Type = PrefsStore::Type;
using Value = PrefsStore::Value;

// Collects the error lines a store writes.
struct CapturedLog {
    CapturedLog() {
        log.AddSink(
            [this](LogLevel level, std::string_view line) {
                if (level == LogLevel::Error) errors.emplace_back(line);
            },
            true);
    }
    // The sink captured this object's address, which a copy would not update, so copying is ruled
    // out.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    Log log;
    std::vector<std::string> errors;
};

// A value as text, floats by their bit pattern, so comparisons are exact and failures readable.
std::string Describe(const Value& value) {
    switch (value.type) {
        case Type::Int:
            return fmt::format("int {}", value.intValue);
        // The bits separate what == cannot: 0.0f and -0.0f compare equal but print as 0x00000000
        // and 0x80000000, while two NaNs with the same payload compare unequal but print alike.
        case Type::Float:
            return fmt::format("float {:#010x} ({})", std::bit_cast<std::uint32_t>(value.floatValue),
                               value.floatValue);
        case Type::String:
            return fmt::format("string \"{}\"", value.stringValue);
    }
    // Reached only if the type is none of the three cases above.
    return "?";
}

using Listing = std::vector<std::pair<std::string, std::string>>;

// Keeps the order in which Entries yields the pairs, so comparing with a listing made from a
// std::map checks the store's order too. That order is by bytes: "LEVEL", then "Level", then
// "level".
Listing List(const PrefsStore& store) {
    Listing listing;
    for (const auto& [key, value] : store.Entries()) listing.emplace_back(key, Describe(value));
    return listing;
}

// Also receives the braced lists written in the tests; they become a temporary map, so their pairs
// are sorted however they were typed.
Listing List(const std::map<std::string, Value>& values) {
    Listing listing;
    for (const auto& [key, value] : values) listing.emplace_back(key, Describe(value));
    return listing;
}

// Turns a tagged value back into the matching typed setter call, so that one table or script can
// drive the store.
void Put(PrefsStore& store, std::string_view key, const Value& value) {
    switch (value.type) {
        case Type::Int:
            store.SetInt(key, value.intValue);
            break;
        case Type::Float:
            store.SetFloat(key, value.floatValue);
            break;
        case Type::String:
            store.SetString(key, value.stringValue);
            break;
    }
}

Value Int(int v) {
    return {.type = Type::Int, .intValue = v, .stringValue = {}};
}
Value Float(float v) {
    return {.type = Type::Float, .floatValue = v, .stringValue = {}};
}
// Gives access to NaNs with a chosen payload, which a float literal cannot express.
Value FloatBits(std::uint32_t bits) {
    return Float(std::bit_cast<float>(bits));
}
Value String(std::string v) {
    return {.type = Type::String, .stringValue = std::move(v)};
}

// Runs SQL on the file through SQLite directly, as another program would; returns the first
// column of every row.
std::vector<std::string> QueryFile(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // With the create flag a missing file is made on the spot, which the damage case for another
    // program's database relies on.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
    } else {
        char* error = nullptr;
        // A SQL NULL arrives as a null pointer and is stored as the text NULL. Returning 0 tells
        // sqlite3_exec to go on with the next row; any other value would abort the query.
        auto collect = [](void* out, int, char** columns, char**) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(columns[0] ? columns[0] : "NULL");
            return 0;
        };
        if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
    }
    // A failed open usually still yields a handle, so both paths end here, and closing null does
    // nothing. When this is the last connection to a WAL database, closing also moves the -wal
    // content into the main file and removes the -wal, so the damages made through this function
    // have withWal false.
    sqlite3_close(db);
    return rows;
}

// A file that does not exist reads as an empty string, without an error; the read-only test uses
// this for a -wal file that may be absent.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are in the file before the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder_.Path() / "prefs.db"; }
    // Each call opens the same path. In `store = OpenStore()` the new store is opened while the
    // old one still exists, and the old one is destroyed only by the assignment; a test that needs
    // the file closed in between calls reset() first.
    std::unique_ptr<PrefsStore> OpenStore() { return PrefsStore::Open(File(), log_.log); }

    TempFolder folder_;
    // Shared by the stores a test opens through the fixture, so error counts add up across
    // reopens.
    CapturedLog log_;
};

// --- Values ------------------------------------------------------------------------------------

TEST_F(PrefsStoreTest, ReadsGiveTheCallersDefaultAndCreateNothing) {
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_FALSE(store->Find("missing").has_value());
    EXPECT_TRUE(store->Durable());

    store.reset();
    // A count of 0 shows that none of the reads inserted its default. It also shows that opening
    // created the table, since selecting from a missing one would fail inside QueryFile.
    EXPECT_EQ(QueryFile(File(), "SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    EXPECT_TRUE(log_.errors.empty());
}

TEST_F(PrefsStoreTest, EveryValueReadsBackExactlyAfterReopen) {
    using namespace std::string_literals;
    // The s suffix keeps embedded zero bytes: "before\0after"s has 12 bytes, where a plain literal
    // would end after the 6 of "before". Being a map, the table is already in the order the
    // listings are compared in.
    const std::map<std::string, Value> values = {
        {"level", Int(7)},
        {"LEVEL", Int(-7)},  // keys are case-sensitive
        {"Level", String("seven")},
        {"int.min", Int(INT_MIN)},
        {"int.max", Int(INT_MAX)},
        {"float.third", Float(1.0f / 3.0f)},
        {"float.negative-zero", Float(-0.0f)},
        {"float.smallest", Float(std::numeric_limits<float>::denorm_min())},
        {"float.largest", Float(std::numeric_limits<float>::max())},
        {"float.infinity", Float(-std::numeric_limits<float>::infinity())},
        {"float.quiet-nan-payload", FloatBits(0x7fc12345u)},
        {"float.signalling-nan", FloatBits(0xff800001u)},
        {"string.empty", String("")},
        {"string.quotes", String("it's a \"quoted\" `value`")},
        {"string.sql", String("'); DROP TABLE prefs; -- %_ ?1 :name @x $y")},
        {"string.unicode", String("Łódź → 東京 🚌 e\u0301")},
        {"string.zero-byte", String("before\0after"s)},
        {"string.long", String(std::string(100000, 'x'))},
        {"'; DELETE FROM prefs; --", Int(1)},
        {"ключ/🚌", Float(9.75f)},
        {"", String("empty key")},
        {"key\0with zero"s, Int(2)},
        {"%_*?", Int(3)},
    };

    auto store = OpenStore();
    for (const auto& [key, value] : values) Put(*store, key, value);
    EXPECT_EQ(List(*store), List(values));

    // Destroying the store before opening the next one makes sure the values come from the file
    // and not from a connection that is still open.
    store.reset();
    store = OpenStore();
    EXPECT_EQ(List(*store), List(values));  // in key order, each value bit for bit
    // The typed getters agree with the listing.
    EXPECT_EQ(store->GetInt("level"), 7);
    EXPECT_EQ(store->GetInt("LEVEL"), -7);
    // Compared as bits because a NaN never equals itself. 0xff800001 has its quiet bit clear, and
    // arithmetic or a conversion to double on the way could set it and change the value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("float.signalling-nan")), 0xff800001u);
    EXPECT_EQ(store->GetString("string.zero-byte"), "before\0after"s);
    EXPECT_EQ(store->GetInt("key\0with zero"s), 2);
    // The key "key\0with zero" exists, so this would be true if keys were cut at their first zero
    // byte.
    EXPECT_FALSE(store->HasKey("key"));
    EXPECT_TRUE(log_.errors.empty());
}

TEST_F(PrefsStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    auto store = OpenStore();
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "five");
    // A set with a new type replaces the old value and its type.
    store->SetInt("changed", 1);
    store->SetString("changed", "one");

    // The loop's step reopens the store, so pass 0 checks the session that set the values and pass
    // 1 checks what was read from the file.
    for (int pass = 0; pass < 2; ++pass, store = OpenStore()) {
        SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
        EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(store->GetString("int", "default"), "default");
        EXPECT_EQ(store->GetInt("float", -1), -1);
        EXPECT_EQ(store->GetString("float", "default"), "default");
        EXPECT_EQ(store->GetInt("string", -1), -1);
        EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);
        EXPECT_EQ(store->GetInt("changed", -1), -1);
        EXPECT_EQ(store->GetString("changed"), "one");
        EXPECT_EQ(store->Find("changed")->type, Type::String);
    }
}

TEST_F(PrefsStoreTest, DeletesReachTheFile) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->DeleteKey("b");
    // Deleting a key that does not exist has to pass quietly; the check for no errors at the end
    // covers it.
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("b", -1), -1);

    store = OpenStore();
    EXPECT_EQ(List(*store), List({{"a", Int(1)}, {"c", Int(3)}}));

    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    store = OpenStore();
    EXPECT_TRUE(store->Entries().empty());

    store->SetInt("a", 10);  // the store is still usable after emptying
    store = OpenStore();
    EXPECT_EQ(store->GetInt("a"), 10);
    EXPECT_TRUE(log_.errors.empty());
}

TEST_F(PrefsStoreTest, InMemoryStoreWorksWithoutAFile) {
    auto store = PrefsStore::InMemory(log_.log);
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->DeleteKey("a");
    EXPECT_EQ(List(*store), List({{"b", String("two")}}));
    // No file was asked for, so not being durable is normal here and logs nothing, unlike a file
    // store that falls back to memory.
    EXPECT_FALSE(store->Durable());
    EXPECT_TRUE(log_.errors.empty());
}

TEST_F(PrefsStoreTest, WritesGoOnWhileAnotherConnectionReads) {
    auto store = OpenStore();
    store->SetInt("a", 1);

    // A reader holding a snapshot open, as a second process reading the file would.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // BEGIN alone takes no snapshot in SQLite; the SELECT after it starts the read transaction,
    // which then stays open until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    // In WAL mode a writer appends to the -wal file and need not wait for readers. With a rollback
    // journal the commit would be blocked by the open read transaction.
    store->SetInt("b", 2);
    store->SetString("c", "three");
    EXPECT_TRUE(store->Durable());

    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    // WAL mode is recorded in the database file itself, so a new connection reports the mode the
    // store chose.
    EXPECT_EQ(QueryFile(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    store = OpenStore();
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_EQ(store->GetString("c"), "three");
    EXPECT_TRUE(log_.errors.empty());
}

// --- Crashes -----------------------------------------------------------------------------------

// The writer's script: counters overwritten again and again, log lines added, and some of those
// deleted again. Write i is the same in the child that performs it and the parent that checks it.
struct Write {
    std::string key;
    std::optional<Value> value;  // none: a delete
};

// Depends on i alone, so parent and child need to exchange nothing but indexes. Four writes form a
// group: 4 sets counter/1, 5 adds entry/5, 6 sets speed/1 and 7 deletes entry/5.
Write WriteAt(int i) {
    switch (i % 4) {
        case 0:
            // The 25 counters come round every 100 writes: 0 and 100 both set counter/0.
            return {fmt::format("counter/{}", i / 4 % 25), Int(i)};
        case 1:
            return {fmt::format("entry/{}", i), String(fmt::format("entry {} with 'quotes' and ünïcode", i))};
        case 2:
            return {fmt::format("speed/{}", i / 4 % 5), Float(static_cast<float>(i) / 3.0f)};
        default:
            // i - 2 is the entry added two writes earlier in the same group, so at most one entry/
            // key exists at any time.
            return {fmt::format("entry/{}", i - 2), std::nullopt};
    }
}

void Apply(const Write& write, PrefsStore& store) {
    if (write.value) {
        Put(store, write.key, *write.value);
    } else {
        store.DeleteKey(write.key);
    }
}

// Performs the same write on the model: setting replaces value and type together, and erasing a
// missing key does nothing.
void Apply(const Write& write, std::map<std::string, Value>& values) {
    if (write.value) {
        values.insert_or_assign(write.key, *write.value);
    } else {
        values.erase(write.key);
    }
}

std::string FirstDifference(const Listing& found, const Listing& expected) {
    // The form with four iterators stops at the shorter listing. If found is a, b and expected is
    // a, b, c, then f is at its end while e points to c, and the message shows "(end)" against c.
    const auto [f, e] = std::mismatch(found.begin(), found.end(), expected.begin(), expected.end());
    if (f == found.end() && e == expected.end()) return "no difference";
    return fmt::format("found {} = {}, expected {} = {}", f == found.end() ? "(end)" : f->first,
                       f == found.end() ? "" : f->second, e == expected.end() ? "(end)" : e->first,
                       e == expected.end() ? "" : e->second);
}

// Reads one whole index from the pipe. It returns false both at the end of the pipe and on a read
// error, and then index must not be used.
bool ReadIndex(int fd, int& index) {
    char* out = reinterpret_cast<char*>(&index);
    std::size_t got = 0;
    // read may return fewer bytes than asked for, so the rest is fetched until the int is
    // complete.
    while (got < sizeof index) {
        const ssize_t n = read(fd, out + got, sizeof index - got);
        // 0 means that every write end is closed, so the child has ended and nothing more can
        // come.
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs in the forked child: no test macros, and it ends in _exit so that no test or sanitizer
// teardown runs a second time there.
[[noreturn]] void RunWriter(const fs::path& file, int reportFd, int writes) {
    Log log;
    auto store = PrefsStore::Open(file, log);
    // A store running from memory would have nothing to check after the kill. Each failure has its
    // own exit code, which shows up in the parent's message about the writer's status.
    if (!store->Durable()) _exit(3);
    for (int i = 0; i < writes; ++i) {
        Apply(WriteAt(i), *store);
        if (!store->Durable()) _exit(4);
        // The report must come after the write has returned and the store is still durable; sent
        // earlier, it could promise the parent a write that the file never got. An int is far
        // below PIPE_BUF, so it goes into the pipe whole or not at all.
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
    }
    // This skips the store's destructor, so a writer that finishes all its writes leaves the file
    // as unclosed as a killed one does.
    _exit(0);
}

// The parent's handle on the child; a failed assertion still leaves no child running.
struct WriterProcess {
    pid_t pid;
    int reports;  // read end of the pipe the child reports completed writes on

    int Reap() {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) ADD_FAILURE() << "waitpid: " << std::strerror(errno);
        // Marks the child as collected, so that the destructor does not signal a process id the
        // system may have given to another process by then.
        pid = -1;
        return status;
    }
    ~WriterProcess() {
        // Must exclude -1, the value after Reap or a failed fork: kill with -1 signals every
        // process the caller may signal, and with 0 the caller's whole process group.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(reports);
    }
};

TEST(PrefsStoreCrashTest, KilledWriterLosesNoReportedWrite) {
    constexpr int kRounds = 25;
    constexpr int kWrites = 3000;
    // The fixed seed gives the same kill points in every run, though where in a write the signal
    // lands still depends on timing.
    std::mt19937 random(20240611);
    // At most 2000 reports are awaited out of 3000 writes, so at least 1000 writes may still be
    // ahead when the parent decides to kill.
    std::uniform_int_distribution<int> killAfter(1, 2000);
    std::uniform_int_distribution<int> killDelayUs(0, 400);

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        TempFolder folder;
        const fs::path file = folder.Path() / "prefs.db";
        const int reportsBeforeKill = killAfter(random);
        const int delayUs = killDelayUs(random);

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // From here both processes run this code. The child's copy of writer is never destroyed,
        // because RunWriter does not return.
        WriterProcess writer{fork(), pipeFds[0]};
        ASSERT_GE(writer.pid, 0);
        if (writer.pid == 0) {
            close(pipeFds[0]);
            RunWriter(file, pipeFds[1], kWrites);
        }
        // While the parent held a write end, the pipe would never end and the second read loop
        // below would wait forever.
        close(pipeFds[1]);

        int reported = 0;  // reports arrive in order, so they are exactly writes [0, reported)
        int index = 0;
        while (reported < reportsBeforeKill && ReadIndex(writer.reports, index)) {
            ASSERT_EQ(index, reported);
            ++reported;
        }
        // The child goes on writing during this pause, so the kill can land at any stage of a
        // later write.
        usleep(static_cast<useconds_t>(delayUs));
        kill(writer.pid, SIGKILL);
        // Collects the reports that were still in the pipe when the child died. Left out, they
        // would count as unreported, and the file could be many writes ahead of expected instead
        // of at most one.
        while (ReadIndex(writer.reports, index)) {
            ASSERT_EQ(index, reported);
            ++reported;
        }
        const int status = writer.Reap();
        // Killed, or done with every write before the kill landed.
        ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                    (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "writer failed with status " << status;

        // This is the first open after the kill, so SQLite recovers the -wal file here, and the
        // store opened below starts from the recovered database.
        EXPECT_EQ(QueryFile(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});

        // Every reported write is there. The one after it may have committed without being
        // reported, so the file may also hold that one.
        std::map<std::string, Value> expected;
        for (int i = 0; i < reported; ++i) Apply(WriteAt(i), expected);
        std::map<std::string, Value> expectedWithNext = expected;
        // If all 3000 writes were reported, this adds one that was never performed; the file then
        // matches the first listing.
        Apply(WriteAt(reported), expectedWithNext);

        CapturedLog log;
        auto store = PrefsStore::Open(file, log.log);
        const Listing found = List(*store);
        EXPECT_TRUE(found == List(expected) || found == List(expectedWithNext))
            << reported << " writes reported; " << FirstDifference(found, List(expected));
        EXPECT_EQ(log.errors, std::vector<std::string>{});
        EXPECT_TRUE(store->Durable());
        // The EXPECT checks do not end the test, so this stops at the first bad round instead of
        // repeating the failure in later ones.
        if (HasFailure()) break;
    }
}

// --- Damaged files -----------------------------------------------------------------------------

// What of the 300 values of MakeStoreWithValues a damaged file still gives.
enum class Rescued {
    None,
    All,
    AllButKey7,  // key/7 was given another type code
    Some,        // whatever lies before the broken pages
};

struct Damage {
    const char* name;
    // A plain function pointer, so an entry is either a lambda without captures or an instance of
    // AddToStore. It gets a path in an empty folder and has to leave a file there.
    void (*make)(const fs::path& file);
    bool withWal;  // a -wal file lies next to it and must go along
    Rescued rescued;
};

// The same seed gives the same bytes in every run; each byte is the low 8 bits of one generated
// number.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

constexpr int kStoredValues = 300;

// The numbers are not padded, so key order is text order and key/10 comes before key/2.
std::string StoredKey(int i) {
    return fmt::format("key/{}", i);
}
// Pads with v on the right to 40 characters: 7 becomes "7" followed by 39 times v, so every value
// is distinct and its number can be read off.
std::string StoredString(int i) {
    return fmt::format("{:v<40}", i);
}

// The store is local and closes on return, so the damage that follows works on a file nobody has
// open.
void MakeStoreWithValues(const fs::path& file) {
    Log log;
    auto store = PrefsStore::Open(file, log);
    for (int i = 0; i < kStoredValues; ++i) store->SetString(StoredKey(i), StoredString(i));
}

// A store of MakeStoreWithValues, then `sql` run on it by another program.
template <const char* sql>
void AddToStore(const fs::path& file) {
    MakeStoreWithValues(file);
    QueryFile(file, sql);
}

// These are named arrays because a string literal cannot be a template argument. The trigger is
// added after the 300 inserts, so it has not fired on them and all the values can still be
// rescued.
constexpr char kAddTrigger[] = "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END";
constexpr char kAddView[] = "CREATE VIEW everything AS SELECT * FROM prefs";
constexpr char kAddIndex[] = "CREATE INDEX by_value ON prefs (value)";

const Damage kDamages[] = {
    {"garbage bytes",
     [](const fs::path& file) {
         WriteBytes(file, Garbage(8192, 1));
         fs::path wal = file;
         wal += "-wal";
         WriteBytes(wal, Garbage(4096, 2));
     },
     true, Rescued::None},
    {"another program's database",
     [](const fs::path& file) {
         QueryFile(file,
                   "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
     },
     false, Rescued::None},
    {"prefs table of another shape",
     [](const fs::path& file) {
         MakeStoreWithValues(file);
         // The added column leaves the existing ones as they were, so every value can still be
         // read although the table no longer has the store's own shape.
         QueryFile(file, "ALTER TABLE prefs ADD COLUMN extra TEXT");
     },
     false, Rescued::All},
    {"value that does not match its type",
     [](const fs::path& file) {
         MakeStoreWithValues(file);
         // Only the type code changes and the text stays, so this one row contradicts itself while
         // the other 299 remain whole.
         QueryFile(file, "UPDATE prefs SET type = 0 WHERE key = 'key/7'");
     },
     false, Rescued::AllButKey7},
    {"value that does not match its type, still in the -wal file",
     [](const fs::path& file) {
         MakeStoreWithValues(file);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
         // By default, closing the last connection would move the update into the main file and
         // delete the -wal, leaving nothing to test beyond the case above.
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // the -wal file stays
         EXPECT_EQ(
             sqlite3_exec(db, "UPDATE prefs SET type = 1 WHERE key = 'key/7'", nullptr, nullptr, nullptr),
             SQLITE_OK);
         sqlite3_close(db);
     },
     true, Rescued::AllButKey7},
    {"broken table pages",
     [](const fs::path& file) {
         MakeStoreWithValues(file);  // closed, so everything is in the main file
         std::string bytes = ReadBytes(file);
         // The 300 strings alone take 12000 bytes; with keys and page overhead the file must
         // exceed 12288, or the fill below would run past its end.
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // Overwrites bytes 4096 to 12287, the second and third page at a page size of 4096. The
         // first page, with the file header and the schema, stays intact, so the damage shows only
         // when rows are read.
         std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xa5');
         WriteBytes(file, bytes);
     },
     false, Rescued::Some},
    // Each would run or change what a write does while the write reports success.
    {"trigger added", AddToStore<kAddTrigger>, false, Rescued::All},
    {"view added", AddToStore<kAddView>, false, Rescued::All},
    {"index added", AddToStore<kAddIndex>, false, Rescued::All},
};

// The values a damaged store should have been carried into a new one with.
Listing RescuedValues(Rescued rescued, const PrefsStore& found) {
    std::map<std::string, Value> values;
    for (int i = 0; i < kStoredValues; ++i) {
        // For Some, the expected keys are taken from the store itself. This cannot tell how many
        // should survive, but it does prove that each surviving key has its right string and that
        // no foreign key was added.
        bool kept = rescued == Rescued::All || (rescued == Rescued::AllButKey7 && i != 7) ||
                    (rescued == Rescued::Some && found.HasKey(StoredKey(i)));
        if (kept) values.emplace(StoredKey(i), String(StoredString(i)));
    }
    return List(values);
}

TEST(PrefsStoreDamageTest, DamagedFileIsSetAsideAndItsReadableValuesCarriedIntoANewOne) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        CapturedLog log;
        const fs::path file = folder.Path() / "prefs.db";
        damage.make(file);
        fs::path wal = file;
        wal += "-wal";
        // Both files are read before Open, which moves them away and puts a new store in their
        // place.
        const std::string damagedBytes = ReadBytes(file);
        const std::string walBytes = damage.withWal ? ReadBytes(wal) : "";

        auto store = PrefsStore::Open(file, log.log);
        const Listing rescued = RescuedValues(damage.rescued, *store);
        EXPECT_EQ(List(*store), rescued);
        EXPECT_TRUE(store->Durable());
        if (damage.rescued == Rescued::Some) {
            // Confirms that the overwritten pages really cost some values; otherwise this case
            // would test nothing.
            EXPECT_LT(rescued.size(), static_cast<size_t>(kStoredValues));
        }

        // The damaged file now lies next to the new one as prefs.db.corrupt-<unix time>, unchanged.
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            const std::string prefix = "prefs.db.corrupt-";
            // Only digits may follow the prefix, so the -wal file moved along, with its name
            // ending in "-wal", is not counted and a pair still gives one entry.
            if (name.size() > prefix.size() && name.starts_with(prefix) &&
                std::all_of(name.begin() + prefix.size(), name.end(),
                            [](char c) { return c >= '0' && c <= '9'; })) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), damagedBytes);
        if (damage.withWal) {
            // SQLite looks for a -wal file under the database's full name plus "-wal", so the
            // moved file belongs to the moved database only with the suffix after the time.
            fs::path asideWal = aside[0];
            asideWal += "-wal";
            EXPECT_EQ(ReadBytes(asideWal), walBytes);
        }
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(aside[0].string()), std::string::npos) << log.errors[0];
        if (damage.rescued == Rescued::AllButKey7) {
            EXPECT_NE(log.errors[0].find("carried its 299 readable values into a new one; dropped 1 that did "
                                         "not match their type: key/7"),
                      std::string::npos)
                << log.errors[0];
        }

        // What was carried over is in the new file, and so is every write after it.
        store->SetInt("after", 1);
        store = PrefsStore::Open(file, log.log);
        Listing expected = rescued;
        // "after" sorts before every "key/..." entry, so it belongs at the front of the listing.
        expected.insert(expected.begin(), {"after", Describe(Int(1))});
        EXPECT_EQ(List(*store), expected);
        // Still the one line from the first open: the new file is accepted as it is and not set
        // aside in turn.
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

// --- Disks that refuse writes --------------------------------------------------------------------

void CheckRunsFromMemory(PrefsStore& store, const CapturedLog& log) {
    // Clears whatever the caller stored before, so the exact listing below holds for an empty
    // store and a filled one alike.
    store.DeleteAll();
    store.SetInt("a", 1);
    store.SetFloat("b", 0.25f);
    store.SetString("c", "three");
    store.SetInt("a", 2);
    store.DeleteKey("c");
    store.SetString("d", "four");
    EXPECT_EQ(List(store), List({{"a", Int(2)}, {"b", Float(0.25f)}, {"d", String("four")}}));
    EXPECT_TRUE(store.HasKey("d"));
    EXPECT_FALSE(store.Durable());
    EXPECT_EQ(log.errors.size(), 1u);
}

// Root ignores permission bits, so these are places no one can create a file.
TEST_F(PrefsStoreTest, UnwritableLocationIsReportedOnceAndValuesStayInMemory) {
    WriteBytes(folder_.Path() / "plain-file", "not a folder");
    fs::create_directory(folder_.Path() / "folder-named-like-the-store");
    // Each path fails in its own way: the first has a regular file where a folder is needed, the
    // second is itself a folder, and the third lies in /proc, where no file can be created.
    const fs::path locations[] = {
        folder_.Path() / "plain-file" / "prefs.db",
        folder_.Path() / "folder-named-like-the-store",
        "/proc/self/trailbus-prefs.db",
    };
    for (const fs::path& location : locations) {
        SCOPED_TRACE(location.string());
        CapturedLog log;
        auto store = PrefsStore::Open(location, log.log);
        EXPECT_FALSE(store->Durable());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(location.string()), std::string::npos) << log.errors[0];
        CheckRunsFromMemory(*store, log);
    }
}

// Lowers the largest file this process may write, which fails writes past it the way a full disk
// does, root or not. The signal that would kill the process is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Ignored before the limit is lowered, so that no write can raise the signal in between. A
        // write past the limit then fails with EFBIG instead of ending the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &previous_), 0);
        // Starts from the current limits and lowers only the soft one. With the hard limit
        // unchanged, the destructor may raise the soft limit again without privileges.
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() {
        // Undone in reverse order: the signal gets its old handling back only once the limit is
        // gone.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(PrefsStoreTest, DiskFullMidSessionIsReportedOnceAndTheFileKeepsEarlierWrites) {
    constexpr int kWrites = 40;
    auto key = [](int i) { return fmt::format("big/{:02}", i); };
    // 16 KiB of a single letter, which repeats after 26 values: 0 and 26 both give a, 27 gives b.
    auto big = [](int i) { return std::string(16 * 1024, static_cast<char>('a' + i % 26)); };
    auto store = OpenStore();
    store->SetInt("before", 1);
    fs::path wal = File();
    wal += "-wal";
    // The limit applies to each file separately, so it is measured from the larger of the two;
    // otherwise the larger one might already be past it.
    const auto largest = std::max(fs::file_size(File()), fs::file_size(wal));

    bool durableAfter = true;
    std::vector<std::string> readBack;
    {
        // No test macros in here: a failure message written to a file could hit the limit too.
        FileSizeLimit limit(largest + 64 * 1024);
        for (int i = 0; i < kWrites; ++i) store->SetString(key(i), big(i));
        durableAfter = store->Durable();
        for (int i = 0; i < kWrites; ++i) readBack.push_back(store->GetString(key(i)));
    }
    EXPECT_FALSE(durableAfter);
    ASSERT_EQ(log_.errors.size(), 1u);
    EXPECT_NE(log_.errors[0].find(File().string()), std::string::npos) << log_.errors[0];
    // All 40 values must read back, including those the disk refused, so nothing is lost within
    // the session.
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(readBack[i], big(i)) << i;
    // The limit is lifted by now, yet the DeleteAll in here must not reach the file. The reopened
    // store below would be missing its earlier values if it did.
    CheckRunsFromMemory(*store, log_);

    // The file holds what was written before the disk filled, whole, and nothing after.
    store = OpenStore();
    EXPECT_EQ(log_.errors.size(), 1u);
    EXPECT_TRUE(store->Durable());
    EXPECT_EQ(store->GetInt("before"), 1);
    // One entry is "before"; the others are big values that reached the disk.
    const int kept = static_cast<int>(store->Entries().size()) - 1;
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, kWrites);
    // Whatever was kept has to be an unbroken run from the start: with 3 kept, these are big/00 to
    // big/02, with no later value that slipped in after a failed one.
    for (int i = 0; i < kept; ++i) EXPECT_EQ(store->GetString(key(i)), big(i)) << i;
    EXPECT_EQ(QueryFile(File(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

// --- Folders that can be read but not written ---------------------------------------------------

// What a store opened in a child process showed, as text the child can send back.
struct ChildReport {
    bool ran = false;     // false when the child could not give up root, and the test is skipped
    std::string written;  // lines "durable 0", "value <key> = <description>", "error <line>"
};

// Runs `body` in a child process that the file system refuses writes the way it refuses a player:
// as nobody when the tests run as root, whom permission bits do not stop. No test macros in there.
ChildReport RunUnprivileged(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        constexpr uid_t kNobody = 65534;
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. A run without root skips all three calls and keeps its own identity.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(77);
        const std::string report = body();
        const bool sent =
            write(pipeFds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        _exit(sent ? 0 : 1);
    }
    close(pipeFds[1]);
    ChildReport report;
    char buffer[4096];
    // Reads to the end of the pipe before waiting for the child. If the parent waited first, a
    // report larger than the pipe's buffer would leave the child stuck in write and both waiting
    // forever.
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.written.append(buffer, got);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    report.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Only 77 lets the caller skip the test; any other failure of the child is reported as an
    // error here.
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 77)) {
        EXPECT_TRUE(report.ran) << "child status " << status;
    }
    return report;
}

// Opens the store, sets a value, and tells what it showed.
std::string OpenAndReport(const fs::path& file) {
    CapturedLog log;
    auto store = PrefsStore::Open(file, log.log);
    // Set before anything is reported, so the report shows both that the value is held in memory
    // and whether the store can keep it.
    store->SetInt("set.while.read.only", 1);
    std::string report = fmt::format("durable {}\n", store->Durable() ? 1 : 0);
    for (const auto& [key, description] : List(*store))
        report += fmt::format("value {} = {}\n", key, description);
    for (const std::string& error : log.errors) report += "error " + error + "\n";
    return report;
}

TEST(PrefsStoreReadOnlyTest, AStoreInAFolderThatCannotBeWrittenIsLoadedAndSaysChangesCannotBeKept) {
    for (bool stillOpen : {false, true}) {
        SCOPED_TRACE(stillOpen ? "another game has the store open" : "the store was closed");
        TempFolder folder;
        const fs::path data = folder.Path() / "data";
        fs::create_directories(data);
        const fs::path file = data / "prefs.db";
        CapturedLog log;
        auto store = PrefsStore::Open(file, log.log);
        store->SetInt("COINSEARNED", 1200);
        store->SetString("Mode", "parking");
        // A closed store has its data in the main file; one still open may have it in the -wal
        // file, which the child must then read without writing.
        if (!stillOpen) store.reset();
        // Others may pass through the outer folder but not list it, which is enough for the
        // unprivileged child to reach data.
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // The folder can be listed and entered but not written by anyone, so no file can be
        // created next to the store.
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        fs::path wal = file;
        wal += "-wal";
        const std::string bytes = ReadBytes(file) + "|" + ReadBytes(wal);

        ChildReport report = RunUnprivileged([&file] { return OpenAndReport(file); });
        // Restored before any check can leave the test, so that the folder can be cleaned up and
        // the store opened for writing again below.
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_TRUE(ReadBytes(file) + "|" + ReadBytes(wal) == bytes) << "the child wrote to the store";
        // GTEST_SKIP returns from the whole test, so the second pass of the loop is skipped as
        // well.
        if (!report.ran) GTEST_SKIP() << "cannot give up root to try a folder that refuses writes";

        // The message is checked in two pieces because the reason between the parentheses comes
        // from the system and is left open.
        const std::string error = "error prefs: cannot write store '" + file.string() + "' (";
        const std::string kept =
            "); its 2 values are loaded, but changes cannot be kept after the game closes\n";
        const size_t errorAt = report.written.find(error);
        ASSERT_NE(errorAt, std::string::npos) << report.written;
        EXPECT_EQ(report.written.substr(0, errorAt),
                  "durable 0\n"
                  "value COINSEARNED = int 1200\n"
                  "value Mode = string \"parking\"\n"
                  "value set.while.read.only = int 1\n");
        EXPECT_TRUE(report.written.ends_with(kept)) << report.written;
        // One durable line, three values and one error make 5 line ends.
        EXPECT_EQ(std::count(report.written.begin(), report.written.end(), '\n'), 5) << "one error, once";

        store = PrefsStore::Open(file, log.log);
        // The child's value lived only in its memory, so the file still holds just the two values
        // set here.
        EXPECT_FALSE(store->HasKey("set.while.read.only"));
        EXPECT_EQ(store->GetInt("COINSEARNED"), 1200);
        EXPECT_TRUE(log.errors.empty());
    }
}

}  // namespace
}  // namespace engine
