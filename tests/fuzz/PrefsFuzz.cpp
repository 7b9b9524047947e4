#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzTargets.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferencesStore.h"

namespace sky::fuzz {

namespace {

namespace fs = std::filesystem;

// One data directory per process, emptied before each input and removed at exit.
class DataDir {
public:
    DataDir() : dir_(fs::temp_directory_path() / ("sky-fuzz-prefs-" + std::to_string(::getpid()))) {}
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& Fresh() const {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_);
        return dir_;
    }

private:
    fs::path dir_;
};

bool AnySetAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) return true;
    }
    return false;
}

// Equal, with a NaN equal to a NaN: the store keeps NaN floats.
bool SameValue(const std::optional<PrefValue>& a, const PrefValue& b) {
    const auto* fa = a ? std::get_if<float>(&*a) : nullptr;
    const auto* fb = std::get_if<float>(&b);
    if (fa && fb && std::isnan(*fa) && std::isnan(*fb)) return true;
    return a == b;
}

std::unique_ptr<PreferencesStore> OpenOrDie(const fs::path& dir, Log& log) {
    PreferencesStore::OpenResult opened = PreferencesStore::Open(dir, log);
    Require(static_cast<bool>(opened), "the store did not open: " + opened.error);
    return std::move(opened.store);
}

}  // namespace

// Whatever the file holds, the store opens (setting a damaged file aside, logged),
// every key reads back, and what the game writes afterwards survives a reopen;
// a store that opened read-only saves nothing and leaves its file as it was.
void PrefsInput(std::string_view bytes) {
    static const DataDir data;
    const fs::path& dir = data.Fresh();
    std::ofstream(dir / PreferencesStore::kFileName, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    Log log;
    log.SetEcho(false, false);
    std::unique_ptr<PreferencesStore> store = OpenOrDie(dir, log);
    Require(!AnySetAside(dir) || log.CountErrors() > 0, "a file was set aside without an error in the log");
    for (const auto& [key, value] : store->Entries()) {
        (void)store->GetInt(key);
        (void)store->GetFloat(key);
        (void)store->GetString(key);
        Require(SameValue(store->Find(key), value), "a key reads back changed");
    }
    // A file kept for a newer version (or one the game may not write) stays as it is.
    if (store->IsReadOnly()) {
        Require(!store->SaveFailure().empty(), "a read-only store gives the player no reason");
        store->SetInt("Coins", 1200);
        Require(!store->Flush(), "a read-only store saved");
        store.reset();
        std::ifstream in(dir / PreferencesStore::kFileName, std::ios::binary);
        const std::string after{std::istreambuf_iterator<char>(in), {}};
        Require(after == bytes, "a read-only store changed its file");
        return;
    }
    store->SetInt("Coins", 1200);
    store->SetFloat("Volume", 0.5f);
    store->SetString("PlayerName", "Ace");
    store->DeleteKey("Mode");
    Require(store->Flush(), "the flush failed");
    Require(store->Close(), "the close failed");
    store.reset();

    store = OpenOrDie(dir, log);
    Require(store->GetInt("Coins") == 1200 && store->GetFloat("Volume") == 0.5f &&
                store->GetString("PlayerName") == "Ace" && !store->HasKey("Mode"),
            "what was written did not survive a reopen");
}

}  // namespace sky::fuzz
