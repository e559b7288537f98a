/*
 * Turns a text recipe into a finished mono sound. parse_effect fills the recipe line by line, with
 * general settings first and then one block for each layer. render_effect has render_layer add
 * each repeat of each layer into one shared buffer of doubles, then trims, fades and normalises
 * that buffer as a whole. Within a layer a sample passes from pitch to oscillator, filter, drive
 * and envelope in that order, and the phases and filter memory carry over from one sample to the
 * next.
 */
#include "effect_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace synth {

namespace {

constexpr double k_tau = 2.0 * std::numbers::pi;

/// A topology-preserving state-variable filter: stable while its cutoff sweeps.
class SvFilter {
  public:
    // Cheap enough to call for each sample, as render_layer does; the filter memory is left alone,
    // so a moving cutoff does not click. tan grows without bound towards half the sample rate,
    // hence the cap: at 48000 the cutoff stops at 21600 Hz. A q below 0.1 counts as 0.1, which
    // also keeps the division from zero.
    void set(double hz, double q, int rate) {
        g_ = std::tan(std::numbers::pi * std::min(hz, 0.45 * rate) / rate);
        k_ = 1.0 / std::max(q, 0.1);
    }
    // One step yields the band part v1 and the low part v2, and the highpass is the input minus
    // both. The memory is updated before the mode is looked at, so it does not depend on the
    // output chosen. Scaling v1 by k_ keeps the bandpass at unity gain at its centre whatever q
    // is. A mode that is neither highpass nor bandpass gives the lowpass.
    double run(double x, const std::string& mode) {
        const double a1 = 1.0 / (1.0 + g_ * (g_ + k_));
        const double v1 = a1 * (ic1_ + g_ * (x - ic2_));
        const double v2 = ic2_ + g_ * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        if (mode == "highpass") return x - k_ * v1 - v2;
        if (mode == "bandpass") return v1 * k_;
        return v2;
    }

  private:
    double g_ = 0.1, k_ = 1.4, ic1_ = 0.0, ic2_ = 0.0;
};

double layer_length(const Layer& l) {
    return l.attack + l.hold + l.decay;
}

// `t` counts from the onset of the layer and is cut down stage by stage. An attack of 0 skips its
// branch, so nothing is divided by it. The decay does not reach zero by itself; layer_length ends
// the layer where it has fallen to a thousandth.
double envelope(const Layer& l, double t) {
    if (t < 0.0) return 0.0;
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.hold) return 1.0;
    t -= l.hold;
    return std::exp(-6.907755 * t / std::max(l.decay, 1e-4));  // -60 dB at `decay`
}

// `phase` counts whole cycles and may be any size; floor wraps it into 0..1. Noise ignores the
// phase and advances `seed` instead, so each call changes the caller's state. The seed must not be
// 0, because these shifts would keep it at 0; dividing by 2^31 maps its 32 bits to -1..1.
double wave_value(const std::string& wave, double phase, double duty, unsigned& seed) {
    const double p = phase - std::floor(phase);
    if (wave == "triangle") return 4.0 * std::abs(p - 0.5) - 1.0;
    if (wave == "square") return p < 0.5 ? 1.0 : -1.0;
    if (wave == "pulse") return p < duty ? 1.0 : -1.0;
    if (wave == "saw") return 2.0 * p - 1.0;
    if (wave == "noise") {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return static_cast<double>(seed) / 2147483648.0 - 1.0;
    }
    return std::sin(k_tau * p);
}

