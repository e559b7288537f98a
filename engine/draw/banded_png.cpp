/*
 * Writes and reads RGBA PNG files whose rows are grouped into bands that can be inflated
 * separately. write() filters and deflates the rows, fully flushes the compressor between bands,
 * and records where each band starts in an extra chunk ahead of the image data. open() checks the
 * chunks and that table and keeps the compressed stream without inflating it. decode_band() then
 * inflates one band from its offset straight into its rows of a surface. Both sides must agree on
 * the filters, the two-byte zlib header and the offsets, which count bytes of the joined IDAT
 * data.
 */
#include "engine/draw/banded_png.hpp"

#include <SDL.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr std::uint8_t k_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int k_channels = 4;
// No picture of ours comes near this; a larger file is not one of them.
constexpr std::size_t k_max_file = 256u * 1024u * 1024u;
constexpr int k_max_side = 16384;
// The zlib header before the first band's deflate data (no preset dictionary).
constexpr std::uint32_t k_zlib_header = 2;
constexpr std::size_t k_idat_bytes = 1u << 20;

// The values are the PNG filter type bytes: write() stores one ahead of each row and
// unfilter_row() switches on it.
enum Filter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// PNG integers have their highest byte first, so the bytes 0, 0, 1, 0 read as 256.
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t n) {
    put32(out, static_cast<std::uint32_t>(n));
    // The length field counts the data alone, while the checksum covers type and data, so the
    // position is taken after the length is written.
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(n + 4))));
}

// Picks whichever of left (a), above (b) and upper left (c) is closest to a + b - c. With a = 10,
// b = 20, c = 10 the estimate is 20 and b wins. Ties go to a, then b; reading and writing need the
// same order, or rows decode wrongly.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row filtered with `filter` against the row above (`up`, zeros above the first) into `out`.
void filter_row(Filter filter, const std::uint8_t* row, const std::uint8_t* up, std::size_t n,
                std::uint8_t* out) {
    for (std::size_t i = 0; i < n; ++i) {
        const int a = i >= k_channels ? row[i - k_channels] : 0, b = up[i],
                  c = i >= k_channels ? up[i - k_channels] : 0;
        int predicted = 0;
        switch (filter) {
            case None:
                break;
            case Sub:
                predicted = a;
                break;
            case Up:
                predicted = b;
                break;
            case Average:
                predicted = (a + b) / 2;
                break;
            case Paeth:
                predicted = paeth(a, b, c);
                break;
        }
        // The difference wraps modulo 256: a byte 5 predicted as 10 is stored as 251, and adding
        // 10 back gives 5 again. Predictions use the raw row, which is what the reader will have
        // restored by then.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}

// Undoes a row's filter in place against the row above (zeros above the first); false for an unknown filter.
bool unfilter_row(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* up, std::size_t n) {
    switch (filter) {
        case None:
            return true;
        case Sub:
            // The first pixel has no left neighbour and stays as it is. Going left to right
            // matters, because each byte adds one that is already restored.
            for (std::size_t i = k_channels; i < n; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - k_channels]);
            return true;
        case Up:
            for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + up[i]);
            return true;
        case Average:
            for (std::size_t i = 0; i < n; ++i) {
                const int a = i >= k_channels ? row[i - k_channels] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + (a + up[i]) / 2);
            }
            return true;
        case Paeth:
            for (std::size_t i = 0; i < n; ++i) {
                const int a = i >= k_channels ? row[i - k_channels] : 0,
                          c = i >= k_channels ? up[i - k_channels] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + paeth(a, up[i], c));
            }
            return true;
        default:
            return false;
    }
}

// The filter whose output bytes, read as signed, add up smallest: the usual guess at what deflates best. A
// band's first row may only use filters that ignore the row above, so the band decodes on its own.
Filter best_filter(const std::uint8_t* row, const std::uint8_t* up, std::size_t n, bool first_of_band,
                   std::vector<std::uint8_t>& scratch) {
    scratch.resize(n);
    Filter best = None;
    long long best_cost = -1;
    for (Filter f : {None, Sub, Up, Average, Paeth}) {
        if (first_of_band && f != None && f != Sub) continue;
        filter_row(f, row, up, n, scratch.data());
        long long cost = 0;
        // A byte of 250 stands for -6 and costs 6, so small differences of either sign count as
        // cheap.
        for (std::uint8_t v : scratch) cost += v < 128 ? v : 256 - v;
        // Only a strictly smaller cost replaces the choice, so a tie keeps the earlier filter,
        // with None first.
        if (best_cost < 0 || cost < best_cost) best = f, best_cost = cost;
    }
    return best;
}

}  // namespace

int BandedPng::band_rows(int index) const {
    // The last band may be shorter: 1000 rows in bands of 256 leave 1000 - 768 = 232 for index 3.
    return std::min(rows_per_band_, height_ - index * rows_per_band_);
}

