/*
 * Counts and logs what the game reports and, when a data directory is set, writes each report to a
 * file. Install creates the object, Awake claims the static instance, and StartService and
 * LogEvent both end in Append, which does the file work. The two free functions at the end forward
 * to the instance, so callers need no reference to the service.
 */
#include "kits/analytics/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/FileRotation.h"

namespace sky {

void Analytics::Reflect(ClassBuilder<Analytics>& c) {
    c.Action("StartService", &Analytics::StartService);
    c.Action("LogEvent", &Analytics::LogEvent);
    c.Field("started", &Analytics::started);
    c.Field("startCalls", &Analytics::startCalls);
    c.Field("eventCount", &Analytics::eventCount);
    c.Field("lastEvent", &Analytics::lastEvent);
}

Analytics& Analytics::Install(Engine& engine, const std::filesystem::path& dataDir) {
    GameObject& object = engine.CreateObject("Analytics");
    engine.DontDestroyOnLoad(object);
    auto& service = object.AddComponent<Analytics>();
    // Set only after the component exists, so Awake must not rely on it.
    service.dataDirectory = dataDir;
    return service;
}

void Analytics::Awake() {
    // A second service destroys itself and the first keeps the instance; the check in OnDestroy
    // then stops the duplicate from clearing it.
    if (instance && instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
}

void Analytics::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void Analytics::StartService() {
    // Counted before the check: three calls leave startCalls at 3 but append one "start" line.
    ++startCalls;
    if (started) {
        engine().log().Error("Analytics: started again; ignored");
        return;
    }
    started = true;
    engine().log().Info("Analytics: started");
    Append("start", "");
}

void Analytics::LogEvent(const std::string& eventName) {
    ++eventCount;
    lastEvent = eventName;
    engine().log().Info("Analytics: event " + eventName);
    Append("event", eventName);
}

void Analytics::Append(std::string_view kind, std::string_view name) {
    if (dataDirectory.empty()) return;
    nlohmann::json line;
    line["time"] = engine().clock().Now().ToIso();
    line["seconds"] = engine().time().realtimeSinceStartup();
    line["kind"] = kind;
    if (!name.empty()) line["name"] = name;
    // Rotation comes before the open, so the stream appends to the current file and not to one
    // about to be renamed.
    RotateWhenFull(dataDirectory / kFileName, kCapBytes, kKeptFiles);
    std::ofstream out(dataDirectory / kFileName, std::ios::app);
    if (!out) {
        engine().log().Error("Analytics: cannot write " + (dataDirectory / kFileName).string());
        return;
    }
    out << line.dump() << '\n';
}

void AnalyticsStart(Engine& engine) {
    // The instance is shared by every engine in the process, so a call for another engine is
    // dropped.
    if (Analytics::instance && &Analytics::instance->engine() == &engine) Analytics::instance->StartService();
}

void AnalyticsEvent(Engine& engine, const std::string& eventName) {
    if (Analytics::instance && &Analytics::instance->engine() == &engine) Analytics::instance->LogEvent(eventName);
}

}  // namespace sky
