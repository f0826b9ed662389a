/*
 * Plays clips through SDL2_mixer and hands out voice numbers that stay distinct while mixer
 * channels are reused. Play fetches the decoded chunk from a cache keyed by clip id, starts it on
 * a free channel and records the pair in two maps that mirror each other. The other calls look the
 * voice up there and ignore one they no longer know.
 */
#include "engine/sdl/SdlAudio.h"

#include "engine/Log.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace engine {

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("sdl", std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("sdl", std::string("no sound: ") + Mix_GetError());
        // Balances the successful init above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::~SdlAudioDevice() {
    // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [id, decoded] : m_chunks)
        if (decoded.chunk) Mix_FreeChunk(decoded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    auto it = m_chunks.find(clip->Id());
    if (it != m_chunks.end()) return it->second.chunk;
    DropUnusedChunks();
    Mix_Chunk* chunk = nullptr;
    if (!clip->Bytes().empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip->Bytes().data(), static_cast<int>(clip->Bytes().size()));
        chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) Log::Error("sdl", "cannot decode sound " + clip->name() + ": " + Mix_GetError());
    }
    // A null chunk is stored too, so an empty or undecodable clip is not tried and logged again on
    // every Play.
    m_chunks[clip->Id()] = {clip, chunk};
    return chunk;
}

void SdlAudioDevice::DropUnusedChunks() {
    // An argument of -1 only asks for the channel count.
    const int channels = Mix_AllocateChannels(-1);
    std::erase_if(m_chunks, [&](const auto& entry) {
        const Decoded& d = entry.second;
        if (!d.clip.expired()) return false;
        if (d.chunk) {
            // Mix_FreeChunk would cut off a channel still playing the chunk, so such an entry
            // waits for a later pass.
            for (int ch = 0; ch < channels; ++ch)
                if (Mix_Playing(ch) && Mix_GetChunk(ch) == d.chunk) return false;
            Mix_FreeChunk(d.chunk);
        }
        return true;
    });
}

int SdlAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    // Volume is clamped to 0..1 and scaled to the mixer's range: 0.5 becomes 64 of 128.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::fmin(1.f, std::fmax(0.f, volume)) * MIX_MAX_VOLUME)));
    // The channel's former voice has ended. Forgetting it keeps a late Stop on that old number
    // from halting the new sound.
    if (auto old = m_channelVoice.find(channel); old != m_channelVoice.end())
        m_voiceChannel.erase(old->second);
    int voice = m_next++;
    m_voiceChannel[voice] = channel;
    m_channelVoice[channel] = voice;
    return voice;
}

void SdlAudioDevice::Stop(int voice) {
    auto it = m_voiceChannel.find(voice);
    if (it == m_voiceChannel.end()) return;
    Mix_HaltChannel(it->second);
    m_channelVoice.erase(it->second);
    m_voiceChannel.erase(it);
}

void SdlAudioDevice::Pause(int voice) {
    if (auto it = m_voiceChannel.find(voice); it != m_voiceChannel.end()) Mix_Pause(it->second);
}

void SdlAudioDevice::Resume(int voice) {
    if (auto it = m_voiceChannel.find(voice); it != m_voiceChannel.end()) Mix_Resume(it->second);
}

bool SdlAudioDevice::IsPlaying(int voice) {
    auto it = m_voiceChannel.find(voice);
    if (it == m_voiceChannel.end()) return false;
    // A paused voice still counts as playing; a finished one is dropped from both maps here.
    if (Mix_Playing(it->second) || Mix_Paused(it->second)) return true;
    m_channelVoice.erase(it->second);
    m_voiceChannel.erase(it);
    return false;
}

} // namespace engine
