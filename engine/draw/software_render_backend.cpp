#include "engine/draw/software_render_backend.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engine/draw/canvas.hpp"
#include "engine/draw/texture.hpp"

namespace engine {

namespace {

// Tints in 8.8 fixed point; up to four times brighter is kept, more saturates anyway.
struct Tint {
    int r, g, b, a;
    bool white;
};

Tint fixed_tint(Color c) {
    auto ch = [](float v) { return clamp(static_cast<int>(v * 256.0f + 0.5f), 0, 1024); };
    Tint t{ch(c.r), ch(c.g), ch(c.b), clamp(static_cast<int>(c.a * 256.0f + 0.5f), 0, 256), false};
    t.white = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
    return t;
}

inline Uint32 div255(Uint32 x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// One source pixel (ARGB) tinted and mixed or added onto one destination pixel.
template <bool additive>
inline void put(Uint32& dst, Uint32 src, const Tint& t) {
    Uint32 sa = ((src >> 24) * static_cast<Uint32>(t.a)) >> 8;
    if (sa == 0) return;
    Uint32 sr = std::min<Uint32>(255, (((src >> 16) & 255) * static_cast<Uint32>(t.r)) >> 8);
    Uint32 sg = std::min<Uint32>(255, (((src >> 8) & 255) * static_cast<Uint32>(t.g)) >> 8);
    Uint32 sb = std::min<Uint32>(255, ((src & 255) * static_cast<Uint32>(t.b)) >> 8);
    Uint32 d = dst;
    Uint32 dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
    if constexpr (additive) {
        dr = std::min<Uint32>(255, dr + div255(sr * sa));
        dg = std::min<Uint32>(255, dg + div255(sg * sa));
        db = std::min<Uint32>(255, db + div255(sb * sa));
    } else {
        Uint32 ia = 255 - sa;
        dr = div255(sr * sa + dr * ia);
        dg = div255(sg * sa + dg * ia);
        db = div255(sb * sa + db * ia);
        da = sa + div255(da * ia);
    }
    dst = (da << 24) | (dr << 16) | (dg << 8) | db;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at a time on processors that have AVX2 (checked once at run time); same arithmetic as below.
#define QV_AVX2 __attribute__((target("avx2")))

QV_AVX2 inline __m256i avx_div255(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(1));
    x = _mm256_add_epi16(x, _mm256_srli_epi16(x, 8));
    return _mm256_srli_epi16(x, 8);
}

template <bool additive>
QV_AVX2 inline __m256i avx_half(__m256i s16, __m256i d16, __m256i tint, bool white) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alpha_lane = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    if (!white) s16 = _mm256_srli_epi16(_mm256_mullo_epi16(s16, tint), 8);
    __m256i a16 =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    if constexpr (additive) {
        __m256i add = avx_div255(_mm256_mullo_epi16(_mm256_andnot_si256(alpha_lane, s16), a16));
        return _mm256_adds_epu16(d16, add);
    } else {
        s16 = _mm256_or_si256(_mm256_andnot_si256(alpha_lane, s16), _mm256_and_si256(alpha_lane, full));
        __m256i ia = _mm256_sub_epi16(full, a16);
        return avx_div255(_mm256_add_epi16(_mm256_mullo_epi16(s16, a16), _mm256_mullo_epi16(d16, ia)));
    }
}

template <bool additive>
QV_AVX2 int blend_row_avx2(Uint32* dst, const Uint32* src, int n, const Tint& t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tint = _mm256_set_epi16(
        static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b),
        static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b),
        static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b),
        static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b));
    const __m256i alpha_bytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i alphas = _mm256_and_si256(sp, alpha_bytes);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) continue;
        if (!additive && t.a == 256 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alpha_bytes)) == -1) {
            // Opaque pixels replace the frame: only their tint needs working out.
            if (!t.white) {
                __m256i lo = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sp, zero), tint), 8);
                __m256i hi = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sp, zero), tint), 8);
                sp = _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha_bytes);
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), sp);
            continue;
        }
        __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i lo =
            avx_half<additive>(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), tint, t.white);
        __m256i hi =
            avx_half<additive>(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), tint, t.white);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

