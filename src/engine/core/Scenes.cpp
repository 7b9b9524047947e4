/*
 * Holds the table of registered scenes and decides which one the engine switches to next; no scene
 * is built here. A plain request stores an index into the table, while a background request adds a
 * record whose progress is raised by Advance. TakeSwitch hands out at most one entry per call, and
 * Activated then records it as the active scene and drops old loads. The handles given to callers
 * carry an id and look their record up on each call.
 */
#include "engine/core/Scenes.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace sky {

float SceneLoad::progress() const {
    // An empty handle, or one whose load Activated has already dropped, finds no record and reads
    // 0.
    const auto* p = scenes_ ? scenes_->FindLoad(id_) : nullptr;
    return p ? p->progress : 0.0f;
}
bool SceneLoad::isDone() const {
    const auto* p = scenes_ ? scenes_->FindLoad(id_) : nullptr;
    return p && p->done;
}
bool SceneLoad::allowSceneActivation() const {
    const auto* p = scenes_ ? scenes_->FindLoad(id_) : nullptr;
    return p && p->allow;
}
void SceneLoad::SetAllowSceneActivation(bool allow) {
    if (auto* p = scenes_ ? scenes_->FindLoad(id_) : nullptr) p->allow = allow;
}

// Registering a known name again overwrites its entry in place. Entries are never removed or moved
// to another position, so indexes held in requested_ and loads_ stay valid.
void Scenes::Register(std::string name, int buildIndex, SceneBuilder builder) {
    const int existing = Find(name);
    if (existing >= 0) {
        entries_[static_cast<std::size_t>(existing)] = Entry{std::move(name), buildIndex, std::move(builder)};
        return;
    }
    entries_.push_back(Entry{std::move(name), buildIndex, std::move(builder)});
}

int Scenes::Find(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Build positions are not checked for duplicates; the entry registered first wins.
int Scenes::FindIndex(int buildIndex) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].buildIndex == buildIndex) return static_cast<int>(i);
    }
    return -1;
}

bool Scenes::Has(std::string_view name) const { return Find(name) >= 0; }

int Scenes::BuildIndexOf(std::string_view name) const {
    const int e = Find(name);
    return e < 0 ? -1 : entries_[static_cast<std::size_t>(e)].buildIndex;
}

std::optional<std::string> Scenes::NameAt(int buildIndex) const {
    const int e = FindIndex(buildIndex);
    if (e < 0) return std::nullopt;
    return entries_[static_cast<std::size_t>(e)].name;
}

std::vector<std::string> Scenes::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(e.name);
    return names;
}

bool Scenes::LoadScene(std::string_view name) {
    const int e = Find(name);
    if (e < 0) {
        engine_.log().Error("LoadScene: no scene named '" + std::string(name) + "'");
        CountFailure();
        return false;
    }
    // A later request in the same frame replaces this one, while a failed request leaves an
    // earlier one standing.
    requested_ = e;
    return true;
}

bool Scenes::LoadScene(int buildIndex) {
    const int e = FindIndex(buildIndex);
    if (e < 0) {
        engine_.log().Error("LoadScene: no scene at build position " + std::to_string(buildIndex));
        CountFailure();
        return false;
    }
    requested_ = e;
    return true;
}

SceneLoad Scenes::LoadSceneAsync(std::string_view name) { return StartAsync(Find(name), name); }

SceneLoad Scenes::LoadSceneAsync(int buildIndex) {
    return StartAsync(FindIndex(buildIndex), "build position " + std::to_string(buildIndex));
}

// Both async overloads pass their lookup result straight in, so a negative entry means that
// nothing matched and what only names it in the log.
SceneLoad Scenes::StartAsync(int entry, std::string_view what) {
    if (entry < 0) {
        engine_.log().Error("LoadSceneAsync: no scene '" + std::string(what) + "'");
        CountFailure();
        return {};
    }
    Pending p;
    p.id = nextLoadId_++;
    p.entry = entry;
    p.async = true;
    loads_.push_back(p);
    // The handle gets the id and not a pointer, because loads_ may move its records when it grows
    // or is trimmed.
    return SceneLoad(this, p.id);
}

// The result is good only until loads_ next changes. Null means the load was dropped or never
// existed.
Scenes::Pending* Scenes::FindLoad(unsigned id) {
    for (Pending& p : loads_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const Scenes::Pending* Scenes::FindLoad(unsigned id) const { return const_cast<Scenes*>(this)->FindLoad(id); }

void Scenes::Advance(double realDeltaSeconds) {
    for (Pending& p : loads_) {
        if (p.done) continue;
        // With a load time of 0.5 s, a frame of 0.1 s adds 0.9 * 0.1 / 0.5 = 0.18. A load time of
        // zero or less reaches 0.9 in a single step.
        const double step = loadSeconds_ <= 0.0 ? 0.9 : 0.9 * realDeltaSeconds / loadSeconds_;
        // The cap is cast to float, so a full load holds exactly the 0.9f that TakeSwitch compares
        // with.
        p.progress = static_cast<float>(std::min(0.9, p.progress + step));
    }
}

int Scenes::TakeSwitch() {
    // A background load that reached 0.9 and may activate wins over a plain request
    // made the same frame only if it was started first; keep it simple: loads first.
    for (Pending& p : loads_) {
        if (!p.done && p.allow && p.progress >= 0.9f) {
            p.done = true;
            p.progress = 1.0f;
            // The load that switches also discards a plain request. Other ready loads keep their
            // place for a later call.
            requested_.reset();
            return p.entry;
        }
    }
    if (requested_) {
        const int e = *requested_;
        requested_.reset();
        return e;
    }
    return -1;
}

// The entry must be a valid index, so the -1 that TakeSwitch returns for no switch must not be
// passed on. Loads that are not done survive the switch.
void Scenes::Activated(int entry) {
    const Entry& e = entries_[static_cast<std::size_t>(entry)];
    activeName_ = e.name;
    activeIndex_ = e.buildIndex;
    // A time scale of 0 belongs to the pause of the scene that was left; a scene that
    // started frozen could never run its game-time waits.
    engine_.time().SetTimeScale(1.0f);
    // Finished loads stay readable by their handles until the next switch after this one.
    loads_.erase(
        std::remove_if(loads_.begin(), loads_.end(), [&](const Pending& p) { return p.done && p.entry != entry; }),
        loads_.end());
}

}  // namespace sky
