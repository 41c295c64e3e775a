// Writes the game's recordings as WAV files (48 kHz, 16-bit, mono) into the folder given as the
// only argument. Everything is synthesised from fixed numbers and a fixed noise seed, so every
// build writes the same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

// Frequency of a MIDI note number.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// A small linear congruential generator: the same noise on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double Next() {  // uniform in [-1, 1)
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Adds a voice into the buffer from start (seconds); with wrap, writing past the end continues at
// the beginning, which makes a seamless loop. The voice's last 5 ms fade out, so cutting it at its
// length never clicks.
void Add(Buffer& out, double start, double length, bool wrap, const std::function<double(double)>& voice) {
    const int first = Frames(start);
    const int n = Frames(length);
    const int fade = std::min(Frames(0.005), n);
    const int size = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        int index = first + i;
        if (wrap) index %= size;
        if (index < 0 || index >= size) continue;
        const double tail = std::min(1.0, static_cast<double>(n - i) / fade);
        out[static_cast<std::size_t>(index)] += tail * voice(static_cast<double>(i) / kRate);
    }
}

// Attack then exponential decay.
double Pluck(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Smooth rise and fall over the whole length.
double Swell(double t, double length) {
    if (t <= 0.0 || t >= length) return 0.0;
    return std::sin(std::numbers::pi * t / length);
}

// Short fades at both ends so nothing clicks.
void FadeEnds(Buffer& b, double seconds) {
    const int n = std::min(Frames(seconds), static_cast<int>(b.size()) / 2);
    for (int i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / n;
        b[static_cast<std::size_t>(i)] *= g;
        b[b.size() - 1 - static_cast<std::size_t>(i)] *= g;
    }
}

void Normalise(Buffer& b, double peak) {
    double max = 0.0;
    for (double v : b) max = std::max(max, std::abs(v));
    if (max > 0.0) {
        for (double& v : b) v *= peak / max;
    }
}

// One-pole low-pass, in place.
void LowPass(Buffer& b, double cutoff) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    double y = 0.0;
    for (double& v : b) {
        y += a * (v - y);
        v = y;
    }
}

bool WriteWav(const std::filesystem::path& file, const Buffer& samples) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto u32 = [&out](std::uint32_t v) {
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        out.write(b, 4);
    };
    auto u16 = [&out](std::uint16_t v) {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out.write(b, 2);
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (double v : samples) {
        const double clamped = std::clamp(v, -1.0, 1.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
    }
    return static_cast<bool>(out);
}

// A gentle four-bar loop (C, A minor, F, G at 96 beats a minute): pad, arpeggio and bass. Tails
// of the last bar wrap into the first, so the loop has no seam.
Buffer MainMenuMusic() {
    constexpr double beat = 60.0 / 96.0;
    constexpr double bar = 4 * beat;
    Buffer b(static_cast<std::size_t>(Frames(4 * bar)), 0.0);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {48, 45, 41, 43};
    for (int c = 0; c < 4; ++c) {
        const double start = c * bar;
        for (int k = 0; k < 3; ++k) {
            const double f = Note(chords[c][k]);
            Add(b, start, bar + 0.8, true, [f](double t) {
                const double env = std::min(t / 0.35, 1.0) * (t > bar ? std::exp(-(t - bar) / 0.25) : 1.0);
                return 0.10 * env * (std::sin(kTwoPi * f * t) + 0.5 * std::sin(kTwoPi * f * 1.003 * t) +
                                     0.15 * std::sin(kTwoPi * 2 * f * t));
            });
        }
        // Eighth-note arpeggio an octave up: 1-3-5-8-5-3-5-8.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e) {
            const int midi = pattern[e] == 3 ? chords[c][0] + 24 : chords[c][pattern[e]] + 12;
            const double f = Note(midi);
            Add(b, start + e * beat / 2, 0.9, true, [f](double t) {
                return 0.12 * Pluck(t, 0.004, 0.18) * (std::sin(kTwoPi * f * t) + 0.11 * std::sin(kTwoPi * 3 * f * t));
            });
        }
        for (int h = 0; h < 2; ++h) {
            const double f = Note(roots[c]);
            Add(b, start + h * 2 * beat, 2 * beat, true, [f](double t) {
                return 0.22 * Pluck(t, 0.01, 0.5) * std::sin(kTwoPi * f * t);
            });
        }
    }
    Normalise(b, 0.7);
    return b;
}

