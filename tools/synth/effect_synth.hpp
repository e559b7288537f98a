#pragma once
// Sound effects from small parameter files: layers of oscillators and noise with sweeps and envelopes.

#include <string>
#include <vector>

#include "wav_file.hpp"

namespace synth {

/// One voice of an effect: a waveform, its pitch path, its envelope and an optional filter.
struct Layer {
    std::string wave = "sine";    ///< sine, triangle, square, saw, pulse or noise
    double start = 0.0;           ///< onset in seconds
    double freq_from = 440.0;     ///< pitch at the onset, Hz
    double freq_to = 440.0;       ///< pitch at the end of the sweep, Hz
    bool freq_linear = false;     ///< sweep linearly instead of by ratio
    double sweep = -1.0;          ///< seconds of the sweep; below 0 means the whole layer
    std::vector<double> steps;    ///< semitone offsets played one after another
    double step_time = 0.05;      ///< seconds per step
    double attack = 0.002;        ///< linear rise, seconds
    double hold = 0.0;            ///< full level after the rise, seconds
    double decay = 0.2;           ///< seconds to fall by 60 dB
    double level_db = 0.0;        ///< layer level
    double duty = 0.5;            ///< pulse width for `pulse`
    double vibrato_rate = 0.0;    ///< Hz
    double vibrato_depth = 0.0;   ///< semitones
    double tremolo_rate = 0.0;    ///< Hz
    double tremolo_depth = 0.0;   ///< 0..1
    double fm_ratio = 0.0;        ///< modulator frequency over carrier; 0 turns FM off
    double fm_index = 0.0;        ///< modulation depth in radians at the onset
    double fm_decay = 1.0;        ///< seconds for the depth to fall by 60 dB
    double detune_cents = 0.0;    ///< adds a second oscillator this far away, for beating hums
    std::string filter;           ///< lowpass, highpass or bandpass; empty for none
    double cutoff_from = 1000.0;  ///< filter cutoff at the onset, Hz
    double cutoff_to = 1000.0;    ///< filter cutoff at the end of the layer, Hz
    double q = 0.707;             ///< filter sharpness
    double drive = 0.0;           ///< soft saturation amount
    int repeat = 1;               ///< plays the layer this many times
    double interval = 0.1;        ///< seconds between repeats
    unsigned seed = 1;            ///< noise seed, so every build makes the same sound
};

/// A whole effect: its layers and output settings.
struct EffectRecipe {
    int rate = 48000;       ///< output frames per second
    double peak_db = -1.0;  ///< loudest sample after normalising
    double fade = 0.01;     ///< fade at the very end, seconds
    std::vector<Layer> layers;
};

/// Parses a parameter file; on failure returns false with a message naming the line.
bool parse_effect(const std::string& text, EffectRecipe& recipe, std::string& error);
/// Renders an effect to mono samples, trimmed after the last audible sample.
WavData render_effect(const EffectRecipe& recipe);

}  // namespace synth