// One colour mixed over a row: the colour's share is worked out once, only the frame's share per pixel.
QV_AVX2 int mix_solid_avx2(Uint32* dst, int n, Uint32 colour, Uint32 alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour | 0xFF000000u)), zero);
    const __m256i a16 = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - alpha));
    // The alpha lane of the colour is 255, so an opaque frame stays opaque.
    const __m256i share = _mm256_mullo_epi16(c16, a16);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i lo =
            avx_div255(_mm256_add_epi16(share, _mm256_mullo_epi16(_mm256_unpacklo_epi8(dp, zero), ia)));
        __m256i hi =
            avx_div255(_mm256_add_epi16(share, _mm256_mullo_epi16(_mm256_unpackhi_epi8(dp, zero), ia)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

bool has_avx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

// Tints a row of source pixels and mixes or adds them onto the frame, four at a time where the processor
// allows (tints up to 1; brighter ones take the exact path one pixel at a time).
template <bool additive>
void blend_row(Uint32* dst, const Uint32* src, int n, const Tint& t) {
    int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (t.r <= 256 && t.g <= 256 && t.b <= 256 && has_avx2()) i = blend_row_avx2<additive>(dst, src, n, t);
#endif
#if defined(__SSE2__)
    if (t.r <= 256 && t.g <= 256 && t.b <= 256) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(255);
        const __m128i one = _mm_set1_epi16(1);
        // Lanes in memory order: blue, green, red, alpha.
        const __m128i tint =
            _mm_set_epi16(static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                          static_cast<short>(t.b), static_cast<short>(t.a), static_cast<short>(t.r),
                          static_cast<short>(t.g), static_cast<short>(t.b));
        const __m128i alpha_lane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        auto div255 = [&](__m128i x) {
            x = _mm_add_epi16(x, one);
            x = _mm_add_epi16(x, _mm_srli_epi16(x, 8));
            return _mm_srli_epi16(x, 8);
        };
        auto two = [&](__m128i s16, __m128i d16) {
            if (!t.white) s16 = _mm_srli_epi16(_mm_mullo_epi16(s16, tint), 8);
            __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
            if constexpr (additive) {
                // The frame keeps its own alpha; colours add, saturating at 255.
                __m128i add = div255(_mm_mullo_epi16(_mm_andnot_si128(alpha_lane, s16), a16));
                return _mm_adds_epu16(d16, add);
            } else {
                // The alpha lane blends 255 over the frame's alpha, so an opaque frame stays opaque.
                s16 = _mm_or_si128(_mm_andnot_si128(alpha_lane, s16), _mm_and_si128(alpha_lane, full));
                __m128i ia = _mm_sub_epi16(full, a16);
                return div255(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, ia)));
            }
        };
        const __m128i alpha_bytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 4 <= n; i += 4) {
            __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            // Four fully transparent pixels change nothing; four opaque untinted ones simply replace the
            // frame.
            __m128i alphas = _mm_and_si128(sp, alpha_bytes);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) == 0xFFFF) continue;
            if (!additive && t.white && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alpha_bytes)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), sp);
                continue;
            }
            __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i lo = two(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
            __m128i hi = two(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) put<additive>(dst[i], src[i], t);
}

void blend_row(bool additive, Uint32* dst, const Uint32* src, int n, const Tint& t) {
    if (additive)
        blend_row<true>(dst, src, n, t);
    else
        blend_row<false>(dst, src, n, t);
}

// Texel coordinates in 16.16 fixed point along a row: the first pixel's and the step per pixel.
struct Stepper {
    std::int32_t u, v, du, dv;
};

// The pixels of a picture as the gathering reads them.
struct Texels {
    const Uint32* pixels;
    int w, h, pitch;
};

// Which squares of a picture are wholly transparent; no map means none are known to be.
struct BlankMap {
    const std::uint8_t* flags = nullptr;
    int columns = 0;
};

// Pixels gathered per piece of a row: short enough that a piece crosses at most two blank squares each way.
constexpr int k_gather_piece = 16;
static_assert(k_gather_piece <= Texture::k_blank_block);

inline std::int32_t texel_of(std::int32_t fixed, std::int32_t max) {
    return std::min(std::max(fixed >> 16, 0), max);
}

