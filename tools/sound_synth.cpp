// The sound synthesiser: makes every clip of the three sound tables (basic, card and effect sounds)
// as a short 16-bit mono WAV file, from sine and triangle tones, soft noise and gentle envelopes.
//
//   sound_synth --out <generated bundles folder>
//
// Clips are named "<table>_<entry>" ("basic_Tap", "card_Move", "effect_AddCoin", ...) in the
// folder "pz_sounds". The output is the same on every run (a fixed noise seed).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

using Buffer = std::vector<float>;

// A xorshift generator giving values from about -1 to 1. The state must not be 0: shifts and xors
// of 0 give 0 again, and the noise would become a constant.
struct Noise {
    uint32_t state = 0x12345678u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.f) * 2.f - 1.f;
    }
};

// Sets a minimum length in advance. Tone and Whoosh only ever lengthen a buffer, so a clip started
// from this keeps its trailing silence.
Buffer Silence(float seconds) {
    return Buffer(static_cast<size_t>(seconds * kRate), 0.f);
}

// A tone gliding from f0 to f1 with an attack and an exponential decay.
// wave: 0 sine, 1 triangle, 2 sine with a soft octave partial (bell-like).
void Tone(Buffer& b, float start, float length, float f0, float f1, float gain, int wave = 0,
          float attack = 0.005f, float decay = 6.f) {
    // Times become sample counts by truncation: 0.07 s at 22050 Hz is 1543 samples. The buffer
    // grows when the tone runs past its end and is not cut, so calls may come in any order of
    // start time.
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(length * kRate);
    if (b.size() < s0 + n) b.resize(s0 + n, 0.f);
    float phase = 0, phase2 = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate, u = float(i) / n;
        float f = f0 + (f1 - f0) * u;
        // The phase is summed step by step so that the pitch heard is f at each moment. Using
        // sin(2 * pi * f * t) with a moving f would overshoot: a glide from 1200 to 900 Hz would
        // end sounding like 600 Hz.
        phase += 2 * kPi * f / kRate;
        // The partial lies slightly above the octave: 884.4 Hz over a 440 Hz tone. In wave 2 it
        // has its own faster fade, so it colours the strike and leaves a nearly plain sine
        // ringing.
        phase2 += 2 * kPi * f * 2.01f / kRate;
        float v;
        // asin(sin(phase)) runs in straight lines between -pi/2 and pi/2; the factor 2 / pi scales
        // that to -1..1.
        if (wave == 1)
            v = 2.f / kPi * std::asin(std::sin(phase));
        else if (wave == 2)
            v = std::sin(phase) * 0.8f + std::sin(phase2) * 0.25f * std::exp(-t * 12);
        else
            v = std::sin(phase);
        // A linear rise over attack seconds, multiplied by a decay that already runs from the
        // first sample. attack must be above 0, as the first sample would otherwise compute 0 / 0.
        // With decay 45, a 0.07 s tone has fallen to about 4 % at its end.
        float env = std::min(1.f, t / attack) * std::exp(-t * decay);
        // A short release so no clip ends with a click.
        env *= std::min(1.f, (1.f - u) * length / 0.012f);
        // Adds to what is there, so chords and layers are built by repeated calls. The sum may
        // exceed 1 here; Normalise scales it later.
        b[s0 + i] += v * env * gain;
    }
}

// Soft filtered noise: a card flick, a whoosh or a thud.
void Whoosh(Buffer& b, float start, float length, float gain, float brightness, Noise& noise,
            float decay = 18.f, float attack = 0.003f) {
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(length * kRate);
    if (b.size() < s0 + n) b.resize(s0 + n, 0.f);
    // The filters start from rest in each call, but noise is the caller's and moves on by n
    // values. Swapping two Whoosh calls in a clip therefore changes its samples, while Tone draws
    // no noise.
    float low = 0, band = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate, u = float(i) / n;
        // Two one-pole filters: brightness 0 is a dull thud, 1 a crisp swish.
        float x = noise.Next();
        // A larger factor follows the noise faster and lets more treble through: brightness 0.05
        // gives 0.065, and 0.95 gives 0.515. For brightness from 0 to 1 the factor stays below 1,
        // which keeps the filter stable.
        low += (x - low) * (0.04f + brightness * 0.5f);
        band += (low - band) * 0.5f;
        // Takes away part of the smoothed signal, half of it at brightness 0 and none at 1.
        float v = low - band * (1.f - brightness) * 0.5f;
        // The same envelope as in Tone with a 10 ms release, so in a 0.03 s burst the fade-out
        // takes up the last third.
        float env =
            std::min(1.f, t / attack) * std::exp(-t * decay) * std::min(1.f, (1.f - u) * length / 0.01f);
        b[s0 + i] += v * env * gain;
    }
}

