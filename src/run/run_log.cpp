/*
 * Turns a recorded run into a compact byte string and back again. Encoding writes the inputs
 * first, puts the run's settings and name table before them, compresses the whole and sets an
 * uncompressed mark and format number in front. Decoding checks that front, unpacks within a size
 * limit and reads the fields in the same order, refusing the log at the first value out of range.
 * Writer and Reader build up the same predictions and frame counts as they go, so a change of
 * order, channel or grid on one side must be made on the other and needs a new format number.
 */
#include "run/run_log.hpp"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <map>

#include "state/save_file.hpp"

namespace quorvel {

namespace {

using engine::InputEvent;
using engine::InputKind;

// These values are stored in the low four bits of an input's first byte. Changing their order
// changes the meaning of existing logs, and no more than sixteen kinds fit.
enum Tag : std::uint8_t { k_key, k_touch, k_drag, k_mouse_button, k_joypad, k_notification, k_tag_count };
// Flags share the byte with the kind: a pressed touch is 1 + 16 = 17, its release is 1. Bits 6 and
// 7 stay zero, and the reader refuses them.
constexpr std::uint8_t k_pressed_bit = 1u << 4;
constexpr std::uint8_t k_echo_bit = 1u << 5;
constexpr std::uint8_t k_tag_mask = 0x0f;

// Limits on what a log may hold, far beyond what a person or the pilot produces.
constexpr std::size_t k_max_name = 64;
constexpr std::size_t k_max_names = 512;
constexpr std::size_t k_max_text = 256;
// Checked before read_inputs reserves memory, so a damaged count cannot ask for an enormous block.
constexpr std::size_t k_max_inputs = 4'000'000;
// Also keeps the channels apart: fingers 0 to 63 use channels 0 to 127, and their relative motion
// 1000 to 1127.
constexpr int k_max_touch_index = 63;
constexpr int k_max_mouse_button = 8;
constexpr float k_max_coordinate = 100000.0f;

// Channels of the coordinate deltas: each finger's x and y, the drag's relative motion, the mouse, each axis.
constexpr int k_relative_channels = 1000;
constexpr int k_mouse_channel = 2000;
// One channel per entry of the name table, so with at most 512 names these run from 3000 to 3511.
constexpr int k_axis_channels = 3000;

// Copies the bits rather than converting the number, so the value comes back exactly; memcpy
// avoids the undefined behaviour of a pointer cast.
std::uint32_t float_bits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

float bits_float(std::uint32_t b) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// A coordinate channel's last value and last change, in grid steps: the next value is predicted to change
// as much again, and only the miss is stored.
struct Channel {
    std::int64_t value = 0;
    std::int64_t change = 0;
};

// Coordinates lie on the input grid (the tree puts them there before dispatch), so they are stored as whole
// numbers of grid steps; a steady drag then costs a byte a coordinate.
class Writer {
  public:
    std::string out;
    std::map<int, Channel> last;
    std::vector<std::string> names;