// Adds to `out` and grows it when needed, so layers and repeats may overlap in any order. Phases,
// filter and seed start afresh on each call, which makes the repeats of a layer identical, noise
// included.
void render_layer(const Layer& l, int rate, std::vector<double>& out, double onset) {
    const double length = layer_length(l);
    const auto first = static_cast<size_t>(std::max(0.0, onset) * rate);
    const auto count = static_cast<size_t>(length * rate);
    if (out.size() < first + count) out.resize(first + count, 0.0);
    const double sweep = l.sweep > 0.0 ? l.sweep : length;
    const double gain = std::pow(10.0, l.level_db / 20.0);
    double phase = 0.0, phase2 = 0.0, mod_phase = 0.0;
    unsigned seed = l.seed ? l.seed : 1;
    SvFilter filter;
    double semitones = l.steps.empty() ? 0.0 : l.steps.front();
    // At 48000 this is 1 - exp(-1/144), about 0.0069: each sample closes 0.7% of the gap to the
    // current step, and about 63% is closed after 144 samples.
    const double glide = 1.0 - std::exp(-1.0 / (0.003 * rate));  // steps slide over ~3 ms instead of clicking
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double s = std::min(t / sweep, 1.0);
        // Halfway from 440 to 880 Hz the linear sweep is at 660 Hz and the ratio sweep at about
        // 622 Hz, half an octave up. The ratio form needs both ends above zero.
        double f = l.freq_linear ? l.freq_from + (l.freq_to - l.freq_from) * s
                                 : l.freq_from * std::pow(l.freq_to / l.freq_from, s);
        if (!l.steps.empty()) {
            // The last step is held once the list runs out: with three steps of 0.05 s, the index
            // at 0.42 s is 8 and becomes 2.
            const auto step = std::min(l.steps.size() - 1, static_cast<size_t>(t / l.step_time));
            semitones += glide * (l.steps[step] - semitones);
            f *= std::pow(2.0, semitones / 12.0);
        }
        if (l.vibrato_depth > 0.0)
            f *= std::pow(2.0, l.vibrato_depth / 12.0 * std::sin(k_tau * l.vibrato_rate * t));
        double v;
        if (l.fm_ratio > 0.0) {
            // FM replaces the layer's wave with a sine carrier. The modulator advances by the
            // final `f`, so sweeps, steps and vibrato move both and their ratio stays fixed.
            const double index = l.fm_index * std::exp(-6.907755 * t / std::max(l.fm_decay, 1e-4));
            mod_phase += f * l.fm_ratio / rate;
            v = std::sin(k_tau * phase + index * std::sin(k_tau * mod_phase));
        } else {
            v = wave_value(l.wave, phase, l.duty, seed);
        }
        if (l.detune_cents != 0.0) {
            // The second voice has its own phase and takes the plain wave even when FM made the
            // first. A detune of 10 cents at 440 Hz gives about 442.5 Hz, so the two beat some 2.5
            // times a second.
            v = 0.5 * (v + wave_value(l.wave, phase2, l.duty, seed));
            phase2 += f * std::pow(2.0, l.detune_cents / 1200.0) / rate;
        }
        // Adding up f / rate keeps the wave continuous while the pitch moves; computing the phase
        // as f * t would make it jump.
        phase += f / rate;
        if (!l.filter.empty()) {
            // The cutoff moves over the whole layer, whatever `sweep` says about the pitch.
            const double c = l.cutoff_from * std::pow(l.cutoff_to / l.cutoff_from, std::min(t / length, 1.0));
            filter.set(c, l.q, rate);
            v = filter.run(v, l.filter);
        }
        // Dividing by the tanh of the full drive maps an input of 1 back to 1, so more drive adds
        // harmonics without raising the ceiling.
        if (l.drive > 0.0) v = std::tanh(v * (1.0 + l.drive)) / std::tanh(1.0 + l.drive);
        double amp = envelope(l, t) * gain;
        if (l.tremolo_depth > 0.0)
            amp *= 1.0 - l.tremolo_depth * (0.5 + 0.5 * std::sin(k_tau * l.tremolo_rate * t));
        out[first + i] += v * amp;
    }
}

bool number(std::istringstream& in, double& v) {
    return static_cast<bool>(in >> v);
}

}  // namespace