// Round won: a bright rising major arpeggio that rings out.
Buffer Win() {
    Buffer b(static_cast<std::size_t>(Frames(1.2)), 0.0);
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double f = Note(notes[i]);
        const double decay = i == 3 ? 0.35 : 0.15;
        Add(b, i * 0.11, 1.2 - i * 0.11, false, [f, decay](double t) {
            const double env = Pluck(t, 0.005, decay);
            return env * (std::sin(kTwoPi * f * t) + 0.4 * std::sin(kTwoPi * 2 * f * t) + 0.2 * std::sin(kTwoPi * 3 * f * t));
        });
    }
    FadeEnds(b, 0.01);
    Normalise(b, 0.8);
    return b;
}

// Round lost: three falling steps and a last tone that sags with a slow wobble.
Buffer Lose() {
    Buffer b(static_cast<std::size_t>(Frames(1.5)), 0.0);
    const int notes[3] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        const double f = Note(notes[i]);
        Add(b, i * 0.28, 0.26, false, [f](double t) {
            const double env = Swell(t, 0.26);
            double v = 0.0;
            for (int h = 1; h <= 7; h += 2) v += std::sin(kTwoPi * h * f * t) / h;  // a soft square
            return 0.5 * env * v;
        });
    }
    const double f0 = Note(64);
    Add(b, 0.84, 0.66, false, [f0](double t) {
        // Phase of a tone falling a semitone and a half with a 6 Hz wobble.
        const double drop = std::pow(2.0, -1.5 * t / 0.66 / 12.0);
        const double phase = kTwoPi * f0 * t * drop + 0.6 * std::sin(kTwoPi * 6.0 * t);
        double v = 0.0;
        for (int h = 1; h <= 7; h += 2) v += std::sin(h * phase) / h;
        return 0.5 * Swell(t, 0.66) * v;
    });
    LowPass(b, 2500.0);
    FadeEnds(b, 0.01);
    Normalise(b, 0.8);
    return b;
}

// A dart thrown, a shell swapped: a burst of noise whose band sweeps up and back down.
Buffer Woosh() {
    const double length = 0.45;
    Buffer b(static_cast<std::size_t>(Frames(length)), 0.0);
    Noise noise(0x5eedu);
    // State-variable band-pass with a moving centre.
    double low = 0.0, band = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / length;
        const double centre = 300.0 + 2700.0 * std::sin(std::numbers::pi * std::min(x * 1.3, 1.0));
        const double f = 2.0 * std::sin(std::numbers::pi * centre / kRate);
        const double q = 0.5;
        const double in = noise.Next();
        low += f * band;
        const double high = in - low - q * band;
        band += f * high;
        b[i] = band * Swell(t, length) * Swell(t, length);
    }
    Normalise(b, 0.8);
    return b;
}

// A tom hit: a tone that drops in pitch plus a short click of noise.
double Tom(double t, double f, Noise& noise) {
    const double phase = kTwoPi * f * (t - 0.03 * (1.0 - std::exp(-t / 0.03)));
    return std::exp(-t / 0.16) * std::sin(phase) + 0.3 * std::exp(-t / 0.008) * noise.Next();
}

// A snare hit: a noise rattle over a short 190 Hz body.
double Snare(double t, Noise& noise) {
    return 0.7 * std::exp(-t / 0.07) * noise.Next() + 0.5 * std::exp(-t / 0.05) * std::sin(kTwoPi * 190.0 * t);
}