    // Writes seven bits a byte, lowest first, with the high bit set while more follow. 300 becomes
    // 0xAC 0x02, and zero still takes one byte.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<char>((v & 0x7f) | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<char>(v));
    }
    void signed_varint(std::int64_t v) {
        // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1,
        // -2 become 0, 1, 2, 3. Without it a negative value would take ten bytes.
        varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void byte(std::uint8_t b) { out.push_back(static_cast<char>(b)); }
    void text(std::string_view s) {
        varint(s.size());
        out.append(s);
    }
    void u64(std::uint64_t v) {
        // Lowest byte first by shifting, so the result does not depend on the machine's byte
        // order.
        for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Stores the miss against the channel's prediction. For steps 100, 110, 120 on a new channel
    // it writes 100, then -90 (200 was predicted), then 0 (120 was predicted). A channel must keep
    // one grid, or its old value and the new one would be in different units.
    void real(int channel, float v, float grid = engine::k_input_grid) {
        const auto steps = static_cast<std::int64_t>(std::llround(static_cast<double>(v) * grid));
        Channel& c = last[channel];
        signed_varint(steps - (c.value + c.change));
        c.change = steps - c.value;
        c.value = steps;
    }
    // Numbers names in the order of their first use. The inputs refer to these numbers, so entries
    // must not be moved or removed once one has been handed out.
    std::size_t name_index(const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return i;
        names.push_back(name);
        return names.size() - 1;
    }
    void input(const RunInput& in, std::int64_t& previous_frame);
};

// Writes the frames passed since the previous input, the kind with its flags, and then the fields
// of that kind. Frames must not go backwards: the difference is stored unsigned, and a negative
// one would become a huge number.
void Writer::input(const RunInput& in, std::int64_t& previous_frame) {
    varint(static_cast<std::uint64_t>(in.frame - previous_frame));
    previous_frame = in.frame;
    // An input without an event is a notification, and its code is all that follows.
    if (!in.event) {
        byte(k_notification);
        varint(static_cast<std::uint64_t>(in.notification));
        return;
    }
    const InputEvent& e = *in.event;
    switch (e.kind) {
        case InputKind::Key: {
            const auto& k = static_cast<const engine::InputEventKey&>(e);
            byte(k_key | (k.pressed ? k_pressed_bit : 0) | (k.echo ? k_echo_bit : 0));
            varint(name_index(k.key));
            break;
        }
        case InputKind::ScreenTouch: {
            const auto& t = static_cast<const engine::InputEventScreenTouch&>(e);
            byte(k_touch | (t.pressed ? k_pressed_bit : 0));
            varint(static_cast<std::uint64_t>(t.index));
            // Finger 3 uses channels 6 and 7. Touches and drags share them, so a drag is predicted
            // from where its finger came down.
            real(2 * t.index, t.position.x);
            real(2 * t.index + 1, t.position.y);
            break;
        }
        case InputKind::ScreenDrag: {
            const auto& d = static_cast<const engine::InputEventScreenDrag&>(e);
            byte(k_drag);
            varint(static_cast<std::uint64_t>(d.index));
            real(2 * d.index, d.position.x);
            real(2 * d.index + 1, d.position.y);
            // Relative motion has channels of its own, because mixing it with positions would
            // spoil both predictions.
            real(k_relative_channels + 2 * d.index, d.relative.x);
            real(k_relative_channels + 2 * d.index + 1, d.relative.y);
            break;
        }
        case InputKind::MouseButton: {
            const auto& m = static_cast<const engine::InputEventMouseButton&>(e);
            byte(k_mouse_button | (m.pressed ? k_pressed_bit : 0));
            varint(static_cast<std::uint64_t>(m.button));
            real(k_mouse_channel, m.position.x);
            real(k_mouse_channel + 1, m.position.y);
            break;
        }
        case InputKind::JoypadMotion: {
            const auto& j = static_cast<const engine::InputEventJoypadMotion&>(e);
            byte(k_joypad);
            // The name needs its number first, since that number also selects the axis's channel;
            // the reader derives the channel in the same way.
            const std::size_t axis = name_index(j.axis);
            varint(axis);
            real(k_axis_channels + static_cast<int>(axis), j.value, engine::k_axis_grid);
            break;
        }
        case InputKind::MouseMotion:
            break;  // the recorder never passes pointer motion: it only moves the hover
    }
}

// Mirrors Writer with a bounds check before each read. It keeps only a view of the bytes, so the
// buffer must outlive it.
class Reader {
  public:
    explicit Reader(std::string_view data) : data_(data) {}
    std::string error;
    std::map<int, Channel> last;
    std::vector<std::string> names;

    // Returns false so that callers can report and leave in one statement. The first reason is
    // kept, since later ones are mere consequences of it.
    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }
    bool varint(std::uint64_t& v) {
        v = 0;
        // Ten bytes at most, at shifts 0 to 63, so a run of bytes with the high bit set ends in an
        // error and not in an oversized shift.
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= data_.size()) return fail("it ends in the middle of a number");
            const auto b = static_cast<std::uint8_t>(data_[pos_++]);
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return fail("a number is longer than 64 bits");
    }
    bool signed_varint(std::int64_t& v) {
        std::uint64_t u;
        if (!varint(u)) return false;
        // Undoes the folding: 179 is odd, so 89 is combined with -1 and gives -90.
        v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return true;
    }
    bool count(std::uint64_t& v, std::uint64_t most, const char* what) {
        if (!varint(v)) return false;
        if (v > most) return fail(std::string("it holds too many ") + what);
        return true;
    }
    bool byte(std::uint8_t& b) {
        if (pos_ >= data_.size()) return fail("it ends early");
        b = static_cast<std::uint8_t>(data_[pos_++]);
        return true;
    }
    bool text(std::string& s, std::size_t most, const char* what) {
        std::uint64_t n;
        if (!varint(n)) return false;
        if (n > most) return fail(std::string("its ") + what + " is too long");
        // Compares with the bytes left instead of adding n to pos_, so that a huge n cannot wrap
        // round. pos_ never passes the end, which keeps the subtraction valid.
        if (n > data_.size() - pos_) return fail("it ends in the middle of its " + std::string(what));
        s.assign(data_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    bool u64(std::uint64_t& v) {
        v = 0;
        for (int i = 0; i < 8; ++i) {
            std::uint8_t b;
            if (!byte(b)) return false;
            v |= static_cast<std::uint64_t>(b) << (8 * i);
        }
        return true;
    }
    bool real(int channel, float& v, float grid = engine::k_input_grid, float most = k_max_coordinate) {
        std::int64_t off;
        if (!signed_varint(off)) return false;
        Channel& c = last[channel];
        // Every value stays within `most`, so neither the prediction nor the sum can overflow.
        const std::int64_t limit = static_cast<std::int64_t>(most * grid);
        // Four limits are the most a valid miss can reach: the last value lies within one limit of
        // zero and the last change within two, so the prediction lies within three, and the new
        // value adds one more.
        if (off < -4 * limit || off > 4 * limit) return fail("a coordinate is out of range");
        const std::int64_t steps = c.value + c.change + off;
        if (steps < -limit || steps > limit) return fail("a coordinate is out of range");
        // The channel is updated after the checks and in the same order as in Writer::real,
        // because the change needs the old value.
        c.change = steps - c.value;
        c.value = steps;
        v = static_cast<float>(static_cast<double>(steps) / grid);
        return true;
    }
    bool name(std::string& out) {
        std::uint64_t i;
        if (!varint(i)) return false;
        if (i >= names.size()) return fail("an input names a key or axis the log does not list");
        out = names[i];
        return true;
    }
    bool input(RunInput& in, std::int64_t& previous_frame, std::int64_t end_frame);
    bool at_end() const { return pos_ == data_.size(); }

  private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

bool Reader::input(RunInput& in, std::int64_t& previous_frame, std::int64_t end_frame) {
    std::uint64_t delta;
    if (!varint(delta)) return false;
    // previous_frame never passes end_frame, so the difference is not negative. With end_frame 600
    // and the last input at 590, a delta of 10 is accepted and 11 is refused.
    if (delta > static_cast<std::uint64_t>(end_frame - previous_frame))
        return fail("an input comes after the run's last frame");
    in.frame = previous_frame + static_cast<std::int64_t>(delta);
    previous_frame = in.frame;
    std::uint8_t tag;
    if (!byte(tag)) return false;
    const bool pressed = tag & k_pressed_bit;
    const std::uint8_t kind = tag & k_tag_mask;
    // Unused bits are refused as well as unknown kinds, so a byte with a meaning this reader does
    // not know is not taken for a plain input.
    if (kind >= k_tag_count || (tag & ~(k_tag_mask | k_pressed_bit | k_echo_bit)))
        return fail("an input is of an unknown kind");
    std::uint64_t index = 0;
    float x = 0, y = 0;
    // Reads what touch and drag have in common. The number is checked before it selects a channel,
    // as a large one would run into the channels of other inputs.
    auto finger = [&](const char* what) {
        if (!varint(index)) return false;
        if (index > static_cast<std::uint64_t>(k_max_touch_index))
            return fail(std::string(what) + " is out of range");
        return real(2 * static_cast<int>(index), x) && real(2 * static_cast<int>(index) + 1, y);
    };
    switch (kind) {
        case k_key: {
            std::string key;
            if (!name(key)) return false;
            in.event = std::make_shared<engine::InputEventKey>(key, pressed, (tag & k_echo_bit) != 0);
            return true;
        }
        case k_touch:
            if (!finger("a finger number")) return false;
            in.event = std::make_shared<engine::InputEventScreenTouch>(static_cast<int>(index), pressed,
                                                                       engine::Vec2{x, y});
            return true;
        case k_drag: {
            float rx, ry;
            if (!finger("a finger number")) return false;
            const int i = static_cast<int>(index);
            if (!real(k_relative_channels + 2 * i, rx) || !real(k_relative_channels + 2 * i + 1, ry))
                return false;
            in.event =
                std::make_shared<engine::InputEventScreenDrag>(i, engine::Vec2{x, y}, engine::Vec2{rx, ry});
            return true;
        }
        case k_mouse_button:
            if (!varint(index)) return false;
            // Buttons are numbered from 1, so zero is refused too.
            if (index < 1 || index > static_cast<std::uint64_t>(k_max_mouse_button))
                return fail("a mouse button is out of range");
            if (!real(k_mouse_channel, x) || !real(k_mouse_channel + 1, y)) return false;
            in.event = std::make_shared<engine::InputEventMouseButton>(static_cast<int>(index), pressed,
                                                                       engine::Vec2{x, y});
            return true;
        case k_joypad: {
            std::uint64_t axis;
            if (!varint(axis)) return false;
            if (axis >= names.size()) return fail("an input names an axis the log does not list");
            // An axis has its own grid and a range of -1 to 1, in place of the coordinate limits.
            if (!real(k_axis_channels + static_cast<int>(axis), x, engine::k_axis_grid, 1.0f)) return false;
            in.event = std::make_shared<engine::InputEventJoypadMotion>(names[axis], x);
            return true;
        }
        default: {
            std::uint64_t code;
            if (!varint(code)) return false;
            // Checked while still a plain number, so that the cast below cannot produce a value
            // beyond the last notification accepted here.
            if (code > static_cast<std::uint64_t>(engine::Notification::GoBackRequest))
                return fail("a notification is of an unknown kind");
            in.notification = static_cast<engine::Notification>(code);
            return true;
        }
    }
}

std::string pack(const std::string& content) {
    // The worst case for this content, so compress2 has room even if nothing shrinks. The call
    // then puts the real length into size, and the string is cut to it.
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
              static_cast<uLong>(content.size()), Z_BEST_COMPRESSION);
    packed.resize(size);
    return packed;
}

// Unpacks in pieces of 32768 bytes and accepts the data only if the stream ends properly and uses
// up the input. On failure content may hold a part of the text, so it must not be used.
bool unpack(std::string_view packed, std::string& content, std::string& error) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        error = "it cannot be unpacked here";
        return false;
    }
    // zlib's pointer is not const by default, though inflate only reads from it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    char buf[1 << 15];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        status = inflate(&z, Z_NO_FLUSH);
        content.append(buf, sizeof buf - z.avail_out);
        // Tested after each piece, so a small file that swells without end is stopped at most one
        // piece over the limit.
        if (content.size() > RunLog::k_max_content) {
            inflateEnd(&z);
            error = "it unpacks to more than any run's log";
            return false;
        }
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    // Reaching the stream's end is not enough: leftover input means something was added behind it.
    // Cut-off data leaves the loop without Z_STREAM_END.
    const bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) error = status == Z_STREAM_END ? "it has bytes after its end" : "it is damaged or cut short";
    return whole;
}

