#pragma once
// Sound: named clips, audio sources on objects that play one-shots with a volume, and the device
// that makes them heard. The default device is silent and only keeps time (headless runs and
// tests); the window backend installs one that plays through SDL2_mixer.
#include "engine/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // WAV or OGG bytes; the length is read from a WAV header (0 when unknown).
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);
    // A clip known only by name and length (tests, placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, double lengthSeconds);

    const std::string& name() const { return m_name; }
    double length() const { return m_length; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    uint64_t Id() const { return m_id; }

private:
    AudioClip();
    std::string m_name;
    double m_length = 0;
    std::vector<uint8_t> m_bytes;
    uint64_t m_id;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// The sound output. Voices are numbered by the device.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int Play(const AudioClipPtr& clip, float volume, bool loop) = 0; // a voice id, -1 when none
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;
};

// Plays nothing; a voice lasts as long as its clip in real time.
class SilentAudioDevice : public AudioDevice {
public:
    int Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) override;

    struct Played {
        std::string clip;
        float volume;
    };
    std::vector<Played> played; // every clip started, in order

private:
    struct Voice {
        int id;
        double end;
        bool loop;
        bool paused;
        double pausedAt;
    };
    std::vector<Voice> m_voices;
    int m_next = 1;
};

class Audio {
public:
    static AudioDevice& Device();
    static void SetDevice(std::shared_ptr<AudioDevice> device); // null: the silent one
    // The silent device, when it is the current one (tests read what was played).
    static SilentAudioDevice* Silent();

    static void RegisterClip(AudioClipPtr clip);
    static AudioClipPtr FindClip(const std::string& name);
    static void ClearClips();
    static float masterVolume();
    static void masterVolume(float v);
};

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;

    void Play();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying();

    void OnDestroy() override { Stop(); }

private:
    std::vector<int> m_voices;
    bool m_paused = false;
};

} // namespace engine
