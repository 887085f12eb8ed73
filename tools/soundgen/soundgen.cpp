// soundgen: synthesises the program's sound samples (card flicks, swishes,
// taps, blips and chimes) as 16-bit mono WAV files.
//
//   soundgen --out DATA_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavro::soundgen {

namespace fs = std::filesystem;

namespace {

// Sample rate in Hz for every buffer and the WAV header; at() and the phase steps in tone() and
// noise() depend on it.
constexpr int kRate = 44100;

// Deterministic noise: the samples never depend on the clock.
class Noise {
public:
    // Forcing the low bit keeps the xorshift state from ever being zero, which would otherwise
    // stay zero for good; equal seeds give equal sequences.
    explicit Noise(std::uint64_t seed) : state_(seed | 1) {}
    double next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // The multiplied state is shifted down and scaled so the result lies from -1 up to just
        // below 1, centred on zero.
        return static_cast<double>((state_ * 0x2545F4914F6CDD1DULL) >> 11) / 4503599627370496.0 -
               1.0;
    }

private:
    std::uint64_t state_;
};

using Sound = std::vector<double>;

// Converts a time to a sample index by rounding; for example 0.09 s gives 3969 samples at 44100
// Hz.
std::size_t at(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Each sample starts as an all-zero buffer of its stated length, and the generators add into it.
Sound silence(double seconds) {
    return Sound(at(seconds), 0.0);
}

// Attack-then-exponential-decay envelope; `decay` is the time to fall to 1/e.
double envelope(double t, double attack, double decay) {
    if (t < 0)
        return 0;
    // The envelope rises linearly to 1 over the attack, then falls by a factor of e every `decay`
    // seconds.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A struck tone: partials as (frequency ratio, relative level, decay factor).
struct Partial {
    // The decay factor scales the tone's decay per partial, so higher partials (factors below 1)
    // die out sooner.
    double ratio, level, decay;
};
const std::vector<Partial> kBell = {
    {1, 1, 1}, {2.0, 0.45, 0.6}, {3.01, 0.25, 0.4}, {4.17, 0.12, 0.3}};
const std::vector<Partial> kChime = {{1, 1, 1}, {2.76, 0.35, 0.5}, {5.4, 0.12, 0.3}};
const std::vector<Partial> kBlip = {{1, 1, 1}, {2, 0.2, 1}};

void tone(Sound& s, double start, double freq, double amp, double attack, double decay,
          const std::vector<Partial>& partials, double glide_to = 0) {
    const std::size_t first = at(start);
    // Seven decay times bring the envelope down to about e^-7, under 0.1 percent, so cutting the
    // tone there is inaudible.
    const std::size_t length = at(attack + decay * 7);
    // Phases are kept per partial and accumulated sample by sample, so a gliding frequency stays
    // continuous; partials beyond the eighth are ignored.
    double phase[8] = {};
    // Samples falling past the end of the buffer are dropped, so a tone may be cut short by the
    // sample's length.
    for (std::size_t i = 0; i < length && first + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // With a glide the frequency moves geometrically from freq to glide_to over attack plus
        // decay, then holds; undo glides 880 Hz down to 587.33 Hz over 0.034 s.
        const double f = glide_to > 0
                             ? freq * std::pow(glide_to / freq, std::min(1.0, t / (attack + decay)))
                             : freq;
        double v = 0;
        for (std::size_t p = 0; p < partials.size() && p < 8; ++p) {
            phase[p] += 2 * M_PI * f * partials[p].ratio / kRate;
            v += partials[p].level * std::sin(phase[p]) *
                 envelope(t, attack, decay * partials[p].decay);
        }
        s[first + i] += amp * v;
    }
}

// Band-limited noise (a state-variable filter) under an envelope: the sound of
// paper sliding or snapping.
void noise(Sound& s, double start, double duration, double centre_hz, double amp, double attack,
           double decay, std::uint64_t seed, double sweep_to = 0) {
    // The generator is rebuilt on each call, so a given seed always yields the same noise.
    Noise rng(seed);
    double low = 0, band = 0;
    const double q = 0.9;
    const std::size_t first = at(start);
    for (std::size_t i = 0; i < at(duration) && first + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fc =
            sweep_to > 0 ? centre_hz + (sweep_to - centre_hz) * (t / duration) : centre_hz;
        // The centre frequency is capped at a sixth of the rate before computing the filter
        // coefficient, keeping this filter stable during upward sweeps.
        const double f = 2 * std::sin(M_PI * std::min(fc, kRate / 6.0) / kRate);
        // One step of the state-variable filter: the high-pass output feeds the band integrator,
        // which feeds the low integrator; only the band-pass output is used.
        const double high = rng.next() - low - q * band;
        band += f * high;
        low += f * band;
        s[first + i] += amp * band * envelope(t, attack, decay);
    }
}

// A short card-on-table tap: a muffled thump with a crisp edge.
void tap(Sound& s, double start, double amp, std::uint64_t seed) {
    // A low blip gliding from 140 Hz to 90 Hz gives the thump, and a brief 3 kHz noise burst gives
    // the edge.
    tone(s, start, 140, amp * 0.8, 0.002, 0.025, kBlip, 90);
    noise(s, start, 0.06, 3000, amp * 1.2, 0.001, 0.012, seed);
}

void flick(Sound& s, double start, double amp, std::uint64_t seed) {
    // Bright noise sweeping from 4200 Hz down to 2500 Hz.
    noise(s, start, 0.07, 4200, amp, 0.003, 0.018, seed, 2500);
}

void swish(Sound& s, double start, double duration, double amp, std::uint64_t seed) {
    // Attack and decay scale with the duration, and the band rises from 1200 Hz to 5000 Hz across
    // it.
    noise(s, start, duration, 1200, amp, duration * 0.3, duration * 0.25, seed, 5000);
}

void normalise(Sound& s, double peak) {
    double m = 0;
    for (const double v : s)
        m = std::max(m, std::abs(v));
    // A silent buffer is left unscaled rather than divided by zero.
    if (m > 0)
        for (double& v : s)
            v *= peak / m;
    // Short fades at both ends, so that looping and cutting never click.
    const std::size_t fade = std::min<std::size_t>(at(0.0015), s.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        const double k = static_cast<double>(i) / fade;
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

void put16(std::ofstream& out, std::uint16_t v) {
    // WAV fields are little-endian: low byte first.
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void writeWav(const fs::path& file, const Sound& s) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Two bytes per 16-bit mono sample.
    const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // data.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    // Byte rate and block align both follow from one channel of two-byte samples.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (const double v : s)
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    // The stream's state is checked once at the end, so a failed open or any failed write surfaces
    // here as an exception.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

struct Sample {
    const char* name;
    // Buffer length in seconds; sounds that run longer are cut off there.
    double seconds;
    // Target absolute peak after normalise().
    double peak;
    std::function<void(Sound&)> make;
};

// Notes in Hz.
constexpr double C4 = 261.63, D4 = 293.66, E4 = 329.63, F4 = 349.23, G4 = 392.0, A4 = 440.0,
                 C5 = 523.25, D5 = 587.33, E5 = 659.25, G5 = 783.99, A5 = 880.0, C6 = 1046.5,
                 E6 = 1318.5, G6 = 1568.0, G3 = 196.0;

std::vector<Sample> samples() {
    return {
        // The deal sounds loop while cards fly; the number is the pace (1 fast, 8 slow).
        {"deal01", 0.09, 0.6, [](Sound& s) { flick(s, 0.0, 1, 101); }},
        {"deal04", 0.18, 0.6, [](Sound& s) { flick(s, 0.0, 1, 104); }},
        {"deal08", 0.32, 0.6, [](Sound& s) { flick(s, 0.0, 1, 108); }},
        {"dealwaste", 0.12, 0.6,
         [](Sound& s) {
             flick(s, 0.0, 1, 110);
             tap(s, 0.05, 0.4, 111);
         }},
        {"turnwaste", 0.42, 0.6,
         [](Sound& s) {
             for (int i = 0; i < 6; ++i)
                 flick(s, i * 0.045, 1.0 - i * 0.1, 120 + i);
             swish(s, 0.0, 0.38, 0.6, 127);
         }},
        {"startdrag", 0.05, 0.35, [](Sound& s) { noise(s, 0, 0.04, 5000, 1, 0.001, 0.006, 130); }},
        {"move", 0.2, 0.55, [](Sound& s) { swish(s, 0, 0.18, 1, 140); }},
        {"drop", 0.16, 0.7, [](Sound& s) { tap(s, 0.005, 1, 150); }},
        {"autodrop", 0.28, 0.6,
         [](Sound& s) {
             swish(s, 0, 0.18, 0.7, 160);
             tap(s, 0.16, 1, 161);
         }},
        {"droppair", 0.26, 0.65,
         [](Sound& s) {
             tap(s, 0.005, 1, 170);
             tap(s, 0.11, 0.9, 171);
         }},
        {"flip", 0.09, 0.6,
         [](Sound& s) {
             noise(s, 0, 0.08, 2600, 1, 0.001, 0.02, 180);
             tone(s, 0, 2400, 0.15, 0.001, 0.01, kBlip);
         }},
        {"autoflip", 0.09, 0.45, [](Sound& s) { noise(s, 0, 0.08, 3400, 1, 0.001, 0.016, 190); }},
        {"nomove", 0.3, 0.5,
         [](Sound& s) {
             tone(s, 0, 220, 1, 0.005, 0.05, kBlip, 180);
             tone(s, 0.11, 180, 1, 0.005, 0.06, kBlip, 150);
         }},
        {"undo", 0.17, 0.45, [](Sound& s) { tone(s, 0, A5, 1, 0.004, 0.03, kBlip, D5); }},
        {"redo", 0.17, 0.45, [](Sound& s) { tone(s, 0, D5, 1, 0.004, 0.03, kBlip, A5); }},
        {"areyousure", 0.7, 0.55,
         [](Sound& s) {
             tone(s, 0, E5, 1, 0.005, 0.12, kChime);
             tone(s, 0.16, A5, 1, 0.005, 0.16, kChime);
         }},
        {"autopilotwon", 0.8, 0.6,
         [](Sound& s) {
             const double notes[3] = {C5, E5, G5};
             for (int i = 0; i < 3; ++i)
                 tone(s, i * 0.1, notes[i], 1, 0.005, 0.14, kChime);
         }},
        {"autopilotlost", 0.9, 0.55,
         [](Sound& s) {
             const double notes[3] = {G4, E4, C4};
             for (int i = 0; i < 3; ++i)
                 tone(s, i * 0.13, notes[i], 1, 0.006, 0.15, kChime);
         }},
        {"gamefinished", 1.0, 0.6,
         [](Sound& s) {
             tone(s, 0, G5, 1, 0.005, 0.16, kBell);
             tone(s, 0.18, C6, 1, 0.005, 0.22, kBell);
         }},
        {"gamewon", 1.5, 0.65,
         [](Sound& s) {
             const double notes[4] = {C5, E5, G5, C6};
             for (int i = 0; i < 4; ++i)
                 tone(s, i * 0.11, notes[i], 1, 0.005, i == 3 ? 0.3 : 0.15, kBell);
         }},
        {"gameperfect", 2.0, 0.65,
         [](Sound& s) {
             const double notes[6] = {C5, E5, G5, C6, E6, G6};
             for (int i = 0; i < 6; ++i)
                 tone(s, i * 0.09, notes[i], 1, 0.004, i == 5 ? 0.35 : 0.14, kBell);
             for (int i = 0; i < 4; ++i)
                 tone(s, 0.6 + i * 0.07, G6 * (1 + 0.12 * i), 0.3, 0.002, 0.08, kChime);
         }},
        {"gamelost", 1.3, 0.55,
         [](Sound& s) {
             const double notes[3] = {A4, F4, D4};
             for (int i = 0; i < 3; ++i)
                 tone(s, i * 0.22, notes[i], 1, 0.01, i == 2 ? 0.3 : 0.18, kChime);
         }},
    };
}

// The striking clock of the clock games, kept with the extra samples.
Sample clockSample() {
    // Three strikes 0.7 s apart; each bell tone would run about 3.15 s, so the later strikes are
    // clipped at 2.6 s and softened by the end fade.
    return {"grandfathersclock", 2.6, 0.6, [](Sound& s) {
                for (int i = 0; i < 3; ++i)
                    tone(s, i * 0.7, G3, 1, 0.004, 0.45, kBell);
                tone(s, 0, G3 * 2.0, 0.2, 0.004, 0.3, kChime);
            }};
}

void render(const fs::path& file, const Sample& sample) {
    // Order matters: the buffer is sized first, the sound added, then scaled and faded before
    // writing.
    Sound s = silence(sample.seconds);
    sample.make(s);
    normalise(s, sample.peak);
    writeWav(file, s);
}

}  // namespace

int run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Exactly two arguments are accepted; anything else prints usage and exits with status 2.
    if (args.size() != 2 || args[0] != "--out") {
        std::fprintf(stderr, "usage: soundgen --out DATA_DIR\n");
        return 2;
    }
    const fs::path dir = fs::path(args[1]) / "sound";
    // The whole sound directory is deleted first, so samples dropped from the list do not linger;
    // writeWav recreates the folders.
    fs::remove_all(dir);
    for (const Sample& sample : samples())
        render(dir / (std::string(sample.name) + ".wav"), sample);
    // The clock goes into an "extra" subfolder, apart from the main samples.
    render(dir / "extra" / "grandfathersclock.wav", clockSample());
    return 0;
}

}  // namespace tavro::soundgen

int main(int argc, char** argv) {
    // Any standard exception, such as a write or filesystem failure, is reported on stderr with
    // status 1.
    try {
        return tavro::soundgen::run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
}