std::optional<BandedPng> BandedPng::open(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> data;
    // A file that cannot be opened leaves the data empty, and the signature test below turns it
    // away.
    if (in) {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size <= 0 || static_cast<std::size_t>(size) > k_max_file) return std::nullopt;
        data.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(data.data()), size)) return std::nullopt;
    }
    if (data.size() < 8 || std::memcmp(data.data(), k_signature, 8) != 0) return std::nullopt;
    BandedPng png;
    bool header = false, ended = false;
    std::uint32_t band_count = 0;
    // Twelve bytes is the smallest chunk: length, type and checksum around no data. Chunks of
    // other types are checksummed and then skipped.
    for (std::size_t at = 8; at + 12 <= data.size() && !ended;) {
        const std::uint32_t length = be32(data.data() + at);
        // The loop condition keeps this subtraction from going below zero, and passing the test
        // keeps the body and checksum inside the data.
        if (length > data.size() - at - 12) return std::nullopt;
        const std::uint8_t* type = data.data() + at + 4;
        const std::uint8_t* body = type + 4;
        if (crc32(0, type, length + 4) != be32(body + length)) return std::nullopt;
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            // Clamping to one above the limit lets a value too large for int still fail the range
            // test after the loop.
            png.width_ = static_cast<int>(std::min<std::uint32_t>(be32(body), k_max_side + 1));
            png.height_ = static_cast<int>(std::min<std::uint32_t>(be32(body + 4), k_max_side + 1));
            // 8 bits a channel, RGBA, the standard compression and filters, not interlaced.
            header = body[8] == 8 && body[9] == 6 && body[10] == 0 && body[11] == 0 && body[12] == 0;
        } else if (std::memcmp(type, k_chunk, 4) == 0 && length >= 8) {
            png.rows_per_band_ = static_cast<int>(std::min<std::uint32_t>(be32(body), k_max_side));
            band_count = be32(body + 4);
            // The limit on the count is tested first, so 4 * band_count cannot overflow in the
            // length test.
            if (band_count == 0 || band_count > k_max_side || length != 8 + 4 * band_count)
                return std::nullopt;
            for (std::uint32_t i = 0; i < band_count; ++i) png.offsets_.push_back(be32(body + 8 + 4 * i));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The pieces are joined in file order, so a band may cross from one IDAT chunk into
            // the next.
            png.stream_.insert(png.stream_.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    if (!header || !ended || png.width_ < 1 || png.height_ < 1 || png.width_ > k_max_side ||
        png.height_ > k_max_side || png.rows_per_band_ < 1 || png.offsets_.empty())
        return std::nullopt;
    // Rounds up so that a short last band counts: 1000 rows in bands of 256 give (1000 + 255) /
    // 256 = 4.
    const auto bands =
        static_cast<std::uint32_t>((png.height_ + png.rows_per_band_ - 1) / png.rows_per_band_);
    if (bands != band_count || png.offsets_.front() != k_zlib_header) return std::nullopt;
    for (std::size_t i = 0; i < png.offsets_.size(); ++i) {
        // Offsets must rise strictly and the last must lie inside the stream, so no band is empty
        // and decode_band() can subtract begin from end.
        const std::uint32_t next = i + 1 < png.offsets_.size() ? png.offsets_[i + 1] : png.stream_.size();
        if (png.offsets_[i] >= next) return std::nullopt;
    }
    return png;
}

// Uses its own inflate state and writes just the rows of this band, so bands can be decoded in any
// order. On failure, rows decoded before the damage remain in the surface.
bool BandedPng::decode_band(int index, SDL_Surface* into) const {
    if (index < 0 || index >= band_count() || !into || into->w != width_ || into->h != height_ ||
        into->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const std::size_t n = static_cast<std::size_t>(width_) * k_channels;
    // Two rows, each with its filter byte in front. The zeros serve as the row above for the first
    // row of the band.
    std::vector<std::uint8_t> rows(2 * (n + 1), 0);
    std::uint8_t* row = rows.data();
    std::uint8_t* up = rows.data() + n + 1;
    const std::uint32_t begin = offsets_[static_cast<std::size_t>(index)];
    const std::uint32_t end = index + 1 < band_count() ? offsets_[static_cast<std::size_t>(index) + 1]
                                                       : static_cast<std::uint32_t>(stream_.size());
    z_stream z{};
    // Negative window bits select raw deflate data: a band starts past the zlib header, and no
    // stream checksum is verified here.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(stream_.data() + begin);
    z.avail_in = end - begin;
    bool ok = true;
    const int first = index * rows_per_band_;
    for (int y = first; y < first + band_rows(index) && ok; ++y) {
        z.next_out = row;
        z.avail_out = static_cast<uInt>(n + 1);
        int status = Z_OK;
        while (z.avail_out > 0 && status == Z_OK) status = inflate(&z, Z_SYNC_FLUSH);
        // A band's first row must not lean on the row above, which this band never saw.
        ok = z.avail_out == 0 && (status == Z_OK || status == Z_STREAM_END) &&
             (y != first || row[0] == None || row[0] == Sub) && unfilter_row(row[0], row + 1, up + 1, n);
        if (!ok) break;
        // y counts from the top of the whole picture, so each band lands at its final place.
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) + y * into->pitch);
        const std::uint8_t* px = row + 1;
        // Turns RGBA bytes into ARGB words: 0x10, 0x20, 0x30, 0xff becomes 0xff102030.
        for (int x = 0; x < width_; ++x, px += k_channels)
            out[x] = (Uint32{px[3]} << 24) | (Uint32{px[0]} << 16) | (Uint32{px[1]} << 8) | px[2];
        // The restored row becomes the row above for the next one, and the old buffer is reused
        // without copying.
        std::swap(row, up);
    }
    if (ok) {
        // The band's data ends just where the next band starts, or with the stream's last block: a damaged
        // file that happened to inflate does not.
        std::uint8_t extra = 0;
        z.next_out = &extra;
        z.avail_out = 1;
        // The spare byte must stay unused, or the band holds more than its rows. Before the last
        // band the test is on consumed input, since the stream has not ended there; in the last
        // band the zlib checksum stays unread, so the end status is tested instead.
        const int status = inflate(&z, Z_SYNC_FLUSH);
        ok = z.avail_out == 1 && (index + 1 == band_count() ? status == Z_STREAM_END : z.avail_in == 0);
    }
    // Failures in the row loop set ok rather than return, so the inflate state is released on this
    // one path.
    inflateEnd(&z);
    return ok;
}

