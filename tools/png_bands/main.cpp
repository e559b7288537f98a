// Rewrites a PNG file as a banded one with the same pixels: quorvel-png-bands IN OUT [ROWS_PER_BAND].

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw/banded_png.hpp"

namespace {

constexpr int k_default_band_rows = 256;

int fail(const std::string& why) {
    std::fprintf(stderr, "quorvel-png-bands: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return fail("usage: quorvel-png-bands IN OUT [ROWS_PER_BAND]");
    const std::string in = argv[1], out = argv[2];
    const int band_rows = argc == 4 ? std::atoi(argv[3]) : k_default_band_rows;
    // Since atoi gives 0 for text that is no number, this one test refuses "abc" as well as "0". A
    // bad count can only come from argv[3], because the default passes.
    if (band_rows < 1) return fail(std::string("not a row count: ") + argv[3]);
    std::FILE* f = std::fopen(in.c_str(), "rb");
    if (!f) return fail("cannot open " + in);
    spng_ctx* ctx = spng_ctx_new(0);
    spng_ihdr ihdr{};
    size_t size = 0;
    std::vector<unsigned char> rgba;
    // The steps run as a chain: each one is skipped once an earlier one has failed, so `error`
    // still holds the first failure at the end.
    int error = spng_set_png_file(ctx, f);
    if (!error) error = spng_get_ihdr(ctx, &ihdr);
    if (!error) error = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    if (!error) {
        rgba.resize(size);
        error = spng_decode_image(ctx, rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    // The context reads from the file, so it goes first. Both are released before `error` is
    // looked at, which covers the failed decode too.
    spng_ctx_free(ctx);
    std::fclose(f);
    if (error) return fail(in + ": " + spng_strerror(error));
    // Written beside the target and moved over it, so a failed run leaves no half file behind.
    const std::string temp = out + ".banding";
    if (!engine::BandedPng::write(temp, rgba.data(), static_cast<int>(ihdr.width),
                                  static_cast<int>(ihdr.height), band_rows)) {
        std::filesystem::remove(temp);
        return fail("cannot write " + out);
    }
    std::error_code ec;
    // The temporary name only adds a suffix to the target, so both lie in one directory and the
    // rename needs no copy between file systems.
    std::filesystem::rename(temp, out, ec);
    if (ec) return fail("cannot replace " + out + ": " + ec.message());
    return 0;
}