// True when every texel from the first to the last step of a piece lies in transparent squares. The
// steps run in a straight line, so the squares between the two ends' squares hold them all.
bool piece_is_blank(const BlankMap& blank, const Texels& tex, std::int32_t u0, std::int32_t v0,
                    std::int32_t u1, std::int32_t v1) {
    const int bx0 = texel_of(std::min(u0, u1), tex.w - 1) / Texture::k_blank_block;
    const int bx1 = texel_of(std::max(u0, u1), tex.w - 1) / Texture::k_blank_block;
    const int by0 = texel_of(std::min(v0, v1), tex.h - 1) / Texture::k_blank_block;
    const int by1 = texel_of(std::max(v0, v1), tex.h - 1) / Texture::k_blank_block;
    for (int by = by0; by <= by1; ++by)
        for (int bx = bx0; bx <= bx1; ++bx)
            if (!blank.flags[by * blank.columns + bx]) return false;
    return true;
}

// Reads `n` texels along a row into `out`, nearest texel per pixel, clamped to the picture's edges. Pieces
// wholly inside the picture skip the clamps, and pieces wholly in transparent squares come out transparent
// without reading the picture.
void gather_row(Uint32* out, int n, Stepper s, const Texels& tex, const BlankMap& blank) {
    const std::int32_t umax = tex.w - 1, vmax = tex.h - 1;
    const std::int64_t ulimit = static_cast<std::int64_t>(tex.w) << 16,
                       vlimit = static_cast<std::int64_t>(tex.h) << 16;
    for (int k = 0; k < n;) {
        const int len = std::min(k_gather_piece, n - k);
        const std::int32_t u_last = s.u + s.du * (len - 1), v_last = s.v + s.dv * (len - 1);
        if (blank.flags && piece_is_blank(blank, tex, s.u, s.v, u_last, v_last)) {
            std::fill(out + k, out + k + len, 0u);
        } else if (std::min(s.u, u_last) >= 0 && std::min(s.v, v_last) >= 0 &&
                   std::max(s.u, u_last) < ulimit && std::max(s.v, v_last) < vlimit) {
            std::int32_t iu = s.u, iv = s.v;
            for (int i = 0; i < len; ++i, iu += s.du, iv += s.dv)
                out[k + i] = tex.pixels[(iv >> 16) * tex.pitch + (iu >> 16)];
        } else {
            std::int32_t iu = s.u, iv = s.v;
            for (int i = 0; i < len; ++i, iu += s.du, iv += s.dv)
                out[k + i] = tex.pixels[texel_of(iv, vmax) * tex.pitch + texel_of(iu, umax)];
        }
        k += len;
        s.u += s.du * len;
        s.v += s.dv * len;
    }
}

// True when the rectangle a, b, c, d stands upright with its picture unturned, so rows of it map to rows of
// the picture.
bool upright_rect(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                  const RenderVertex& d) {
    auto same = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
    const bool upright = same(a.position.y, b.position.y) && same(b.position.x, c.position.x) &&
                         same(c.position.y, d.position.y) && same(d.position.x, a.position.x);
    return upright && same(a.uv.x, d.uv.x) && same(b.uv.x, c.uv.x) && same(a.uv.y, b.uv.y) &&
           same(c.uv.y, d.uv.y);
}

// At most this many turned layers are kept (the menu turns two: its background and its stars).
constexpr size_t k_max_turned_layers = 3;

}  // namespace

SoftwareRenderBackend::SoftwareRenderBackend(SDL_Surface* target) : target_(target) {
    set_clip({});
}

SoftwareRenderBackend::~SoftwareRenderBackend() = default;

