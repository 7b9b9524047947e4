#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace sky {

// The analytics service, offline: each event is appended with its time as one JSON
// line to analytics.jsonl in the data directory, so a developer can read what the
// game reported. Started once at boot; events sent before the start are kept too.
// The file is capped: at kCapBytes it becomes analytics.jsonl.1 (and so on), and the
// newest kKeptFiles are kept.
class Analytics : public Component {
    SKY_COMPONENT(Analytics)
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kCapBytes = 1 << 20;
    static constexpr int kKeptFiles = 5;
    static void Reflect(ClassBuilder<Analytics>& c);

    // The one service object; empty in a world without it (events are then dropped).
    static inline Ref<Analytics> instance;

    // Creates the persistent service object. An empty dataDir keeps events in the log only.
    static Analytics& Install(Engine& engine, const std::filesystem::path& dataDir);

    std::filesystem::path dataDirectory;
    bool started = false;
    int startCalls = 0;
    int eventCount = 0;
    std::string lastEvent;

    // Only the first call starts the service; later ones are counted and logged.
    void StartService();
    void LogEvent(const std::string& eventName);

    void Awake() override;
    void OnDestroy() override;

private:
    void Append(std::string_view kind, std::string_view name);
};

// Both calls do nothing when the service object does not exist.
void AnalyticsStart(Engine& engine);
void AnalyticsEvent(Engine& engine, const std::string& eventName);

}  // namespace sky
