#pragma once
// Turns a rendered piece into its final form: a seamless loop or a faded ending, at an even loudness.

#include "note_score.hpp"
#include "wav_file.hpp"

namespace synth {

/// Loudness every piece is brought to, in dB of full scale (RMS).
constexpr double k_music_rms_db = -17.0;
/// Highest peak allowed after the loudness gain, in dB of full scale.
constexpr double k_music_peak_db = -1.0;

/// A loop keeps exactly the song's length with the rendered overhang folded onto its start, so the
/// reverb of the last bar rings into the first; a piece that ends keeps its tail and fades out.
WavData master_track(const Score& score, const WavData& rendered);

}  // namespace synth