bool BandedPng::write(const std::string& file, const std::uint8_t* rgba, int w, int h, int band_rows) {
    if (!rgba || w < 1 || h < 1 || w > k_max_side || h > k_max_side || band_rows < 1) return false;
    const std::size_t n = static_cast<std::size_t>(w) * k_channels;
    z_stream z{};
    // Positive window bits add the zlib header and trailing checksum, which make the joined bands
    // one ordinary PNG stream.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    std::vector<std::uint8_t> stream, filtered(n + 1), scratch;
    std::vector<std::uint32_t> offsets;
    const std::vector<std::uint8_t> zeros(n, 0);
    // Feeds bytes to the compressor and appends what comes out. A full buffer may mean more output
    // is waiting, so it calls again with the same flush; when finishing, it goes on until the
    // stream reports its end.
    auto pump = [&](const std::uint8_t* in, std::size_t len, int flush) {
        z.next_in = const_cast<Bytef*>(in);
        z.avail_in = static_cast<uInt>(len);
        std::uint8_t buffer[1 << 16];
        int status = Z_OK;
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            status = deflate(&z, flush);
            stream.insert(stream.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        return status != Z_STREAM_ERROR;
    };
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        // After the previous band's full flush the stream size is exactly where the next band
        // begins. Before the first row nothing has been written yet, so its offset is the header
        // size instead.
        const bool first_of_band = y % band_rows == 0;
        if (first_of_band)
            offsets.push_back(y == 0 ? k_zlib_header : static_cast<std::uint32_t>(stream.size()));
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * n;
        const std::uint8_t* up = first_of_band ? zeros.data() : row - n;
        const Filter f = best_filter(row, up, n, first_of_band, scratch);
        filtered[0] = f;
        filter_row(f, row, up, n, filtered.data() + 1);
        // The last row closes its band even when the band is short, and finishes the stream
        // instead of flushing it.
        const bool band_ends = (y + 1) % band_rows == 0 || y + 1 == h;
        // A full flush before the next band lets it start inflating on its own.
        ok = pump(filtered.data(), filtered.size(),
                  y + 1 == h  ? Z_FINISH
                  : band_ends ? Z_FULL_FLUSH
                              : Z_NO_FLUSH);
    }
    deflateEnd(&z);
    if (!ok) return false;

    std::vector<std::uint8_t> out(k_signature, k_signature + 8), body;
    put32(body, static_cast<std::uint32_t>(w));
    put32(body, static_cast<std::uint32_t>(h));
    // Bit depth 8, colour type 6 (RGBA), then standard compression, standard filters and no
    // interlacing: the same five bytes open() insists on.
    body.insert(body.end(), {8, 6, 0, 0, 0});
    put_chunk(out, "IHDR", body.data(), body.size());
    body.clear();
    put32(body, static_cast<std::uint32_t>(band_rows));
    put32(body, static_cast<std::uint32_t>(offsets.size()));
    for (std::uint32_t offset : offsets) put32(body, offset);
    // The table can be built only now, with all offsets known, yet it goes ahead of the image
    // data; that is why the stream is compressed in memory first.
    put_chunk(out, k_chunk, body.data(), body.size());
    for (std::size_t at = 0; at < stream.size(); at += k_idat_bytes)
        put_chunk(out, "IDAT", stream.data() + at, std::min(k_idat_bytes, stream.size() - at));
    put_chunk(out, "IEND", nullptr, 0);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open or write leaves the stream in a failed state, so this one result covers them
    // all.
    return static_cast<bool>(f.flush());
}

}  // namespace engine
