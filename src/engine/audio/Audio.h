#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VelocityTracker.h"
#include "engine/core/Handles.h"

namespace sky {

class Engine;
class AudioListener;

// The sound service: the clip library, the master volume (the listener's volume)
// and the backend that plays the sources. Headless it keeps a NullAudioBackend; the
// desktop puts its device's backend in at start.
class Audio {
public:
    explicit Audio(Engine& engine);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    float masterVolume() const { return masterVolume_; }
    // Clamped to 0..1.
    void SetMasterVolume(float v);

    // Adding a clip with a name already known updates that clip in place.
    void AddClip(AudioClip clip);
    const AudioClip* FindClip(std::string_view name) const;
    std::vector<const AudioClip*> Clips() const;

    AudioBackend& backend() { return *backend_; }
    // Null while another backend is in place.
    NullAudioBackend* nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // The first listener that is live, or null. Listeners register themselves.
    AudioListener* listener() const;
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);

    // The front end calls this once after each Engine::Frame: it hands the frame to
    // the backend with the listener's pose.
    void EndFrame(double realDeltaSeconds);

private:
    Engine& engine_;
    float masterVolume_ = 1.0f;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioListener>> listeners_;
    VelocityTracker listenerMotion_;
};

}  // namespace sky