// Reads one counted list; encode writes two in a row. The held list is read with end_frame 0, so
// its inputs must lie at frame 0, and it may hold no notifications.
bool read_inputs(Reader& r, std::vector<RunInput>& out, std::int64_t end_frame, bool held) {
    std::uint64_t n;
    if (!r.count(n, k_max_inputs, "inputs")) return false;
    out.reserve(static_cast<std::size_t>(n));
    std::int64_t previous = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        RunInput in;
        if (!r.input(in, previous, end_frame)) return false;
        if (held && (in.frame != 0 || !in.event)) return r.fail("a held input is not at the run's start");
        out.push_back(std::move(in));
    }
    return true;
}

}  // namespace

// Names the save values a log should go without. encode does not apply the list: it writes save as
// it stands, so the keys have to be removed before.
const std::vector<std::string>& RunLog::save_keys_left_out() {
    static const std::vector<std::string> keys{"PLAYER_NAME",   "UNIQ_ID",  "LAST_SCORE",
                                               "LAST_SCORE_ID", "LAST_POS", "CACHED_SCOREBOARD"};
    return keys;
}

// Field order here is the format itself, and decode reads the same sequence.
std::string RunLog::encode() const {
    // The inputs are written first so that the key and axis names they use are known for the table.
    Writer events;
    std::int64_t previous = 0;
    events.varint(held.size());
    for (const RunInput& in : held) events.input(in, previous);
    // Frames count from zero again for the second list, but the Writer goes on, so channel
    // predictions and name numbers carry over from the held inputs. decode keeps one Reader for
    // both lists for that reason.
    previous = 0;
    events.varint(inputs.size());
    for (const RunInput& in : inputs) events.input(in, previous);

    Writer w;
    w.text(version);
    for (std::uint64_t part : random) w.u64(part);
    w.text(mode);
    // The 32 bits are stored in eight bytes, so the upper half is zero, and decode refuses a width
    // with anything in it.
    w.u64(float_bits(frame_width));
    // Invalid UTF-8 in a save value is replaced; the default handler would throw and lose the
    // whole log.
    w.text(save.dump(-1, ' ', false, Json::error_handler_t::replace));
    w.byte(invulnerable ? 1 : 0);
    w.varint(static_cast<std::uint64_t>(end_frame));
    w.varint(static_cast<std::uint64_t>(death_frame));
    w.signed_varint(score);
    w.varint(checkpoints.size());
    for (std::uint32_t c : checkpoints)
        for (int i = 0; i < 4; ++i) w.byte(static_cast<std::uint8_t>(c >> (8 * i)));
    w.varint(events.names.size());
    for (const auto& n : events.names) w.text(n);
    w.out += events.out;

    Writer head;
    // The mark and format number stay outside the compressed part, so decode can turn away a
    // foreign file or another format without unpacking it.
    head.out.append(k_magic);
    head.varint(k_format);
    return head.out + pack(w.out);
}