// Equal temperament: 12 semitones double the frequency, so Note(12) is 880 Hz, Note(3) about 523
// Hz and Note(-2) about 392 Hz. Dividing by 12.f keeps the fraction that integer division would
// drop.
float Note(int semitonesFromA4) {
    return 440.f * std::pow(2.f, semitonesFromA4 / 12.f);
}

// Scales the clip so that its loudest sample lands on peak. The gains inside a clip therefore set
// only the balance between its layers: a mix reaching 1.6 with peak 0.4 is multiplied by 0.25.
void Normalise(Buffer& b, float peak) {
    float m = 0;
    for (float v : b)
        m = std::max(m, std::fabs(v));
    // An empty or silent buffer has no loudest sample to divide by and is left as it is.
    if (m <= 0) return;
    for (float& v : b)
        v = v / m * peak;
}

bool WriteWav(const std::string& path, const Buffer& b) {
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, and these helpers write the bytes in the machine's own order,
    // so the format relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples. One second has 44100 sample bytes, so 44136
    // is written.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    // Bytes per second, bytes per sample frame and bits per sample all follow from 16-bit mono; a
    // change of width or channel count must touch these three, the channel field and the size
    // computed above.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamping comes first because a value beyond 1 would wrap to the opposite sign in 16 bits. A
    // sample of 0.45 is stored as 14745, and -1 as -32767.
    for (float v : b)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767))));
    // A stream stays in its failed state, so this one test also catches a file that could not be
    // opened.
    return static_cast<bool>(out);
}

// One recipe: make returns the raw mix and peak is the level main scales it to. name is not owned,
// so it must point to text that outlives the clip, such as a literal or a static string.
struct Clip {
    const char* name;
    float peak;
    std::function<Buffer(Noise&)> make;
};