void SoftwareRenderBackend::clear(Color c) {
    auto to8 = [](float v) { return static_cast<Uint32>(clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    Call call;
    call.clear = true;
    call.clear_pixel = (to8(c.a) << 24) | (to8(c.r) << 16) | (to8(c.g) << 8) | to8(c.b);
    calls_.push_back(std::move(call));
}

void SoftwareRenderBackend::set_clip(const Rect2& r) {
    clip_[0] = 0, clip_[1] = 0, clip_[2] = target_->w, clip_[3] = target_->h;
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    clip_[0] = std::max(clip_[0], static_cast<int>(std::floor(r.position.x)));
    clip_[1] = std::max(clip_[1], static_cast<int>(std::floor(r.position.y)));
    clip_[2] = std::min(clip_[2], static_cast<int>(std::ceil(r.end().x)));
    clip_[3] = std::min(clip_[3], static_cast<int>(std::ceil(r.end().y)));
}

void SoftwareRenderBackend::draw_triangles(const Texture* texture, const RenderVertex* v, int count,
                                           const int* idx, int index_count, BlendMode blend) {
    if ((texture && texture->pixel_width() <= 0) || count <= 0 || index_count < 3) return;
    Call call;
    call.texture = texture;
    // A picture made just for this drawing stays alive until the frame is rasterised.
    call.keep = texture ? texture->weak_from_this().lock() : nullptr;
    call.blend = blend;
    call.first_vertex = static_cast<int>(vertices_.size());
    call.vertex_count = count;
    call.first_index = static_cast<int>(indices_.size());
    call.index_count = index_count;
    std::copy(clip_, clip_ + 4, call.clip);
    float lo = v[0].position.y, hi = lo;
    for (int i = 0; i < count; ++i) {
        vertices_.push_back(v[i]);
        lo = std::min(lo, v[i].position.y);
        hi = std::max(hi, v[i].position.y);
    }
    indices_.insert(indices_.end(), idx, idx + index_count);
    call.top = static_cast<int>(std::floor(lo)) - 1;
    call.bottom = static_cast<int>(std::ceil(hi)) + 1;
    calls_.push_back(std::move(call));
}

void SoftwareRenderBackend::flush() {
    // The frame is drawn one band of rows at a time, every drawing in turn, so the band stays in the
    // processor's cache while the layers pile up on it instead of the whole frame streaming through memory
    // once per layer.
    const int h = target_->h, pitch = target_->pitch / 4;
    auto* frame = static_cast<Uint32*>(target_->pixels);
    // Pictures drawn for the first time are decoded together, several at once, before the bands start.
    std::vector<const Texture*> pictures;
    for (const Call& call : calls_)
        if (call.texture && !call.texture->is_decoded()) pictures.push_back(call.texture);
    Texture::decode_all(pictures);
    find_turned_layers();
    for (int band = 0; band < h; band += k_band_rows) {
        const int band_end = std::min(band + k_band_rows, h);
        for (const Call& call : calls_) {
            if (call.clear) {
                for (int y = band; y < band_end; ++y)
                    std::fill(frame + y * pitch, frame + y * pitch + target_->w, call.clear_pixel);
                continue;
            }
            if (call.bottom < band || call.top >= band_end) continue;
            if (call.texture && !call.texture->surface()) continue;
            clip_x0_ = call.clip[0], clip_x1_ = call.clip[2];
            clip_y0_ = std::max(call.clip[1], band), clip_y1_ = std::min(call.clip[3], band_end);
            if (clip_y0_ >= clip_y1_ || clip_x0_ >= clip_x1_) continue;
            if (call.layer >= 0 && !call.gather) {
                blend_layer(call);
                continue;
            }
            gather_into_ = call.layer >= 0 ? layers_[static_cast<size_t>(call.layer)].pixels.data() : nullptr;
            execute(call);
            gather_into_ = nullptr;
        }
    }
    // A layer no drawing came back to is let go.
    std::erase_if(layers_, [](const TurnedLayer& layer) { return !layer.used; });
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

void SoftwareRenderBackend::find_turned_layers() {
    for (TurnedLayer& layer : layers_) layer.used = false;
    const float frame_area = static_cast<float>(target_->w) * static_cast<float>(target_->h);
    for (Call& call : calls_) {
        if (call.clear || !call.keep || call.vertex_count != 4 || call.index_count != 6) continue;
        const RenderVertex* v = vertices_.data() + call.first_vertex;
        const int* idx = indices_.data() + call.first_index;
        // The canvas's rectangle as (a, b, c) and (a, c, d), in one colour and turned.
        bool in_range = true;
        for (int i = 0; i < 6; ++i) in_range = in_range && idx[i] >= 0 && idx[i] < 4;
        if (!in_range || idx[3] != idx[0] || idx[4] != idx[2]) continue;
        const RenderVertex* quad[4] = {&v[idx[0]], &v[idx[1]], &v[idx[2]], &v[idx[5]]};
        if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color) ||
            upright_rect(*quad[0], *quad[1], *quad[2], *quad[3]))
            continue;
        Vec2 lo = quad[0]->position, hi = lo;
        for (const RenderVertex* q : quad) {
            lo = {std::min(lo.x, q->position.x), std::min(lo.y, q->position.y)};
            hi = {std::max(hi.x, q->position.x), std::max(hi.y, q->position.y)};
        }
        const float covered = std::max(0.0f, std::min(hi.x, static_cast<float>(call.clip[2])) -
                                                 std::max(lo.x, static_cast<float>(call.clip[0]))) *
                              std::max(0.0f, std::min(hi.y, static_cast<float>(call.clip[3])) -
                                                 std::max(lo.y, static_cast<float>(call.clip[1])));
        if (covered >= k_turned_layer_share * frame_area) call.layer = turned_layer_for(call, quad);
    }
}

int SoftwareRenderBackend::turned_layer_for(Call& call, const RenderVertex* const* quad) {
    auto matches = [&](const TurnedLayer& layer) {
        if (layer.used || layer.texture.lock() != call.keep || layer.blend != call.blend ||
            layer.pixel_version != call.texture->pixel_version() ||
            !std::equal(call.clip, call.clip + 4, layer.clip))
            return false;
        for (int k = 0; k < 4; ++k)
            if (std::fabs(layer.uvs[k].x - quad[k]->uv.x) > 1e-6f ||
                std::fabs(layer.uvs[k].y - quad[k]->uv.y) > 1e-6f)
                return false;
        return true;
    };
    size_t index = 0;
    while (index < layers_.size() && !matches(layers_[index])) ++index;
    if (index == layers_.size()) {
        if (layers_.size() >= k_max_turned_layers) return -1;
        layers_.emplace_back();
    }
    TurnedLayer& layer = layers_[index];
    layer.used = true;
    // Moved by less than half a pixel anywhere (the picture's corners move most), the gathered pixels stand.
    float moved = layer.pixels.empty() ? k_reuse_distance + 1.0f : 0.0f;
    for (int k = 0; k < 4; ++k) moved = std::max(moved, (quad[k]->position - layer.corners[k]).length());
    if (moved <= k_reuse_distance) return static_cast<int>(index);
    layer.texture = call.keep;
    layer.pixel_version = call.texture->pixel_version();
    layer.blend = call.blend;
    std::copy(call.clip, call.clip + 4, layer.clip);
    for (int k = 0; k < 4; ++k) layer.corners[k] = quad[k]->position, layer.uvs[k] = quad[k]->uv;
    // Where the picture does not reach stays transparent, which blends to nothing.
    layer.pixels.assign(static_cast<size_t>(target_->w) * static_cast<size_t>(target_->h), 0);
    call.gather = true;
    return static_cast<int>(index);
}

void SoftwareRenderBackend::blend_layer(const Call& call) {
    const TurnedLayer& layer = layers_[static_cast<size_t>(call.layer)];
    const Tint tint = fixed_tint(vertices_[static_cast<size_t>(call.first_vertex)].color);
    const bool additive = call.blend == BlendMode::Add;
    const int pitch = target_->pitch / 4;
    auto* frame = static_cast<Uint32*>(target_->pixels);
    for (int y = clip_y0_; y < clip_y1_; ++y)
        blend_row(additive, frame + y * pitch + clip_x0_,
                  layer.pixels.data() + static_cast<size_t>(y) * target_->w + clip_x0_, clip_x1_ - clip_x0_,
                  tint);
}

void SoftwareRenderBackend::execute(const Call& call) {
    const Texture* texture = call.texture;
    const RenderVertex* v = vertices_.data() + call.first_vertex;
    const int* idx = indices_.data() + call.first_index;
    const int count = call.vertex_count, index_count = call.index_count;
    const BlendMode blend = call.blend;
    for (int t = 0; t + 2 < index_count;) {
        int a = idx[t], b = idx[t + 1], c = idx[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) return;
        // The canvas sends rectangles as two triangles (a, b, c) and (a, c, d).
        if (t + 5 < index_count && idx[t + 3] == a && idx[t + 4] == c && idx[t + 5] >= 0 &&
            idx[t + 5] < count && try_rect(texture, v[a], v[b], v[c], v[idx[t + 5]], blend)) {
            t += 6;
            continue;
        }
        triangle(texture, v[a], v[b], v[c], blend);
        t += 3;
    }
}

bool SoftwareRenderBackend::try_rect(const Texture* texture, const RenderVertex& a, const RenderVertex& b,
                                     const RenderVertex& c, const RenderVertex& d, BlendMode blend) {
    if (!upright_rect(a, b, c, d) || !(a.color == b.color && a.color == c.color && a.color == d.color))
        return false;
    fill_rect(texture, a.position.x, b.position.x, a.uv.x, b.uv.x, a.position.y, d.position.y, a.uv.y, d.uv.y,
              a.color, blend);
    return true;
}

void SoftwareRenderBackend::fill_rect(const Texture* texture, float x0, float x1, float u0, float u1,
                                      float y0, float y1, float v0, float v1, Color color, BlendMode blend) {
    if (x1 < x0) std::swap(x0, x1), std::swap(u0, u1);
    if (y1 < y0) std::swap(y0, y1), std::swap(v0, v1);
    if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) return;
    // Pixels whose centres fall inside the rectangle.
    int ix0 = std::max(static_cast<int>(std::ceil(x0 - 0.5f)), clip_x0_);
    int ix1 = std::min(static_cast<int>(std::ceil(x1 - 0.5f)), clip_x1_);
    int iy0 = std::max(static_cast<int>(std::ceil(y0 - 0.5f)), clip_y0_);
    int iy1 = std::min(static_cast<int>(std::ceil(y1 - 0.5f)), clip_y1_);
    if (ix0 >= ix1 || iy0 >= iy1) return;
    const Tint tint = fixed_tint(color);
    if (tint.a == 0) return;
    const int pitch = target_->pitch / 4;
    auto* frame = static_cast<Uint32*>(target_->pixels);
    const bool additive = blend == BlendMode::Add;
    if (!texture) {
        Uint32 solid = 0xFF000000u | (std::min(255, tint.r - (tint.r >> 8)) << 16) |
                       (std::min(255, tint.g - (tint.g >> 8)) << 8) | std::min(255, tint.b - (tint.b >> 8));
        if (!additive && tint.a == 256) {
            for (int y = iy0; y < iy1; ++y)
                std::fill(frame + y * pitch + ix0, frame + y * pitch + ix1, solid);
            return;
        }
        // A see-through fill: one row of the colour, blended onto every row.
        row_.assign(static_cast<size_t>(ix1 - ix0), solid);
        const Tint keep{256, 256, 256, tint.a, false};
#if defined(__x86_64__) && defined(__GNUC__)
        const Uint32 alpha = (255u * static_cast<Uint32>(tint.a)) >> 8;
#endif
        for (int y = iy0; y < iy1; ++y) {
            Uint32* row = frame + y * pitch + ix0;
            int done = 0;
#if defined(__x86_64__) && defined(__GNUC__)
            if (!additive && has_avx2()) done = mix_solid_avx2(row, ix1 - ix0, solid, alpha);
#endif
            blend_row(additive, row + done, row_.data() + done, ix1 - ix0 - done, keep);
        }
        return;
    }
    const SDL_Surface* src = texture->surface();
    const int tw = src->w, th = src->h, src_pitch = src->pitch / 4;
    const auto* texels = static_cast<const Uint32*>(src->pixels);
    // Texel coordinates in 16.16 fixed point, stepped per pixel.
    const double su = (static_cast<double>(u1) - u0) * tw / (x1 - x0);
    const double sv = (static_cast<double>(v1) - v0) * th / (y1 - y0);
    const auto du = static_cast<std::int64_t>(su * 65536.0);
    const std::int64_t u_start = static_cast<std::int64_t>((u0 * tw + (ix0 + 0.5 - x0) * su) * 65536.0);
    const bool one_to_one = du == 65536 && std::fabs(sv - 1.0) < 1e-6;
    row_.resize(static_cast<size_t>(std::max(ix1 - ix0, 0)));
    for (int y = iy0; y < iy1; ++y) {
        int sy = clamp(static_cast<int>(std::floor(v0 * th + (y + 0.5 - y0) * sv)), 0, th - 1);
        const Uint32* srow = texels + sy * src_pitch;
        Uint32* row = frame + y * pitch;
        std::int64_t fu = u_start;
        int sx0 = static_cast<int>(fu >> 16);
        if (one_to_one && sx0 >= 0 && sx0 + (ix1 - ix0) <= tw) {
            // Upright and unscaled: the picture's own row is the source.
            if (texture->is_opaque() && tint.white && !additive)
                std::memcpy(row + ix0, srow + sx0, static_cast<size_t>(ix1 - ix0) * 4);
            else
                blend_row(additive, row + ix0, srow + sx0, ix1 - ix0, tint);
            continue;
        }
        for (int x = ix0; x < ix1; ++x, fu += du)
            row_[x - ix0] = srow[clamp(static_cast<int>(fu >> 16), 0, tw - 1)];
        blend_row(additive, row + ix0, row_.data(), ix1 - ix0, tint);
    }
}