// Reads into `recipe` as it goes, so a failure leaves it partly filled, and layers are added to
// those already there. General settings must come before the first [layer]; after it the same
// words are refused as unknown layer settings.
bool parse_effect(const std::string& text, EffectRecipe& recipe, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int line_no = 0;
    Layer* layer = nullptr;
    while (std::getline(lines, line)) {
        ++line_no;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string key;
        if (!(in >> key)) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(line_no) + ": " + why;
            return false;
        };
        if (key == "[layer]") {
            recipe.layers.emplace_back();
            // Adding a layer can move the vector's storage, so the pointer is taken anew each
            // time.
            layer = &recipe.layers.back();
            continue;
        }
        bool ok = true;
        if (!layer) {
            double v = 0;
            if (key == "rate" && number(in, v))
                recipe.rate = static_cast<int>(v);
            else if (key == "peak" && number(in, v))
                recipe.peak_db = v;
            else if (key == "fade" && number(in, v))
                recipe.fade = v;
            else
                return fail("unknown or incomplete setting '" + key + "'");
            continue;
        }
        Layer& l = *layer;
        if (key == "wave") {
            ok = static_cast<bool>(in >> l.wave);
            static const char* waves[] = {"sine", "triangle", "square", "saw", "pulse", "noise"};
            if (ok && std::find(std::begin(waves), std::end(waves), l.wave) == std::end(waves))
                return fail("unknown wave '" + l.wave + "'");
        } else if (key == "freq") {
            // Takes "freq 440", "freq 440 880" and either form with a curve word. When no second
            // number follows, the failed read stops the stream, and clear() lets the word be read
            // after it.
            ok = number(in, l.freq_from);
            l.freq_to = l.freq_from;
            double to;
            if (ok && number(in, to)) l.freq_to = to;
            in.clear();
            std::string curve;
            if (in >> curve) l.freq_linear = curve == "linear";
        } else if (key == "steps") {
            l.steps.clear();
            for (double v; in >> v;) l.steps.push_back(v);
            ok = !l.steps.empty();
        } else if (key == "filter") {
            ok = static_cast<bool>(in >> l.filter) && number(in, l.cutoff_from);
            if (l.filter != "lowpass" && l.filter != "highpass" && l.filter != "bandpass")
                return fail("unknown filter '" + l.filter + "'");
            l.cutoff_to = l.cutoff_from;
            double v;
            if (ok && number(in, v)) l.cutoff_to = v;
            in.clear();
            std::string q;
            if (in >> q && q == "q") ok = number(in, l.q);
        } else if (key == "vibrato") {
            ok = number(in, l.vibrato_rate) && number(in, l.vibrato_depth);
        } else if (key == "tremolo") {
            ok = number(in, l.tremolo_rate) && number(in, l.tremolo_depth);
        } else if (key == "fm") {
            ok = number(in, l.fm_ratio) && number(in, l.fm_index);
            double v;
            if (ok && number(in, v)) l.fm_decay = v;
        } else if (key == "repeat") {
            double n;
            ok = number(in, n) && number(in, l.interval);
            l.repeat = std::max(1, static_cast<int>(n));
        } else {
            struct Field {
                const char* name;
                double* value;
            };
            // The table holds pointers to double, so the seed passes through a double, which holds
            // any 32-bit value exactly. It starts from the layer's own seed, so writing it back
            // after another setting changes nothing.
            double seed = l.seed;
            const Field fields[] = {{"start", &l.start},    {"sweep", &l.sweep}, {"step_time", &l.step_time},
                                    {"attack", &l.attack},  {"hold", &l.hold},   {"decay", &l.decay},
                                    {"level", &l.level_db}, {"duty", &l.duty},   {"detune", &l.detune_cents},
                                    {"drive", &l.drive},    {"seed", &seed}};
            auto field = std::find_if(std::begin(fields), std::end(fields),
                                      [&](const Field& f) { return key == f.name; });
            if (field == std::end(fields)) return fail("unknown layer setting '" + key + "'");
            ok = number(in, *field->value);
            l.seed = static_cast<unsigned>(seed);
        }
        if (!ok) return fail("bad value for '" + key + "'");
    }
    if (recipe.layers.empty()) {
        error = "no [layer] in the file";
        return false;
    }
    return true;
}

// The order matters: the trim limit and the final gain both use the peak of the full mix, so
// layers keep their balance and only the sum is scaled.
WavData render_effect(const EffectRecipe& recipe) {
    std::vector<double> mix;
    for (const Layer& l : recipe.layers)
        for (int r = 0; r < l.repeat; ++r) render_layer(l, recipe.rate, mix, l.start + r * l.interval);
    // Trim the inaudible tail, then fade the last few milliseconds so the end never clicks.
    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    // The limit is 60 dB below the peak. A silent mix has peak 0, where no sample lies below the
    // limit, so its length stays and its gain becomes 0.
    size_t end = mix.size();
    while (end > 0 && std::abs(mix[end - 1]) < peak * 1e-3) --end;
    mix.resize(end);
    // Counts back from the end: with 480 fade samples the last is multiplied by 0 and the one
    // before by 1/480. A sound shorter than the fade is faded over its whole length.
    const auto fade = std::min(mix.size(), static_cast<size_t>(recipe.fade * recipe.rate));
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= double(i) / double(fade);
    WavData out;
    out.rate = recipe.rate;
    out.channels = 1;
    const double gain = peak > 0.0 ? std::pow(10.0, recipe.peak_db / 20.0) / peak : 0.0;
    out.samples.reserve(mix.size());
    for (double v : mix) out.samples.push_back(static_cast<float>(v * gain));
    return out;
}

}  // namespace synth
