/*
 * Converts between interleaved float samples and RIFF/WAVE bytes, building each little-endian
 * field byte by byte so the host's byte order does not matter for integers. The writer emits one
 * fixed header followed by dithered 16-bit samples. The reader loads the whole file, then walks
 * its chunks until it meets sample data, using the layout taken from the format chunk before it. A
 * failed read can leave the caller's WavData partly changed.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace synth {

namespace {
void put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xff));
    f.put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v & 0xffff));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}
std::uint32_t get32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

bool write_wav(const std::string& path, const WavData& data) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto bytes = static_cast<std::uint32_t>(data.samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, static_cast<std::uint16_t>(data.channels));
    put32(f, static_cast<std::uint32_t>(data.rate));
    put32(f, static_cast<std::uint32_t>(data.rate * data.channels * 2));
    put16(f, static_cast<std::uint16_t>(data.channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    // A fixed-seed dither keeps quiet tails smooth and the output identical from build to build.
    std::uint32_t seed = 0x9e3779b9u;
    auto noise = [&seed] {
        // This xorshift step never reaches zero from a nonzero seed; a zero seed would stay zero
        // and give no dither.
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return static_cast<float>(seed) / 4294967296.0f;
    };
    for (float s : data.samples) {
        // The difference of two uniform values is triangular around zero, at most about one 16-bit
        // step either way.
        const float dither = (noise() - noise()) / 32768.0f;
        // Clamping after the dither keeps the scaled value within ±32767, so the 16-bit cast
        // cannot wrap.
        const float v = std::clamp(s + dither, -1.0f, 1.0f);
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))));
    }
    return static_cast<bool>(f);
}

bool read_wav(const std::string& path, WavData& data) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no bytes and fails here too.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    int format = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = get32(&bytes[at + 4]);
        const size_t body = at + 8;
        // A chunk claiming more bytes than remain is rejected before its body is read.
        if (body + size > bytes.size()) return false;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            format = get16(&bytes[body]);
            data.channels = get16(&bytes[body + 2]);
            data.rate = static_cast<int>(get32(&bytes[body + 4]));
            bits = get16(&bytes[body + 14]);
            // In the extensible layout the real format code opens the sub-format field at offset
            // 24, hence the 26-byte minimum.
            if (format == 0xfffe && size >= 26) format = get16(&bytes[body + 24]);  // extensible header
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && format != 0) {
            const int width = bits / 8;
            if (width <= 0 || data.channels <= 0) return false;
            const size_t count = size / static_cast<size_t>(width);
            data.samples.resize(count);
            const unsigned char* p = &bytes[body];
            for (size_t i = 0; i < count; ++i, p += width) {
                if (format == 3 && bits == 32) {
                    float v;
                    std::memcpy(&v, p, 4);
                    data.samples[i] = v;
                } else if (format == 1 && bits == 16) {
                    data.samples[i] = static_cast<std::int16_t>(get16(p)) / 32768.0f;
                } else if (format == 1 && bits == 24) {
                    // Shifting up by 8 puts the 24-bit sign in bit 31, so the shift back extends
                    // it: bytes 00 00 80 become -8388608, or -1.0.
                    const auto raw = static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) << 8;
                    data.samples[i] = static_cast<float>(static_cast<std::int32_t>(raw) >> 8) / 8388608.0f;
                } else if (format == 1 && bits == 32) {
                    data.samples[i] = static_cast<float>(static_cast<std::int32_t>(get32(p))) / 2147483648.0f;
                } else {
                    return false;
                }
            }
            return true;
        }
        // Chunks are padded to even length: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1);
    }
    return false;
}

}  // namespace synth