// The shells have finished shuffling: eight sixteenths down the toms, high to low.
Buffer DrumFill1() {
    Buffer b(static_cast<std::size_t>(Frames(1.4)), 0.0);
    Noise noise(0xd1u);
    const double step = 0.125;
    const double pitches[8] = {240, 240, 200, 200, 160, 160, 120, 100};
    for (int i = 0; i < 8; ++i) {
        const double f = pitches[i];
        const double accent = i % 2 == 0 ? 1.0 : 0.75;
        Add(b, i * step, 0.6, false, [&noise, f, accent](double t) { return accent * Tom(t, f, noise); });
    }
    // A low kick on the downbeat after the fill.
    Add(b, 8 * step, 1.4 - 8 * step, false, [](double t) {
        const double phase = kTwoPi * (50.0 * t + 60.0 * 0.04 * (1.0 - std::exp(-t / 0.04)));
        return 1.2 * std::exp(-t / 0.12) * std::sin(phase);
    });
    FadeEnds(b, 0.005);
    Normalise(b, 0.8);
    return b;
}

// A new round's shells appear: a snare roll that speeds up and swells, into a cymbal splash.
Buffer DrumFill2() {
    Buffer b(static_cast<std::size_t>(Frames(1.6)), 0.0);
    Noise noise(0xd2u);
    double t0 = 0.0;
    double gap = 0.11;
    for (int i = 0; i < 12; ++i) {
        const double level = 0.35 + 0.65 * i / 11.0;
        Add(b, t0, 0.3, false, [&noise, level](double t) { return level * Snare(t, noise); });
        t0 += gap;
        gap *= 0.93;
    }
    Buffer splash(b.size(), 0.0);
    Add(splash, t0, 1.6 - t0, false, [&noise](double t) { return 0.9 * std::exp(-t / 0.35) * noise.Next(); });
    // Only the bright part of the noise: a cymbal, not a hiss of the whole range.
    Buffer lowPart = splash;
    LowPass(lowPart, 3000.0);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += splash[i] - lowPart[i];
    FadeEnds(b, 0.005);
    Normalise(b, 0.8);
    return b;
}

// The player crossed the target's depth: a short rising "blip" that rings.
Buffer DepthCrossing() {
    const double length = 0.35;
    Buffer b(static_cast<std::size_t>(Frames(length)), 0.0);
    Add(b, 0.0, length, false, [](double t) {
        // Phase of a glide from 600 to 1200 Hz over 60 ms, then steady.
        const double glide = 0.06;
        const double phase = t < glide ? kTwoPi * (600.0 * t + 600.0 * t * t / (2 * glide))
                                       : kTwoPi * (600.0 * glide + 300.0 * glide + 1200.0 * (t - glide));
        return Pluck(t, 0.004, 0.09) * (std::sin(phase) + 0.3 * std::sin(1.5 * phase));
    });
    FadeEnds(b, 0.004);
    Normalise(b, 0.8);
    return b;
}

// The pinata bursts: a soft pop, then a shower of high sparkles.
Buffer Confetti() {
    const double length = 1.0;
    Buffer b(static_cast<std::size_t>(Frames(length)), 0.0);
    Noise noise(0xc0fu);
    Buffer pop(b.size(), 0.0);
    Add(pop, 0.0, 0.08, false, [&noise](double t) { return std::exp(-t / 0.015) * noise.Next(); });
    LowPass(pop, 1200.0);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += 3.0 * pop[i];
    for (int i = 0; i < 18; ++i) {
        const double start = 0.03 + 0.6 * (noise.Next() * 0.5 + 0.5);
        const double f = 2200.0 + 2800.0 * (noise.Next() * 0.5 + 0.5);
        const double level = 0.25 + 0.2 * (noise.Next() * 0.5 + 0.5);
        Add(b, start, length - start, false, [f, level](double t) { return level * Pluck(t, 0.002, 0.05) * std::sin(kTwoPi * f * t); });
    }
    FadeEnds(b, 0.004);
    Normalise(b, 0.8);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const struct {
        const char* name;
        Buffer (*make)();
    } sounds[] = {{"mainMenuMusic", MainMenuMusic}, {"win", Win},           {"lose", Lose},
                  {"woosh", Woosh},                 {"drumFill1", DrumFill1}, {"drumFill2", DrumFill2},
                  {"depthCrossing", DepthCrossing}, {"confetti", Confetti}};
    for (const auto& s : sounds) {
        const std::filesystem::path file = folder / (std::string(s.name) + ".wav");
        if (!WriteWav(file, s.make())) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
