/*
 * Exercises a key/value store kept in an SQLite file, through its two namespaces, `Device()` and
 * `App()`. The usual pattern is to write through one store, check what it returns, then open a
 * second store on the same file so that the values must come from disk. Raw SQLite connections
 * stand in for another program: they hold locks, plant foreign tables and triggers, or read what
 * has really been committed. The kill tests fork a child that reports over a pipe before the
 * parent sends SIGKILL. Some queries and triggers name the table `entries` and its columns `key`
 * and `value`, so a change of schema must be made here too.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>

#include "engine/files/LogCapture.h"
#include "engine/files/TempFolder.h"
#include "engine/storage/AppKeys.h"
#include "engine/storage/DeviceKeys.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SyncCountingVfs.h"

namespace {

using engine::AppKeys;
using engine::DeviceKeys;
using engine::KeyValueStore;
using engine::LogType;
using engine::StoreSync;
namespace fs = std::filesystem;
using namespace std::string_literals;

// Reads the whole file as binary so that two states can be compared byte for byte. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string RawBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first column of the first row, read on its own connection as another program would.
std::string QueryText(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // Stays as it is when the open, the prepare or the step fails or finds no row, so a failed
    // query cannot pass for an empty value. An SQL NULL becomes "" instead.
    std::string text = "(no row)";
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite owns this text and frees it with the statement, so it is copied into `text`
        // before the finalize below.
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        text = column ? column : "";
    }
    // Both calls accept null, so this cleanup serves whichever step failed. The statement goes
    // first because `sqlite3_close` refuses to close a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

// Runs SQL on its own connection, as another program would.
void RunSql(const fs::path& file, const char* sql) {
    // The ASSERT macros return from the function on failure, which is why this helper returns void
    // and reports no result to its caller.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder / "store.sqlite3"; }
    // GoogleTest builds a new fixture object for each test, so no test sees a store file left by
    // another.
    test::TempFolder folder;
};

// One value to store. The type held in `value` picks the setter and getter to call, and `name`
// only labels failures.
struct TypedRow {
    const char* name;
    std::string key;
    KeyValueStore::Value value;
};

// The keys are all different, so the rows can sit in one file together until the reopen. The `s`
// suffix matters for "a\0b": it keeps all three characters, where a plain literal turned into a
// string would end at the NUL. The key that looks like SQL only survives if keys are never pasted
// into a statement as text.
const TypedRow TypedRows[] = {
    {"zero int", "zero", std::int32_t{0}},
    {"negative int", "debt", std::int32_t{-7}},
    {"largest int", "max", std::numeric_limits<std::int32_t>::max()},
    {"smallest int", "min", std::numeric_limits<std::int32_t>::min()},
    {"float fraction", "volume", 0.1f},
    {"float whole", "scale", 3.0f},
    {"largest float", "huge", std::numeric_limits<float>::max()},
    {"smallest float", "tiny", std::numeric_limits<float>::denorm_min()},
    {"empty string", "blank", ""s},
    {"unicode string", "name", "Zo\xC3\xAB \xF0\x9F\x98\x80\nline two"s},
    {"string with NUL", "binaryish", "a\0b"s},
    {"4 KB string", "blob", std::string(4096, 'j')},
    {"key that looks like SQL", "x'); DROP TABLE entries; --", "still a value"s},
    {"empty key", "", std::int32_t{42}},
};

// The variant holds one type at a time, so at most one of the three branches runs. A type added to
// `Value` without a branch here would be skipped without a failure, and the same goes for the
// three helpers below.
void SetDevice(DeviceKeys keys, const TypedRow& row) {
    if (auto* i = std::get_if<std::int32_t>(&row.value)) {
        EXPECT_TRUE(keys.SetInt(row.key, *i)) << row.name;
    }
    if (auto* f = std::get_if<float>(&row.value)) {
        EXPECT_TRUE(keys.SetFloat(row.key, *f)) << row.name;
    }
    if (auto* s = std::get_if<std::string>(&row.value)) {
        EXPECT_TRUE(keys.SetString(row.key, *s)) << row.name;
    }
}

void ExpectDevice(DeviceKeys keys, const TypedRow& row) {
    EXPECT_TRUE(keys.HasKey(row.key)) << row.name;
    if (auto* i = std::get_if<std::int32_t>(&row.value)) {
        // The fallbacks 99, 99.0f and "default" appear nowhere in `TypedRows`, so a lost or
        // wrongly typed entry cannot match by luck. With a fallback of 0, the "zero int" row would
        // pass even if nothing had been stored.
        EXPECT_EQ(keys.GetInt(row.key, 99), *i) << row.name;
    }
    if (auto* f = std::get_if<float>(&row.value)) {
        // The comparison is exact on purpose: 0.1f and the smallest denormal must come back
        // without rounding or being flushed to zero.
        EXPECT_EQ(keys.GetFloat(row.key, 99.0f), *f) << row.name;
    }
    if (auto* s = std::get_if<std::string>(&row.value)) {
        EXPECT_EQ(keys.GetString(row.key, "default"), *s) << row.name;
    }
}

// Repeats `SetDevice` because `AppKeys` is a type of its own with its own setters.
void SetApp(AppKeys keys, const TypedRow& row) {
    if (auto* i = std::get_if<std::int32_t>(&row.value)) {
        EXPECT_TRUE(keys.SetInt(row.key, *i)) << row.name;
    }
    if (auto* f = std::get_if<float>(&row.value)) {
        EXPECT_TRUE(keys.SetFloat(row.key, *f)) << row.name;
    }
    if (auto* s = std::get_if<std::string>(&row.value)) {
        EXPECT_TRUE(keys.SetString(row.key, *s)) << row.name;
    }
}

void ExpectApp(AppKeys keys, const TypedRow& row) {
    EXPECT_TRUE(keys.HasKey(row.key)) << row.name;
    if (auto* i = std::get_if<std::int32_t>(&row.value)) {
        // The app getters return an optional, and an empty one never equals a value, so no
        // fallback is needed to notice a missing key.
        EXPECT_EQ(keys.GetInt(row.key), *i) << row.name;
    }
    if (auto* f = std::get_if<float>(&row.value)) {
        EXPECT_EQ(keys.GetFloat(row.key), *f) << row.name;
    }
    if (auto* s = std::get_if<std::string>(&row.value)) {
        EXPECT_EQ(keys.GetString(row.key), *s) << row.name;
    }
}

TEST_F(KeyValueStoreTest, EachTypeRoundTripsInBothNamespacesAndAcrossAReopen) {
    {
        // This scope ends the first store before the file is opened again, so the second round of
        // checks cannot lean on its memory.
        KeyValueStore store(File());
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& row : TypedRows) {
            SetDevice(store.Device(), row);
            SetApp(store.App(), row);
            ExpectDevice(store.Device(), row);
            ExpectApp(store.App(), row);
        }
    }
    KeyValueStore reopened(File());
    for (const auto& row : TypedRows) {
        ExpectDevice(reopened.Device(), row);
        ExpectApp(reopened.App(), row);
    }
}

// Pins the difference between the two interfaces: device reads fall back to 0, 0.0f or "" unless
// the caller passes a default, while app reads tell a missing key apart with `nullopt`.
TEST_F(KeyValueStoreTest, MissingKeysGiveTheDefaultOnTheDeviceAndNoneInTheApp) {
    KeyValueStore store(File());
    DeviceKeys device = store.Device();
    EXPECT_FALSE(device.HasKey("missing"));
    EXPECT_EQ(device.GetInt("missing"), 0);
    EXPECT_EQ(device.GetFloat("missing"), 0.0f);
    EXPECT_EQ(device.GetString("missing"), "");
    EXPECT_EQ(device.GetInt("missing", 5), 5);
    EXPECT_EQ(device.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(device.GetString("missing", "fallback"), "fallback");

    AppKeys app = store.App();
    EXPECT_FALSE(app.HasKey("missing"));
    EXPECT_EQ(app.GetInt("missing"), std::nullopt);
    EXPECT_EQ(app.GetFloat("missing"), std::nullopt);
    EXPECT_EQ(app.GetString("missing"), std::nullopt);
}

TEST_F(KeyValueStoreTest, AReadOfAnotherTypeGivesTheDefaultOrNone) {
    {
        KeyValueStore store(File());
        store.Device().SetInt("count", 5);
        // Whole numbers are chosen for the floats because 2.0f could slip through as the integer 2
        // if the type were guessed from the value and not stored with it.
        store.Device().SetFloat("ratio", 2.0f);
        store.Device().SetString("digits", "12");
        store.App().SetString("digits", "12");
        store.App().SetInt("count", 5);
        store.App().SetFloat("ratio", 1.0f);
    }
    KeyValueStore store(File());  // the types come back from the file, not only from memory
    DeviceKeys device = store.Device();
    EXPECT_EQ(device.GetString("count", "none"), "none");
    EXPECT_EQ(device.GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(device.GetInt("ratio", -1), -1);
    EXPECT_EQ(device.GetInt("digits", -1), -1) << "no conversion from text";
    // A read of the wrong type does not remove the entry or make it count as missing.
    EXPECT_TRUE(device.HasKey("digits"));

    AppKeys app = store.App();
    EXPECT_EQ(app.GetInt("digits"), std::nullopt);
    EXPECT_EQ(app.GetString("count"), std::nullopt);
    EXPECT_EQ(app.GetInt("ratio"), std::nullopt) << "a whole float is still a float";
    EXPECT_EQ(app.GetFloat("count"), std::nullopt);
}

TEST_F(KeyValueStoreTest, TheNamespacesNeverShareKeys) {
    {
        KeyValueStore store(File());
        // The same key is given 1 on the device and 2 in the app, so a mix-up shows as a wrong
        // number, and the device delete below must leave the 2 in place.
        store.Device().SetInt("shared", 1);
        store.App().SetInt("shared", 2);
        store.App().SetString("app only", "a");
        EXPECT_EQ(store.Device().GetInt("shared"), 1);
        EXPECT_EQ(store.App().GetInt("shared"), 2);
        EXPECT_FALSE(store.Device().HasKey("app only"));
        EXPECT_TRUE(store.Device().DeleteKey("shared"));
        EXPECT_EQ(store.App().GetInt("shared"), 2);
    }
    KeyValueStore store(File());
    EXPECT_FALSE(store.Device().HasKey("shared"));
    EXPECT_EQ(store.App().GetInt("shared"), 2);
}

TEST_F(KeyValueStoreTest, DeletesAreCommittedAndDeleteAllEmptiesOneNamespace) {
    {
        KeyValueStore store(File());
        for (const char* key : {"a", "b", "c"}) {
            store.Device().SetInt(key, 1);
            store.App().SetInt(key, 1);
        }
        // Overwrites an integer with a string, so the stored type has to change together with the
        // value.
        store.Device().SetString("b", "retyped");
        EXPECT_TRUE(store.Device().DeleteKey("a"));
        EXPECT_TRUE(store.Device().DeleteKey("never there")) << "a missing key is fine";
        EXPECT_TRUE(store.App().DeleteAll());
        EXPECT_FALSE(store.App().HasKey("b"));
    }
    KeyValueStore store(File());
    EXPECT_FALSE(store.Device().HasKey("a"));
    EXPECT_EQ(store.Device().GetString("b"), "retyped");
    EXPECT_EQ(store.Device().GetInt("c"), 1);
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(store.App().HasKey(key)) << key;

    EXPECT_TRUE(store.Device().DeleteAll());
    // Opened while `store` is still alive, so the deletes must have reached the file when
    // `DeleteAll` returned and not when the store is closed.
    KeyValueStore emptied(File());
    EXPECT_FALSE(emptied.Device().HasKey("c"));
}

// The child writes until it is killed and reports each write after the call returned; every
// reported write must be in the file the parent reopens.
TEST_F(KeyValueStoreTest, CommittedWritesSurviveTheProcessBeingKilled) {
    // SIGKILL ends the process but not the operating system, so writes already handed to the
    // system survive even without a sync. That is why both settings must pass; a power cut is not
    // what is tested here.
    for (StoreSync sync : {StoreSync::Normal, StoreSync::Full}) {
        SCOPED_TRACE(sync == StoreSync::Normal ? "normal sync" : "full sync");
        test::TempFolder runFolder;
        fs::path file = runFolder / "store.sqlite3";
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child keeps only the write end. It never leaves the loop below by itself unless
            // a save or a report fails.
            close(report[0]);
            engine::Log::SetQuiet(true);
            KeyValueStore store(file, {.sync = sync});
            for (std::int32_t i = 0;; ++i) {
                // Even numbers go to the device and odd ones to the app: 4 becomes device "n4" =
                // 4, and 5 becomes app "s5" = "5". The check after the reopen uses the same rule.
                bool saved = i % 2 == 0 ? store.Device().SetInt("n" + std::to_string(i), i)
                                        : store.App().SetString("s" + std::to_string(i), std::to_string(i));
                // `_exit` skips the destructors and exit handlers copied from the parent, so the
                // child cannot act as a second test run. The codes 2 and 3 tell a failed save from
                // a failed report.
                if (!saved) _exit(2);
                if (write(report[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        }
        // The parent must drop its copy of the write end, or the reads below would never see the
        // end of the pipe once the child is dead.
        close(report[1]);
        std::int32_t last = -1, got = 0;
        while (last < 300 && read(report[0], &got, sizeof got) == sizeof got) last = got;
        // The child may have sent more reports before it died, so the loop after the kill drains
        // the pipe up to its end. A write that was saved but not yet reported is not checked,
        // since `last` counts reported ones only.
        kill(child, SIGKILL);
        while (read(report[0], &got, sizeof got) == sizeof got) last = got;
        close(report[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Being ended by SIGKILL proves that the child was still writing, and had not given up
        // through one of its `_exit` calls.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped on its own: " << status;
        ASSERT_GE(last, 300);

        KeyValueStore reopened(file);
        for (std::int32_t i = 0; i <= last; ++i) {
            if (i % 2 == 0) {
                ASSERT_EQ(reopened.Device().GetInt("n" + std::to_string(i), -1), i);
            } else {
                ASSERT_EQ(reopened.App().GetString("s" + std::to_string(i)), std::to_string(i));
            }
        }
    }
}

// Each row spoils the file in its own way. The store must then move it aside unchanged, log that
// once, and go on with a new file that persists.
TEST_F(KeyValueStoreTest, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Row {
        const char* name;
        void (*spoil)(const fs::path& file);
        // Set when `spoil` also leaves a "-wal" file that has nothing to do with the new database.
        bool staleLog = false;
    };
    const Row rows[] = {
        {"text file with a stale log beside it",
         [](const fs::path& file) {
             std::ofstream(file) << "these are not the bytes of a database\n";
             std::ofstream(file.string() + "-wal") << "nor of its log\n";
         },
         true},
        {"header overwritten",
         [](const fs::path& file) {
             { KeyValueStore(file).Device().SetInt("lost", 1); }
             // Opening for both reading and writing keeps the rest of the file, so only the first
             // 100 bytes, the length of the SQLite header, are replaced. The store above is a
             // temporary that is gone by then and cannot write over the damage.
             std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << std::string(100, '\x5A');
         }},
        {"table page scrambled",
         [](const fs::path& file) {
             {
                 KeyValueStore store(file);
                 // 200 values of 100 bytes make at least 20,000 bytes, so the file reaches well
                 // past the 4096 bytes that are scrambled below.
                 for (int i = 0; i < 200; ++i)
                     store.Device().SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             // The first 4096 bytes stay intact, header included, so a look at the header alone
             // would not notice the damage.
             out.seekp(4096);
             out << std::string(4096, '\xA5');
         }},
        {"another program's database",
         [](const fs::path& file) {
             // This is a sound database whose `entries` table has other columns, so it must be
             // turned down for its schema and not for broken bytes.
             RunSql(file, "CREATE TABLE entries (other TEXT); INSERT INTO entries VALUES ('x')");
         }},
    };
    // The whole file name has to match, so a side file with a further suffix such as "-wal" is not
    // mistaken for the moved database.
    const std::regex asideName(R"(store\.sqlite3\.corrupt-\d{8}-\d{6})");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempFolder runFolder;
        fs::path file = runFolder / "store.sqlite3";
        row.spoil(file);
        // Taken before the store opens the file, as the reference for the check that the moved
        // copy was not altered.
        std::string spoiled = RawBytes(file);
        test::LogCapture log;
        {
            KeyValueStore store(file);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.Device().HasKey("lost"));
            EXPECT_TRUE(store.Device().SetInt("fresh", 7));
        }
        EXPECT_EQ(log.Count(LogType::Error, "moved it to"), 1);
        fs::path aside;
        for (const auto& entry : fs::directory_iterator(runFolder.Path())) {
            if (std::regex_match(entry.path().filename().string(), asideName)) aside = entry.path();
        }
        ASSERT_FALSE(aside.empty()) << "no file moved aside";
        // Compared inside EXPECT_TRUE, which keeps the raw bytes of both files out of the failure
        // message.
        EXPECT_TRUE(RawBytes(aside) == spoiled) << "the moved file is not the original, untouched";
        if (row.staleLog) {
            // A log that no longer exists reads as an empty string and passes as well; only the
            // old text is forbidden.
            EXPECT_NE(RawBytes(file.string() + "-wal"), "nor of its log\n")
                << "the old log must not stay by the new file";
        }

        KeyValueStore reopened(file);
        EXPECT_EQ(reopened.Device().GetInt("fresh"), 7);
    }
}

TEST_F(KeyValueStoreTest, ALockedDatabaseIsNotMovedAsideAndTheRunGoesOnInMemory) {
    // The rollback journal matters: in that mode an exclusive transaction shuts out readers too,
    // whereas in WAL mode other connections could still read.
    RunSql(File(), "PRAGMA journal_mode=DELETE; CREATE TABLE keep (x); INSERT INTO keep VALUES (1)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string before = RawBytes(File());
    {
        test::LogCapture log;
        KeyValueStore store(File());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogType::Error, "this run only"), 1);
        // False says that the value did not reach the disk, yet the next line still reads 3 from
        // memory. A transaction differs: its `Commit` returns true in this state.
        EXPECT_FALSE(store.Device().SetInt("coins", 3));
        EXPECT_EQ(store.Device().GetInt("coins"), 3);
        KeyValueStore::Transaction transaction(store);
        EXPECT_FALSE(store.App().SetInt("gift", 1));
        EXPECT_TRUE(transaction.Commit()) << "memory keeps the transaction for the run";
        EXPECT_EQ(store.App().GetInt("gift"), 1);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(RawBytes(File()) == before) << "the locked file was changed";
    // A lock is a passing state of a healthy file, so no entry in the folder may carry the
    // "corrupt" name.
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
}

TEST_F(KeyValueStoreTest, AFailedWriteReturnsFalseLogsAndStaysReadableForTheRun) {
    KeyValueStore store(File());
    ASSERT_TRUE(store.Device().SetInt("coins", 10));
    ASSERT_TRUE(store.App().SetString("gone", "soon"));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes only the write lock, so the open store can still read while each of its writes is
    // refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        test::LogCapture log;
        EXPECT_FALSE(store.Device().SetInt("coins", 20));
        EXPECT_FALSE(store.App().DeleteKey("gone"));
        // Memory follows the refused calls: the store answers 20 and no longer has "gone",
        // although the disk still holds 10 and the old string.
        EXPECT_EQ(store.Device().GetInt("coins"), 20);
        EXPECT_FALSE(store.App().HasKey("gone"));
        EXPECT_EQ(log.Count(LogType::Error, "\"coins\" was not saved"), 1);
        EXPECT_EQ(log.Count(LogType::Error, "\"gone\" was not saved"), 1);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Device().SetInt("coins", 30)) << "writes work again once the lock is gone";
    KeyValueStore reopened(File());
    EXPECT_EQ(reopened.Device().GetInt("coins"), 30);
}

TEST_F(KeyValueStoreTest, ACommittedTransactionLandsWholeAndSurvivesAReopen) {
    {
        KeyValueStore store(File());
        // Written outside the transaction, so the reopened store shows "old" if the transaction is
        // lost and "new" if it landed.
        store.Device().SetString("user", "old");
        KeyValueStore::Transaction transaction(store);
        store.Device().SetString("user", "new");
        store.App().SetInt("gift|0", 1);
        EXPECT_TRUE(transaction.Commit());
    }
    KeyValueStore reopened(File());
    EXPECT_EQ(reopened.Device().GetString("user"), "new");
    EXPECT_EQ(reopened.App().GetInt("gift|0"), 1);
}

TEST_F(KeyValueStoreTest, AnUncommittedTransactionIsUndoneOnDiskAndInMemory) {
    KeyValueStore store(File());
    store.Device().SetString("user", "old");
    store.App().SetInt("kept", 7);
    try {
        // The throw below unwinds this object without a `Commit`, and its destruction is what
        // undoes the writes.
        KeyValueStore::Transaction transaction(store);
        store.Device().SetString("user", "first");
        store.Device().SetString("user", "second");  // the first value before the transaction comes back
        store.App().SetInt("fresh", 1);
        // The undo must bring back removed entries as well as drop new ones and restore changed
        // ones.
        store.App().DeleteKey("kept");
        throw std::runtime_error("a grant failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.Device().GetString("user"), "old");
    EXPECT_FALSE(store.App().HasKey("fresh"));
    EXPECT_EQ(store.App().GetInt("kept"), 7);

    // Writes after the rollback are ordinary ones again.
    store.Device().SetString("after", "yes");
    KeyValueStore reopened(File());
    EXPECT_EQ(reopened.Device().GetString("user"), "old");
    EXPECT_FALSE(reopened.App().HasKey("fresh"));
    EXPECT_EQ(reopened.App().GetInt("kept"), 7);
    EXPECT_EQ(reopened.Device().GetString("after"), "yes");
}

// Before each run: device "user" = "old" and app "kept" = 7. The outer transaction sets "user";
// an inner one empties the app namespace and sets "gift"; a later inner one sets "after".
void ExpectTheTransaction(KeyValueStore& store, bool landed) {
    if (landed) {
        EXPECT_EQ(store.Device().GetString("user"), "outer");
        EXPECT_EQ(store.App().GetInt("gift"), 1);
        EXPECT_FALSE(store.App().HasKey("kept"));
        EXPECT_EQ(store.Device().GetString("after"), "yes");
    } else {
        EXPECT_EQ(store.Device().GetString("user"), "old");
        EXPECT_FALSE(store.App().HasKey("gift"));
        EXPECT_EQ(store.App().GetInt("kept"), 7);
        EXPECT_FALSE(store.Device().HasKey("after"));
    }
}

TEST_F(KeyValueStoreTest, ANestedTransactionJoinsTheOutermostWhichAloneWrites) {
    struct Row {
        const char* name;
        bool innerThrows;
        bool outerCommits;
        // The outcome expected both in memory and after a reopen. It is true only when the outer
        // commits and no inner transaction was abandoned.
        bool landed;
    };
    const Row rows[] = {
        {"inner and outer committed", false, true, true},
        {"inner committed, outer abandoned", false, false, false},
        {"a throw through the inner, outer committed", true, true, false},
        {"a throw through the inner, outer abandoned", true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempFolder runFolder;
        fs::path file = runFolder / "store.sqlite3";
        {
            KeyValueStore store(file);
            store.Device().SetString("user", "old");
            store.App().SetInt("kept", 7);
            test::LogCapture log;
            {
                KeyValueStore::Transaction outer(store);
                EXPECT_TRUE(store.Device().SetString("user", "outer"));
                try {
                    KeyValueStore::Transaction inner(store);
                    EXPECT_TRUE(store.App().DeleteAll());
                    EXPECT_TRUE(store.App().SetInt("gift", 1));
                    // Leaves `inner` uncommitted, which dooms the outermost transaction even
                    // though the exception is caught right here.
                    if (row.innerThrows) throw std::runtime_error("a reward failed half-way");
                    EXPECT_TRUE(inner.Commit());
                } catch (const std::runtime_error&) {
                }
                EXPECT_EQ(store.App().GetInt("gift"), 1) << "readable at once, until the outermost ends";
                {
                    KeyValueStore::Transaction later(store);
                    store.Device().SetString("after", "yes");
                    // After the throw the outermost can no longer land, so this inner commit
                    // returns false although its own write went well.
                    EXPECT_EQ(later.Commit(), !row.innerThrows)
                        << "an inner commit tells the outermost's fate";
                }
                // A separate connection sees committed data only, so it shows that everything so
                // far is held back until the outermost commit.
                EXPECT_EQ(QueryText(file, "SELECT count(*) FROM entries WHERE key IN ('gift', 'after')"), "0")
                    << "an inner commit wrote to the disk";
                EXPECT_EQ(QueryText(file, "SELECT value FROM entries WHERE key = 'user'"), "old");
                if (row.outerCommits) {
                    // In the third row the outer asks to commit but gets false, because an inner
                    // one was abandoned before.
                    EXPECT_EQ(outer.Commit(), row.landed);
                }
            }
            // Only that third row logs the error. When the outer is given up as well, nobody asked
            // for a commit and nothing is reported.
            EXPECT_EQ(log.Count(LogType::Error, "abandoned"), row.innerThrows && row.outerCommits ? 1 : 0);
            SCOPED_TRACE("in memory");
            ExpectTheTransaction(store, row.landed);
        }
        SCOPED_TRACE("after a reopen");
        KeyValueStore reopened(file);
        ExpectTheTransaction(reopened, row.landed);
    }
}

TEST_F(KeyValueStoreTest, ACommitTheDiskRefusesIsUndoneWholeAndLogged) {
    struct Row {
        const char* name;
        // The lock stays held until the ROLLBACK near the end of the loop. The trigger is
        // committed at once and stays in the file, so that ROLLBACK has nothing to end in the
        // second row.
        const char* otherSql;  // run on another connection, left open through the commit
        const char* logged;
    };
    const Row rows[] = {
        {"another program holds the write lock", "BEGIN IMMEDIATE", "\"BEGIN IMMEDIATE\" failed"},
        {"the last write is refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'receipt'"
         " BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "\"receipt\" was not saved"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempFolder runFolder;
        fs::path file = runFolder / "store.sqlite3";
        KeyValueStore store(file);
        ASSERT_TRUE(store.Device().SetInt("coins", 10));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, row.otherSql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);
        {
            test::LogCapture log;
            KeyValueStore::Transaction transaction(store, StoreSync::Full);
            store.Device().SetInt("coins", 20);
            store.App().SetString("receipt", "r1");
            EXPECT_FALSE(transaction.Commit());
            EXPECT_EQ(log.Count(LogType::Error, row.logged), 1);
            EXPECT_EQ(log.Count(LogType::Error, "its writes are undone"), 1);
            // Checked while `transaction` is still alive, so the failed `Commit` itself must put
            // memory back to 10 and not leave that to the destructor.
            EXPECT_EQ(store.Device().GetInt("coins"), 10);
            EXPECT_FALSE(store.App().HasKey("receipt"));
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(QueryText(file, "SELECT value FROM entries WHERE key = 'coins'"), "10");
        // Passes in the second row too, although the trigger is still there, because the key is
        // "coins".
        EXPECT_TRUE(store.Device().SetInt("coins", 30)) << "writes work again";
    }
}

// A normal commit in WAL mode syncs nothing; a fully synced one syncs the log before it returns.
TEST_F(KeyValueStoreTest, AFullySyncedTransactionSyncsItsCommitAndThenTheStoreSettingHolds) {
    struct Row {
        const char* name;
        StoreSync store;
        StoreSync outer;
        // Empty means that the row opens no inner transaction, and then no "receipt" is written
        // either.
        std::optional<StoreSync> inner;
        // True as soon as the store, the outer or the inner asks for a full sync: the strictest of
        // them decides for the whole commit.
        bool synced;
    };
    const Row rows[] = {
        {"normal transaction", StoreSync::Normal, StoreSync::Normal, std::nullopt, false},
        {"normal inner in a normal one", StoreSync::Normal, StoreSync::Normal, StoreSync::Normal, false},
        {"full transaction", StoreSync::Normal, StoreSync::Full, std::nullopt, true},
        {"full inner in a normal one", StoreSync::Normal, StoreSync::Normal, StoreSync::Full, true},
        {"normal transaction in a full store", StoreSync::Full, StoreSync::Normal, std::nullopt, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempFolder runFolder;
        fs::path file = runFolder / "store.sqlite3";
        test::SyncCountingVfs vfs;  // outlives every connection opened through it
        {
            KeyValueStore store(file, {.sync = row.store});
            ASSERT_TRUE(store.Device().SetInt("warm", 1));  // the log exists and its header is synced
            // The counts are compared with this starting point as "more" or "not more", so the
            // test does not depend on how many syncs one commit takes.
            int before = vfs.Syncs();
            {
                KeyValueStore::Transaction outer(store, row.outer);
                store.App().SetInt("coins", 100);
                if (row.inner) {
                    KeyValueStore::Transaction inner(store, *row.inner);
                    store.App().SetString("receipt", "r1");
                    EXPECT_TRUE(inner.Commit());
                }
                EXPECT_EQ(vfs.Syncs(), before) << "synced before the outermost commit";
                EXPECT_TRUE(outer.Commit());
            }
            EXPECT_EQ(vfs.Syncs() > before, row.synced) << "the commit";
            int afterCommit = vfs.Syncs();
            EXPECT_TRUE(store.Device().SetInt("later", 2));
            // The full sync of a transaction must not stick: in a normal store this later write
            // adds no sync, while in a full store it does.
            EXPECT_EQ(vfs.Syncs() > afterCommit, row.store == StoreSync::Full)
                << "a later write does not sync as the store is set";
        }
        KeyValueStore reopened(file);
        EXPECT_EQ(reopened.App().GetInt("coins"), 100);
        EXPECT_EQ(reopened.App().HasKey("receipt"), row.inner.has_value());
        EXPECT_EQ(reopened.Device().GetInt("later"), 2);
    }
}

// The child opens an outer and an inner transaction, writes in both, commits the inner (and in
// the second row the outer), tells the parent and waits to be killed.
TEST_F(KeyValueStoreTest, AKillBeforeTheOutermostCommitLeavesNoneOfItsWrites) {
    for (bool outerCommitted : {false, true}) {
        SCOPED_TRACE(outerCommitted ? "killed after the outer commit" : "killed after the inner commit");
        test::TempFolder runFolder;
        fs::path file = runFolder / "store.sqlite3";
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            engine::Log::SetQuiet(true);
            KeyValueStore store(file);
            // The kill gives this object no chance to run its destructor, so the file must be
            // right without any cleanup by the child.
            KeyValueStore::Transaction outer(store);
            bool ok = store.Device().SetInt("outer", 1);
            {
                KeyValueStore::Transaction inner(store);
                // `ok` stands last so that the write and the commit still run after an earlier
                // failure, and the parent then gets 'n' as the answer.
                ok = store.App().SetString("inner", "granted") && inner.Commit() && ok;
            }
            if (outerCommitted) ok = outer.Commit() && ok;
            char answer = ok ? 'y' : 'n';
            if (write(ready[1], &answer, 1) != 1) _exit(3);
            // Keeps the store and the outer transaction open until the kill. The loop is there
            // because `pause` returns after a handled signal.
            for (;;) pause();
        }
        close(ready[1]);
        char answer = 0;
        // Blocks until the child reports. Should the child end early, the closed pipe makes this
        // return 0, which the check on `got` below catches.
        ssize_t got = read(ready[0], &answer, 1);
        kill(child, SIGKILL);
        close(ready[0]);
        int status = 0;
        // The child is killed and reaped before the assertions, so a failing one does not leave it
        // running.
        waitpid(child, &status, 0);
        ASSERT_EQ(got, 1) << "the child ended before it was ready: " << status;
        ASSERT_EQ(answer, 'y') << "a write or commit in the child failed";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        KeyValueStore reopened(file);
        // The first pass must find neither key, though the inner had committed; the second must
        // find both.
        EXPECT_EQ(reopened.Device().HasKey("outer"), outerCommitted);
        EXPECT_EQ(reopened.App().GetString("inner"),
                  outerCommitted ? std::optional<std::string>("granted") : std::nullopt);
    }
}

// A delete the disk refused leaves the key on the disk only; emptying the namespace inside a
// transaction must still remove it.
TEST_F(KeyValueStoreTest, DeleteAllInATransactionAlsoEmptiesWhatOnlyTheDiskHolds) {
    KeyValueStore store(File());
    ASSERT_TRUE(store.App().SetInt("stale", 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        test::LogCapture log;
        // After this the key is gone from memory but still in the file, so the two disagree when
        // the transaction starts.
        ASSERT_FALSE(store.App().DeleteKey("stale"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    KeyValueStore::Transaction transaction(store);
    EXPECT_TRUE(store.App().DeleteAll());
    // Set after the `DeleteAll`, so it must outlive it: the commit has to keep the order in which
    // the calls were made.
    EXPECT_TRUE(store.App().SetInt("fresh", 2));
    EXPECT_TRUE(transaction.Commit());
    KeyValueStore reopened(File());
    EXPECT_FALSE(reopened.App().HasKey("stale"));
    EXPECT_EQ(reopened.App().GetInt("fresh"), 2);
}

TEST_F(KeyValueStoreTest, EachTransactionCommitsOnce) {
    KeyValueStore store(File());
    KeyValueStore::Transaction outer(store);
    {
        KeyValueStore::Transaction inner(store);
        EXPECT_TRUE(inner.Commit());
        // A second `Commit` on the same object is a programming error and throws, for an inner
        // transaction as for the outermost.
        EXPECT_THROW(inner.Commit(), std::logic_error);
    }
    // The refused second commit of the inner one does not spoil the outer, which still succeeds.
    EXPECT_TRUE(outer.Commit());
    EXPECT_THROW(outer.Commit(), std::logic_error);
}

}  // namespace