// Returns the log with error empty, or nothing with the reason in error. The reasons are written
// to follow the name of the file in a sentence.
std::optional<RunLog> RunLog::decode(std::string_view bytes, std::string& error) {
    error.clear();
    if (bytes.size() > k_max_file) {
        error = "it is larger than any run's log";
        return std::nullopt;
    }
    if (bytes.substr(0, k_magic.size()) != k_magic) {
        error = "it is not a run log";
        return std::nullopt;
    }
    Reader head(bytes.substr(k_magic.size()));
    std::uint64_t format;
    if (!head.varint(format)) {
        error = "it is cut short";
        return std::nullopt;
    }
    if (format != k_format) {
        error = "it is a run log of format " + std::to_string(format) +
                ", recorded under other rules or in another layout; this game replays format " +
                std::to_string(k_format);
        return std::nullopt;
    }
    // Finds how many bytes the format number took, one for values up to 127 and two up to 16383,
    // to know where the compressed part starts.
    const std::size_t format_bytes = [&] {
        std::size_t n = 1;
        for (std::uint64_t f = format; f >= 0x80; f >>= 7) ++n;
        return n;
    }();
    std::string content;
    if (!unpack(bytes.substr(k_magic.size() + format_bytes), content, error)) return std::nullopt;

    RunLog log;
    // Looks into content, which must stay unchanged while this reader is in use.
    Reader r(content);
    std::uint64_t width_bits = 0, end = 0, death = 0, names = 0;
    std::string save_text;
    std::uint8_t flags = 0;
    // The chain stops at the first failed read, and the ok tests further down skip the remaining
    // ones, so the first error is the one reported.
    bool ok = r.text(log.version, k_max_text, "version") && r.u64(log.random[0]) && r.u64(log.random[1]) &&
              r.u64(log.random[2]) && r.u64(log.random[3]) && r.text(log.mode, k_max_text, "mode") &&
              r.u64(width_bits) && r.text(save_text, SaveFile::k_max_text, "save") && r.byte(flags) &&
              r.varint(end) && r.varint(death) && r.signed_varint(log.score);
    std::uint64_t checkpoints = 0;
    // A first bound from the longest run possible, before the loop below stores anything; the
    // count is compared with this run's own length later.
    ok = ok &&
         r.count(checkpoints, static_cast<std::uint64_t>(k_max_frames / k_checkpoint_period), "checkpoints");
    for (std::uint64_t i = 0; ok && i < checkpoints; ++i) {
        std::uint32_t c = 0;
        for (int b = 0; ok && b < 4; ++b) {
            std::uint8_t part = 0;
            ok = r.byte(part);
            c |= static_cast<std::uint32_t>(part) << (8 * b);
        }
        log.checkpoints.push_back(c);
    }
    ok = ok && r.count(names, k_max_names, "key names");
    for (std::uint64_t i = 0; ok && i < names; ++i) {
        std::string name;
        ok = r.text(name, k_max_name, "key name");
        r.names.push_back(std::move(name));
    }
    // The player cannot die after the last frame, and a checkpoint needs a full period: with a
    // period of 300, a run of 1000 frames could have three.
    if (ok && (end > static_cast<std::uint64_t>(k_max_frames) || death > end ||
               checkpoints > end / static_cast<std::uint64_t>(k_checkpoint_period)))
        ok = r.fail("its frames are out of range");
    log.end_frame = static_cast<std::int64_t>(end);
    log.death_frame = static_cast<std::int64_t>(death);
    // Needs the name table and a checked end_frame, so it comes after both.
    ok = ok && read_inputs(r, log.held, 0, true) && read_inputs(r, log.inputs, log.end_frame, false);
    if (ok && !r.at_end()) ok = r.fail("it has bytes after its inputs");
    if (ok && flags > 1) ok = r.fail("its flags are unknown");
    log.invulnerable = flags == 1;
    log.frame_width = bits_float(static_cast<std::uint32_t>(width_bits));
    // The condition is negated so that NaN fails it too; written as two "outside" comparisons, NaN
    // would pass.
    if (ok && (width_bits > UINT32_MAX || !(log.frame_width >= 1000.0f && log.frame_width <= 3000.0f)))
        ok = r.fail("its frame width is out of range");
    if (ok && (log.random[0] | log.random[1] | log.random[2] | log.random[3]) == 0)
        ok = r.fail("its random state is empty");
    // Parsed last, so the JSON work is spent only on a log whose other fields have passed.
    if (ok && !SaveFile::parse_text(save_text, log.save))
        ok = r.fail("its save values are not a JSON object");
    if (!ok) {
        error = r.error;
        return std::nullopt;
    }
    return log;
}

}  // namespace quorvel
