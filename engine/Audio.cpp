/*
 * Keeps the clips, the current output device and the master volume for the whole program, and lets
 * audio sources start and control voices on that device. A source stores just the voice numbers
 * that Play returned and asks the device whether they still sound. The silent device answers from
 * the real-time clock, so timing works without sound.
 */
#include "engine/Audio.h"

#include "engine/Runtime.h"
#include "engine/Time.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace engine {

namespace {
// Counting starts at 1, and the atomic keeps ids unique even when clips are made on several
// threads.
std::atomic<uint64_t> g_nextClip{1};
std::shared_ptr<AudioDevice>& DevicePtr() {
    static std::shared_ptr<AudioDevice> d = std::make_shared<SilentAudioDevice>();
    return d;
}
std::map<std::string, AudioClipPtr>& Clips() {
    static std::map<std::string, AudioClipPtr> m;
    return m;
}
float g_master = 1;

// Walks the RIFF chunks and divides the data size by the byte rate: 88200 bytes at 44100 per
// second last 2 seconds. Anything without a RIFF header gives 0, as does a data chunk met before
// the format chunk.
double WavLength(const std::vector<uint8_t>& b) {
    if (b.size() < 44 || b[0] != 'R' || b[1] != 'I' || b[2] != 'F' || b[3] != 'F') return 0;
    auto le32 = [&](size_t i) {
        return uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 | uint32_t(b[i + 3]) << 24;
    };
    size_t at = 12;
    uint32_t byteRate = 0;
    while (at + 8 <= b.size()) {
        uint32_t size = le32(at + 4);
        if (b[at] == 'f' && b[at + 1] == 'm' && b[at + 2] == 't' && at + 20 <= b.size())
            byteRate = le32(at + 16);
        if (b[at] == 'd' && b[at + 1] == 'a' && b[at + 2] == 't' && b[at + 3] == 'a')
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        // Chunks are padded to even length: a 5-byte body advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return 0;
}
} // namespace

AudioClip::AudioClip() : m_id(g_nextClip++) {}

AudioClipPtr AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    auto c = std::shared_ptr<AudioClip>(new AudioClip());
    c->m_name = std::move(name);
    c->m_length = WavLength(bytes);
    c->m_bytes = std::move(bytes);
    return c;
}

AudioClipPtr AudioClip::Silent(std::string name, double length) {
    auto c = std::shared_ptr<AudioClip>(new AudioClip());
    c->m_name = std::move(name);
    c->m_length = length;
    return c;
}

int SilentAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return -1;
    played.push_back({clip->name(), volume});
    double now = Time::RealTime();
    m_voices.push_back({m_next, now + clip->length(), loop, false, 0});
    return m_next++;
}

void SilentAudioDevice::Stop(int voice) {
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioDevice::Pause(int voice) {
    for (auto& v : m_voices)
        if (v.id == voice && !v.paused) {
            v.paused = true;
            v.pausedAt = Time::RealTime();
        }
}

void SilentAudioDevice::Resume(int voice) {
    for (auto& v : m_voices)
        if (v.id == voice && v.paused) {
            v.paused = false;
            // The end moves by the time spent paused: a voice due at 13, paused at 11 and resumed
            // at 15, ends at 17.
            v.end += Time::RealTime() - v.pausedAt;
        }
}

bool SilentAudioDevice::IsPlaying(int voice) {
    double now = Time::RealTime();
    // A paused voice counts as playing, so sources do not drop it from their lists before it is
    // resumed.
    for (auto& v : m_voices)
        if (v.id == voice) return v.loop || v.paused || now < v.end;
    return false;
}

AudioDevice& Audio::Device() {
    return *DevicePtr();
}
void Audio::SetDevice(std::shared_ptr<AudioDevice> device) {
    // Null installs a new silent device, so Device() has an object to return.
    DevicePtr() = device ? std::move(device) : std::make_shared<SilentAudioDevice>();
}
SilentAudioDevice* Audio::Silent() {
    return dynamic_cast<SilentAudioDevice*>(DevicePtr().get());
}
void Audio::RegisterClip(AudioClipPtr clip) {
    if (clip) Clips()[clip->name()] = std::move(clip);
}
AudioClipPtr Audio::FindClip(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second;
}
void Audio::ClearClips() {
    Clips().clear();
}
float Audio::masterVolume() {
    return g_master;
}
void Audio::masterVolume(float v) {
    g_master = std::clamp(v, 0.f, 1.f);
}

// Restarts the source: earlier voices, one-shots included, stop even when it is muted or has no
// clip. The volume is fixed here, as a device has no call to change it later.
void AudioSource::Play() {
    Stop();
    if (!clip || mute) return;
    int v = Audio::Device().Play(clip, volume * Audio::masterVolume(), loop);
    if (v >= 0) m_voices.push_back(v);
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c || mute) return;
    // Drops finished voices so that the list does not grow with each one-shot; those still
    // sounding play on beside the new one.
    std::erase_if(m_voices, [](int v) { return !Audio::Device().IsPlaying(v); });
    int v = Audio::Device().Play(c, volume * volumeScale * Audio::masterVolume(), false);
    if (v >= 0) m_voices.push_back(v);
    m_paused = false;
}

void AudioSource::Stop() {
    for (int v : m_voices)
        Audio::Device().Stop(v);
    m_voices.clear();
    m_paused = false;
}

void AudioSource::Pause() {
    for (int v : m_voices)
        Audio::Device().Pause(v);
    m_paused = true;
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    for (int v : m_voices)
        Audio::Device().Resume(v);
    m_paused = false;
}

bool AudioSource::isPlaying() {
    // Paused voices stay in the list, yet the source reports that it is not playing.
    if (m_paused) return false;
    std::erase_if(m_voices, [](int v) { return !Audio::Device().IsPlaying(v); });
    return !m_voices.empty();
}

} // namespace engine