void SoftwareRenderBackend::triangle(const Texture* texture, const RenderVertex& a, const RenderVertex& b0,
                                     const RenderVertex& c0, BlendMode blend) {
    const RenderVertex* pb = &b0;
    const RenderVertex* pc = &c0;
    auto cross = [](Vec2 o, Vec2 p, Vec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    float area = cross(a.position, pb->position, pc->position);
    if (std::fabs(area) < 1e-6f) return;
    if (area < 0.0f) {
        std::swap(pb, pc);
        area = -area;
    }
    const RenderVertex& b = *pb;
    const RenderVertex& c = *pc;
    Vec2 pa = a.position, p1 = b.position, p2 = c.position;
    float minx = std::min({pa.x, p1.x, p2.x}), maxx = std::max({pa.x, p1.x, p2.x});
    float miny = std::min({pa.y, p1.y, p2.y}), maxy = std::max({pa.y, p1.y, p2.y});
    int iy0 = std::max(static_cast<int>(std::ceil(miny - 0.5f)), clip_y0_);
    int iy1 = std::min(static_cast<int>(std::ceil(maxy - 0.5f)), clip_y1_);
    int bx0 = std::max(static_cast<int>(std::ceil(minx - 0.5f)), clip_x0_);
    int bx1 = std::min(static_cast<int>(std::ceil(maxx - 0.5f)), clip_x1_);
    if (iy0 >= iy1 || bx0 >= bx1) return;

    // Plane of an attribute over the triangle: value at a, and its change per pixel along x and y.
    auto plane = [&](float fa, float fb, float fc, float& dx, float& dy) {
        dx = ((fb - fa) * (p2.y - pa.y) - (fc - fa) * (p1.y - pa.y)) / area;
        dy = ((fc - fa) * (p1.x - pa.x) - (fb - fa) * (p2.x - pa.x)) / area;
    };
    const SDL_Surface* src = texture ? texture->surface() : nullptr;
    const int tw = src ? src->w : 1, th = src ? src->h : 1;
    float dudx, dudy, dvdx, dvdy;
    plane(a.uv.x * tw, b.uv.x * tw, c.uv.x * tw, dudx, dudy);
    plane(a.uv.y * th, b.uv.y * th, c.uv.y * th, dvdx, dvdy);
    const bool flat = a.color == b.color && a.color == c.color;
    float dcx[4] = {}, dcy[4] = {};
    if (!flat) {
        plane(a.color.r, b.color.r, c.color.r, dcx[0], dcy[0]);
        plane(a.color.g, b.color.g, c.color.g, dcx[1], dcy[1]);
        plane(a.color.b, b.color.b, c.color.b, dcx[2], dcy[2]);
        plane(a.color.a, b.color.a, c.color.a, dcx[3], dcy[3]);
    }
    Tint tint = fixed_tint(a.color);
    const int pitch = target_->pitch / 4, src_pitch = src ? src->pitch / 4 : 0;
    auto* frame = static_cast<Uint32*>(target_->pixels);
    const auto* texels = src ? static_cast<const Uint32*>(src->pixels) : nullptr;
    const bool additive = blend == BlendMode::Add;
    // Squares of a see-through picture that are wholly transparent are not gathered at all.
    const BlankMap blank = texels && flat && !texture->is_opaque()
                               ? BlankMap{texture->blank_blocks().data(), texture->blank_columns()}
                               : BlankMap{};
    // Edges a->b, b->c, c->a; a pixel centre exactly on an edge belongs to one side only, so triangles
    // sharing an edge never draw it twice.
    const Vec2 from[3] = {pa, p1, p2}, to[3] = {p1, p2, pa};
    for (int y = iy0; y < iy1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float lo = static_cast<float>(bx0) + 0.5f, hi = static_cast<float>(bx1) - 0.5f;
        bool empty = false;
        for (int e = 0; e < 3 && !empty; ++e) {
            Vec2 d = to[e] - from[e];
            bool inclusive = d.y > 0.0f || (d.y == 0.0f && d.x < 0.0f);
            // Inside when d x (p - from) >= 0, i.e. A * px + B >= 0. Both triangles along a shared edge work
            // it out from the same end, so they find the very same crossing and no pixel falls between them.
            Vec2 p0 = from[e], p1 = to[e];
            bool flipped = p0.y > p1.y || (p0.y == p1.y && p0.x > p1.x);
            if (flipped) std::swap(p0, p1);
            Vec2 dd = p1 - p0;
            float A = -dd.y, B = dd.x * (py - p0.y) + dd.y * p0.x;
            if (flipped) A = -A, B = -B;
            if (A == 0.0f) {
                empty = inclusive ? B < 0.0f : B <= 0.0f;
                continue;
            }
            float x = -B / A;
            if (A > 0.0f)
                lo = std::max(lo, inclusive ? x : std::nextafter(x, 1e30f));
            else
                hi = std::min(hi, inclusive ? x : std::nextafter(x, -1e30f));
        }
        if (empty) continue;
        int x0 = std::max(static_cast<int>(std::ceil(lo - 0.5f)), bx0);
        int x1 = std::min(static_cast<int>(std::floor(hi - 0.5f)) + 1, bx1);
        if (x0 >= x1) continue;
        Uint32* row = frame + y * pitch;
        const float ox = static_cast<float>(x0) + 0.5f - pa.x, oy = py - pa.y;
        float u = a.uv.x * tw + dudx * ox + dudy * oy;
        float v = a.uv.y * th + dvdx * ox + dvdy * oy;
        Color cc = a.color;
        if (!flat)
            cc = {a.color.r + dcx[0] * ox + dcy[0] * oy, a.color.g + dcx[1] * ox + dcy[1] * oy,
                  a.color.b + dcx[2] * ox + dcy[2] * oy, a.color.a + dcx[3] * ox + dcy[3] * oy};
        if (flat) {
            // One tint for the whole triangle: gather the row's texels, then blend them in one go.
            row_.resize(static_cast<size_t>(x1 - x0));
            if (!texels) {
                std::fill(row_.begin(), row_.end(), 0xFFFFFFFFu);
            } else {
                const Stepper step{
                    static_cast<std::int32_t>(u * 65536.0f), static_cast<std::int32_t>(v * 65536.0f),
                    static_cast<std::int32_t>(dudx * 65536.0f), static_cast<std::int32_t>(dvdx * 65536.0f)};
                gather_row(row_.data(), x1 - x0, step, {texels, tw, th, src_pitch}, blank);
            }
            if (gather_into_)
                std::copy(row_.begin(), row_.end(), gather_into_ + static_cast<size_t>(y) * target_->w + x0);
            blend_row(additive, row + x0, row_.data(), x1 - x0, tint);
            continue;
        }
        for (int x = x0; x < x1; ++x, u += dudx, v += dvdx) {
            tint = fixed_tint(cc);
            cc = {cc.r + dcx[0], cc.g + dcx[1], cc.b + dcx[2], cc.a + dcx[3]};
            Uint32 texel = 0xFFFFFFFFu;
            if (texels) {
                int sx = clamp(static_cast<int>(u), 0, tw - 1), sy = clamp(static_cast<int>(v), 0, th - 1);
                texel = texels[sy * src_pitch + sx];
            }
            if (additive)
                put<true>(row[x], texel, tint);
            else
                put<false>(row[x], texel, tint);
        }
    }
}

}  // namespace engine
