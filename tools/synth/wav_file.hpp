#pragma once
// Reading and writing plain PCM WAV files for the sound tool.

#include <string>
#include <vector>

namespace synth {

/// Interleaved samples in [-1, 1] with their layout.
struct WavData {
    int channels = 1;            ///< 1 or 2
    int rate = 48000;            ///< frames per second
    std::vector<float> samples;  ///< interleaved
};

/// Writes 16-bit PCM with a little triangular dither; false when the file cannot be written.
bool write_wav(const std::string& path, const WavData& data);
/// Reads 16-bit, 24-bit, 32-bit integer or 32-bit float PCM; false on anything else.
bool read_wav(const std::string& path, WavData& data);

}  // namespace synth