// Each recipe layers Tone and Whoosh calls with times in seconds from the start of the clip; its
// length is where the last layer ends. The name becomes the file name, so two clips with one name
// would overwrite each other.
std::vector<Clip> Clips() {
    return {
        // Interface.
        {"basic_Tap", 0.45f,
         [](Noise& n) {
             Buffer b;
             Tone(b, 0, 0.07f, 1200, 900, 1, 0, 0.002f, 45);
             Whoosh(b, 0, 0.03f, 0.25f, 0.6f, n, 80);
             return b;
         }},
        {"basic_OpenDialog", 0.4f,
         [](Noise& n) {
             Buffer b;
             Whoosh(b, 0, 0.18f, 0.35f, 0.35f, n, 14, 0.04f);
             // Rises from Note(3) to Note(10) where the closing sound falls, so the two can be
             // told apart by direction.
             Tone(b, 0.02f, 0.16f, Note(3), Note(10), 0.7f, 1, 0.01f, 12);
             return b;
         }},
        {"basic_CloseDialog", 0.4f,
         [](Noise& n) {
             Buffer b;
             Whoosh(b, 0, 0.15f, 0.35f, 0.3f, n, 16, 0.02f);
             Tone(b, 0.01f, 0.14f, Note(10), Note(1), 0.7f, 1, 0.01f, 14);
             return b;
         }},
        // Card table.
        {"card_DealOneRow", 0.5f,
         [](Noise& n) {
             Buffer b;
             // Each flick lasts 0.08 s and the next starts after 0.07 s, so neighbours overlap
             // slightly and the clip ends at 0.29 s.
             for (int i = 0; i < 4; ++i)
                 Whoosh(b, i * 0.07f, 0.08f, 1, 0.75f, n, 40);
             return b;
         }},
        {"card_Move", 0.5f,
         [](Noise& n) {
             Buffer b;
             Whoosh(b, 0, 0.09f, 1, 0.7f, n, 35);
             // A dull, quieter knock halfway through the bright slide, as if the card came to
             // rest.
             Whoosh(b, 0.045f, 0.06f, 0.6f, 0.1f, n, 50);
             return b;
         }},
        {"card_Error", 0.4f,
         [](Noise&) {
             Buffer b;
             Tone(b, 0, 0.11f, 220, 208, 1, 1, 0.005f, 10);
             Tone(b, 0.12f, 0.14f, 196, 185, 1, 1, 0.005f, 10);
             return b;
         }},
        {"card_Hint", 0.4f,
         [](Noise&) {
             Buffer b;
             Tone(b, 0, 0.3f, Note(15), Note(15), 0.8f, 2, 0.004f, 9);
             Tone(b, 0.09f, 0.3f, Note(22), Note(22), 0.7f, 2, 0.004f, 9);
             return b;
         }},
        {"card_WinAnimation", 0.45f,
         [](Noise&) {
             Buffer b;
             int notes[] = {3, 7, 10, 15, 19, 22, 27};
             // The count must match the notes array. The last of the seven notes starts at 0.48 s,
             // so the closing tone at 0.56 s falls on the next beat.
             for (int i = 0; i < 7; ++i)
                 Tone(b, i * 0.08f, 0.5f, Note(notes[i]), Note(notes[i]), 0.6f, 2, 0.004f, 6);
             Tone(b, 0.56f, 0.7f, Note(15), Note(15), 0.5f, 2, 0.01f, 4);
             return b;
         }},
        // Effects.
        {"effect_AddCoin", 0.45f,
         [](Noise&) {
             Buffer b;
             Tone(b, 0, 0.12f, Note(19), Note(19), 0.8f, 2, 0.002f, 14);
             Tone(b, 0.07f, 0.3f, Note(26), Note(26), 0.8f, 2, 0.002f, 9);
             return b;
         }},
        {"effect_ReduceCoin", 0.4f,
         [](Noise&) {
             Buffer b;
             // Falls from Note(22) to Note(15), against the rise in effect_AddCoin.
             Tone(b, 0, 0.12f, Note(22), Note(22), 0.7f, 2, 0.002f, 16);
             Tone(b, 0.08f, 0.2f, Note(15), Note(15), 0.7f, 2, 0.002f, 12);
             return b;
         }},
        {"effect_KnockSeal", 0.55f,
         [](Noise& n) {
             Buffer b;
             Whoosh(b, 0, 0.16f, 1, 0.05f, n, 25);
             Tone(b, 0, 0.16f, 120, 70, 0.8f, 0, 0.002f, 22);
             return b;
         }},
        {"effect_GameWinDialog", 0.45f,
         [](Noise&) {
             Buffer b;
             int notes[] = {3, 7, 10, 15};
             for (int i = 0; i < 4; ++i)
                 Tone(b, i * 0.12f, 0.45f, Note(notes[i]), Note(notes[i]), 0.7f, 1, 0.01f, 5);
             // The closing chord starts at 4 * 0.12 s, where a fifth note would have come; a new
             // tempo in the loop needs new start times here.
             Tone(b, 0.48f, 0.9f, Note(3), Note(3), 0.45f, 1, 0.02f, 3);
             Tone(b, 0.48f, 0.9f, Note(7), Note(7), 0.45f, 1, 0.02f, 3);
             Tone(b, 0.48f, 0.9f, Note(15), Note(15), 0.5f, 2, 0.02f, 3);
             return b;
         }},
        {"effect_NewRecord", 0.45f,
         [](Noise& n) {
             Buffer b;
             int notes[] = {10, 14, 17, 22, 26};
             for (int i = 0; i < 5; ++i)
                 Tone(b, i * 0.07f, 0.4f, Note(notes[i]), Note(notes[i]), 0.6f, 2, 0.003f, 7);
             // i % 3 cycles the sparkle through Note(31), Note(33) and Note(35), with starts from
             // 0.35 to 0.70 s.
             for (int i = 0; i < 8; ++i)
                 Tone(b, 0.35f + i * 0.05f, 0.15f, Note(31 + (i % 3) * 2), Note(31 + (i % 3) * 2), 0.25f, 0,
                      0.002f, 20);
             Whoosh(b, 0.3f, 0.4f, 0.1f, 0.9f, n, 8);
             return b;
         }},
        {"effect_LevelUp", 0.45f,
         [](Noise&) {
             Buffer b;
             // Glides up one octave, 392 to 784 Hz, and overlaps the chord by 0.05 s, so no gap
             // opens between them.
             Tone(b, 0, 0.35f, Note(-2), Note(10), 0.6f, 1, 0.01f, 4);
             Tone(b, 0.3f, 0.7f, Note(10), Note(10), 0.5f, 2, 0.005f, 4);
             Tone(b, 0.3f, 0.7f, Note(14), Note(14), 0.4f, 2, 0.005f, 4);
             Tone(b, 0.3f, 0.7f, Note(17), Note(17), 0.4f, 2, 0.005f, 4);
             return b;
         }},
        {"effect_UseMagicWand", 0.4f,
         [](Noise& n) {
             Buffer b;
             int steps[] = {22, 26, 29, 34, 31, 38, 34, 41};
             for (int i = 0; i < 8; ++i)
                 Tone(b, i * 0.04f, 0.2f, Note(steps[i]), Note(steps[i]), 0.4f, 0, 0.002f, 14);
             Whoosh(b, 0, 0.45f, 0.15f, 0.95f, n, 6, 0.05f);
             return b;
         }},
        {"effect_GetCardFace", 0.45f,
         [](Noise& n) {
             Buffer b;
             Whoosh(b, 0, 0.2f, 0.5f, 0.6f, n, 12, 0.03f);
             Tone(b, 0.12f, 0.45f, Note(19), Note(19), 0.6f, 2, 0.003f, 6);
             Tone(b, 0.18f, 0.45f, Note(26), Note(26), 0.5f, 2, 0.003f, 6);
             return b;
         }},
        {"effect_SpinLoop", 0.4f,
         [](Noise& n) {
             // Fixed at one second because the last tick ends at 0.93 s. With the trailing
             // silence, the ticks stay 0.1 s apart when the clip is repeated end to end.
             Buffer b = Silence(1.0f);
             for (int i = 0; i < 10; ++i) {
                 Whoosh(b, i * 0.1f, 0.03f, 0.8f, 0.8f, n, 90);
                 Tone(b, i * 0.1f, 0.03f, 1800, 1500, 0.3f, 0, 0.001f, 80);
             }
             return b;
         }},
        {"effect_SpinStop", 0.45f,
         [](Noise& n) {
             Buffer b;
             Whoosh(b, 0, 0.04f, 0.8f, 0.8f, n, 70);
             Tone(b, 0.05f, 0.5f, Note(17), Note(17), 0.6f, 2, 0.003f, 6);
             Tone(b, 0.05f, 0.5f, Note(24), Note(24), 0.4f, 2, 0.003f, 6);
             return b;
         }},
        {"effect_OpenBox", 0.45f,
         [](Noise& n) {
             Buffer b;
             Whoosh(b, 0, 0.12f, 0.7f, 0.2f, n, 20);
             Tone(b, 0.1f, 0.25f, Note(10), Note(22), 0.4f, 1, 0.01f, 6);
             Tone(b, 0.3f, 0.5f, Note(22), Note(22), 0.5f, 2, 0.003f, 6);
             Tone(b, 0.36f, 0.5f, Note(29), Note(29), 0.4f, 2, 0.003f, 6);
             return b;
         }},
        {"effect_GetPlayerExp", 0.4f,
         [](Noise&) {
             Buffer b;
             Tone(b, 0, 0.22f, Note(10), Note(17), 0.8f, 0, 0.005f, 10);
             return b;
         }},
        {"effect_GetDailyCellExp", 0.4f,
         [](Noise&) {
             Buffer b;
             Tone(b, 0, 0.25f, Note(17), Note(17), 0.8f, 2, 0.002f, 12);
             return b;
         }},
        {"effect_GetDailyTotalExp", 0.4f,
         [](Noise&) {
             Buffer b;
             // The four notes sound together, so the raw sum can pass 1 before Normalise brings it
             // down to 0.4.
             for (int s : {10, 14, 17, 22})
                 Tone(b, 0, 0.6f, Note(s), Note(s), 0.4f, 2, 0.005f, 5);
             return b;
         }},
        {"effect_ShowDailySigned", 0.5f,
         [](Noise& n) {
             Buffer b;
             Whoosh(b, 0, 0.12f, 1, 0.08f, n, 28);
             Tone(b, 0, 0.12f, 140, 80, 0.6f, 0, 0.002f, 25);
             Tone(b, 0.1f, 0.4f, Note(22), Note(22), 0.45f, 2, 0.003f, 7);
             return b;
         }},
        {"effect_AddExp", 0.4f,
         [](Noise&) {
             Buffer b;
             Tone(b, 0, 0.12f, Note(14), Note(21), 0.8f, 0, 0.003f, 16);
             return b;
         }},
        {"effect_FlipADCard", 0.45f,
         [](Noise& n) {
             Buffer b;
             Whoosh(b, 0, 0.12f, 0.8f, 0.65f, n, 22, 0.02f);
             Tone(b, 0.1f, 0.35f, Note(24), Note(24), 0.5f, 2, 0.003f, 8);
             return b;
         }},
        {"effect_GetCrown", 0.45f,
         [](Noise& n) {
             Buffer b;
             Tone(b, 0, 0.3f, Note(7), Note(7), 0.6f, 1, 0.01f, 5);
             Tone(b, 0.16f, 0.6f, Note(14), Note(14), 0.6f, 1, 0.01f, 4);
             Whoosh(b, 0.16f, 0.5f, 0.1f, 0.95f, n, 6, 0.05f);
             return b;
         }},
        {"effect_CrownFly", 0.4f,
         [](Noise& n) {
             Buffer b;
             // The long attack of 0.12 s makes the noise swell up instead of striking.
             Whoosh(b, 0, 0.4f, 0.8f, 0.5f, n, 5, 0.12f);
             Tone(b, 0, 0.4f, Note(10), Note(22), 0.2f, 0, 0.1f, 4);
             return b;
         }},
        {"effect_GetMedal", 0.45f,
         [](Noise&) {
             Buffer b;
             Tone(b, 0, 0.8f, Note(15), Note(15), 0.7f, 2, 0.002f, 4);
             Tone(b, 0.0f, 0.8f, Note(22), Note(22), 0.35f, 2, 0.002f, 5);
             return b;
         }},
    };
}

