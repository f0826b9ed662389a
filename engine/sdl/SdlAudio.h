#pragma once
// Sound through SDL2_mixer: each clip is decoded once; every one-shot takes a free channel.
#include "engine/Audio.h"

#include <SDL2/SDL_mixer.h>

#include <unordered_map>

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    // Null when no sound device can be opened.
    static std::shared_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    int Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) override;

private:
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    // Frees the decoded sound of clips that are gone, unless a channel still plays it.
    void DropUnusedChunks();
    struct Decoded {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<uint64_t, Decoded> m_chunks;
    std::unordered_map<int, int> m_voiceChannel; // voice -> channel
    std::unordered_map<int, int> m_channelVoice; // channel -> voice
    int m_next = 1;
};

} // namespace engine
