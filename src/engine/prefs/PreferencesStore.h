#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Log.h"

namespace sky {

enum class PrefKind { Int, Float, String };

// The variant's index order matches PrefKind.
using PrefValue = std::variant<std::int32_t, float, std::string>;

const char* PrefKindName(PrefKind kind);
inline PrefKind KindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

// The game's persistent key-value store. Values live in memory, so reads never
// touch the disk; changes reach the file `prefs.sqlite3` of the data directory
// when Flush() is called, when Tick() finds them at least 5 s old, and on Close().
// A crash loses at most the writes since the last flush, never the file.
//
// Single-threaded: call everything from the engine's main thread. One store owns
// a data directory at a time (an advisory lock held for the store's life).
class PreferencesStore {
public:
    static constexpr double kAutoFlushSeconds = 5.0;
    static constexpr std::string_view kFileName = "prefs.sqlite3";
    static constexpr std::string_view kLockFileName = "prefs.lock";
    // Set refuses larger values (one log line) so a runaway string never reaches
    // the disk; a key longer than kMaxKeyBytes is refused the same way.
    static constexpr std::size_t kMaxStringBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxKeyBytes = 1024;

    struct [[nodiscard]] OpenResult {
        std::unique_ptr<PreferencesStore> store;  // null on failure
        std::string error;                        // why, naming the directory or file
        explicit operator bool() const { return store != nullptr; }
    };

    // Opens (creating when needed) the store of dataDir. A file that is not a
    // valid store (SQLite's check or a row's checksum fails) is copied aside under
    // a new name, and a repaired file holding every row that still reads and
    // checks out is built beside it and renamed into its place; that is logged,
    // not a failure. A kill at any moment of a repair leaves either the damaged
    // file or the whole repair for the next start. A file of a newer format, one
    // the game may not write, or one in a read-only data directory opens
    // read-only: everything reads, nothing saves (SaveFailure() says why from the
    // start). Fails when another store owns the directory or the directory
    // cannot be used at all.
    [[nodiscard]] static OpenResult Open(const std::filesystem::path& dataDir, Log& log);

    // Tests only: called with the name of each step of a repair as it is reached
    // ("salvaged", "copying", "copied", "building", "built", "marked", "cleared",
    // "renamed"), so a test can end the process there. Null in the game.
    using RepairStepHook = void (*)(std::string_view step);
    static void SetRepairStepHookForTests(RepairStepHook hook);

    // A store with no file, for tests: Flush() always succeeds and saves nothing.
    explicit PreferencesStore(Log& log);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // An absent key gives def. A key stored with another kind also gives def and
    // logs one error per key and requested kind, so a wrong reader every frame
    // does not flood the log.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    // Visible to reads at once; a set with another kind replaces the key's kind.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Commits every change since the last flush in one durable transaction before
    // returning. False (and one error line) when the disk refused; the changes
    // stay pending and the next flush tries again.
    bool Flush();

    // Called by the engine every frame with the unscaled real clock. Flushes when
    // something changed and kAutoFlushSeconds passed since the last flush.
    void Tick(double realNowSeconds);

    // Why the last save failed, in words for the player; empty while saving works.
    const std::string& SaveFailure() const { return saveFailure_; }
    // Counts the stretches of failing saves since the store opened: a new value is
    // a new failure to tell the player about.
    int SaveFailureCount() const { return saveFailureCount_; }
    bool IsReadOnly() const { return !readOnlyReason_.empty(); }
    // Runs after every flush that committed changes to the file (not after one that
    // had nothing to write or failed): the browser build copies its file system to
    // the page's persistent storage there.
    void SetOnSaved(std::function<void()> saved) { onSaved_ = std::move(saved); }
    // The copy that SetOnSaved started failed (the browser refused its storage: full or
    // denied): shown to the player as a failed save until a later flush works.
    void ReportCopyFailure(const std::string& cause) { ReportSaveFailure(cause); }

    // Flushes, closes the file and releases the directory. The destructor does
    // the same. Afterwards the store only answers from memory and Flush() fails
    // while anything is pending.
    bool Close();

    // Starts the player over: the whole store as it is now is first copied beside
    // the file as `prefs.sqlite3.reset-DATE-TIME` (copiedTo names it; a store with
    // no file copies nothing), then every key `keep` does not want is deleted and
    // the store is flushed. False, deleting nothing, when the copy cannot be made.
    [[nodiscard]] bool StartOverKeeping(const std::function<bool(std::string_view)>& keep, std::string& copiedTo);

    // For the developer tools and the automation language.
    std::optional<PrefKind> KindOfKey(std::string_view key) const;
    std::optional<PrefValue> Find(std::string_view key) const;
    // Every key and value, sorted by key.
    std::vector<std::pair<std::string, PrefValue>> Entries() const;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using ValueMap = std::unordered_map<std::string, PrefValue, StringHash, std::equal_to<>>;
    struct Disk;

    PreferencesStore(Log& log, std::unique_ptr<Disk> disk, ValueMap values, std::string readOnlyReason);

    const PrefValue* Lookup(std::string_view key, PrefKind wanted) const;
    void Store(std::string_view key, PrefValue value);
    void MarkDirty(std::string_view key);
    void ReportMismatch(std::string_view key, PrefKind stored, PrefKind wanted) const;
    bool FlushToDisk(std::string& cause);
    void ReportSaveFailure(const std::string& cause);

    Log& log_;
    std::unique_ptr<Disk> disk_;
    bool closed_ = false;
    ValueMap values_;
    // Keys changed or deleted since the last successful flush.
    std::unordered_set<std::string, StringHash, std::equal_to<>> dirty_;
    mutable std::set<std::pair<std::string, PrefKind>> mismatchReported_;
    std::optional<double> lastFlushTime_;
    std::optional<double> lastTickTime_;
    bool flushFailing_ = false;
    std::string readOnlyReason_;  // for the player; empty when the file may be written
    std::string saveFailure_;
    int saveFailureCount_ = 0;
    std::function<void()> onSaved_;
};

}  // namespace sky