// The foundation sequence: a card landing on a foundation with a chime one step higher each
// time, so that consecutive foundation moves climb a major scale ("card_GotoDest_0" to "_4").
std::vector<Clip> FoundationClips() {
    // Semitones as Note takes them: relative to the first they are 0, 2, 4, 5 and 7, the first
    // five degrees of a major scale. The chime adds 12 and so plays them an octave higher.
    static const int kSteps[] = {3, 5, 7, 8, 10};
    std::vector<Clip> clips;
    for (int i = 0; i < 5; ++i) {
        // Static because Clip keeps only the c_str() pointer; a local string would be gone by the
        // time main builds the file path.
        static const std::string names[] = {"card_GotoDest_0", "card_GotoDest_1", "card_GotoDest_2",
                                            "card_GotoDest_3", "card_GotoDest_4"};
        const int step = kSteps[i];
        // step is captured by value, since the recipe runs after this loop has ended.
        clips.push_back({names[i].c_str(), 0.45f, [step](Noise& n) {
                             Buffer b;
                             Whoosh(b, 0, 0.07f, 1, 0.7f, n, 35);
                             Tone(b, 0.02f, 0.28f, Note(step + 12), Note(step + 12), 0.7f, 2, 0.003f, 10);
                             return b;
                         }});
    }
    return clips;
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    // Other arguments are ignored, and --out as the last word without a value leaves out empty,
    // which leads to the usage message.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--out" && i + 1 < argc) out = argv[++i];
    if (out.empty()) {
        std::fprintf(stderr, "usage: sound_synth --out DIR\n");
        return 2;
    }
    std::string folder = out + "/pz_sounds";
    // Clears the folder with everything in it, so clips that have left the table do not linger.
    // Nothing else should be kept there.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int written = 0;
    std::vector<Clip> clips = Clips();
    for (Clip& clip : FoundationClips())
        clips.push_back(std::move(clip));
    for (const Clip& clip : clips) {
        // A fresh generator for each clip: its noise starts from the same seed wherever it stands
        // in the list, so adding or reordering clips leaves the others unchanged.
        Noise noise;
        Buffer b = clip.make(noise);
        Normalise(b, clip.peak);
        // Stops at the first failure; the clips written before it stay in the folder.
        if (!WriteWav(folder + "/" + clip.name + ".wav", b)) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", clip.name);
            return 1;
        }
        written++;
    }
    std::printf("sound_synth: %d clips\n", written);
    return 0;
}
