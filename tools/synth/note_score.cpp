/*
 * Reads a piece written as text and writes it as a MIDI file. parse_score walks the lines with one
 * open block at a time and stores tracks, patterns, sections and the song order, each of which
 * must be defined before it is named. Times are kept in beats from the start of a pattern.
 * write_midi then lays the sections end to end, repeats each pattern to fill its section, and
 * converts beats to ticks only when it makes the events. track_chunk sorts these and packs them
 * into the file's track format.
 */
#include "note_score.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace synth {

namespace {

// Divides evenly for the usual note values: a 16th is 120 ticks and an eighth triplet 160, so
// neither gathers rounding error.
constexpr int k_ticks_per_beat = 480;
constexpr double k_beats_per_bar = 4.0;

// Semitones above C. The table starts at A to match the letters, and lower case is refused, which
// leaves 'b' free to mean flat.
int pitch_class(char letter) {
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return letter >= 'A' && letter <= 'G' ? classes[letter - 'A'] : -1;
}

// "C#4", "Bb2", "E-1" -> MIDI key; -1 when malformed.
int parse_key(const std::string& s) {
    if (s.empty()) return -1;
    // `pc` may leave 0..11 after the accidental, and the sum with the octave puts it right: C4 is
    // 12 * 5 + 0 = 60, and Cb4 is 59, the B below.
    int pc = pitch_class(s[0]);
    if (pc < 0) return -1;
    size_t at = 1;
    if (at < s.size() && (s[at] == '#' || s[at] == 'b')) pc += s[at++] == '#' ? 1 : -1;
    try {
        size_t used = 0;
        const int octave = std::stoi(s.substr(at), &used);
        // stoi stops at the first character it cannot use, so this comparison refuses trailing
        // text such as "C4x". An octave that is absent or too large throws and ends as -1 as well.
        if (at + used != s.size()) return -1;
        const int key = 12 * (octave + 1) + pc;
        return key >= 0 && key <= 127 ? key : -1;
    } catch (...) {
        return -1;
    }
}

// "Em9@3" -> the chord's keys, root in octave 3.
bool parse_chord_symbol(const std::string& s, std::vector<int>& keys) {
    // Requires at least one character before the '@', so name[0] below exists.
    const auto at = s.find('@');
    if (at == std::string::npos || at == 0) return false;
    std::string name = s.substr(0, at);
    int root = pitch_class(name[0]);
    if (root < 0) return false;
    size_t q = 1;
    if (q < name.size() && (name[q] == '#' || name[q] == 'b')) root += name[q++] == '#' ? 1 : -1;
    // Semitones above the root, where values over 12 reach into the next octave. Most of the
    // extended chords leave out the fifth, so 9, m9 and maj9 have four notes rather than five.
    static const std::map<std::string, std::vector<int>> qualities = {{"", {0, 4, 7}},
                                                                      {"m", {0, 3, 7}},
                                                                      {"7", {0, 4, 7, 10}},
                                                                      {"maj7", {0, 4, 7, 11}},
                                                                      {"m7", {0, 3, 7, 10}},
                                                                      {"9", {0, 4, 10, 14}},
                                                                      {"m9", {0, 3, 10, 14}},
                                                                      {"maj9", {0, 4, 11, 14}},
                                                                      {"11", {0, 7, 10, 14, 17}},
                                                                      {"m11", {0, 3, 10, 14, 17}},
                                                                      {"13", {0, 4, 10, 14, 21}},
                                                                      {"sus2", {0, 2, 7}},
                                                                      {"sus4", {0, 5, 7}},
                                                                      {"7sus4", {0, 5, 7, 10}},
                                                                      {"dim", {0, 3, 6}},
                                                                      {"aug", {0, 4, 8}},
                                                                      {"6", {0, 4, 7, 9}},
                                                                      {"m6", {0, 3, 7, 9}},
                                                                      {"add9", {0, 4, 7, 14}},
                                                                      {"5", {0, 7, 12}},
                                                                      {"m7b5", {0, 3, 6, 10}},
                                                                      {"madd9", {0, 3, 7, 14}},
                                                                      {"6/9", {0, 4, 9, 14}},
                                                                      {"dim7", {0, 3, 6, 9}}};
    // What follows the root must match a quality exactly, and an empty rest is the major triad. In
    // "Em9@3" the root is 4 and the octave base 48, so the keys are 52, 55, 62 and 66.
    auto quality = qualities.find(name.substr(q));
    if (quality == qualities.end()) return false;
    int octave = 0;
    try {
        octave = std::stoi(s.substr(at + 1));
    } catch (...) {
        return false;
    }
    // Keys are appended without a range test; write_midi skips those outside 0..127.
    for (int i : quality->second) keys.push_back(12 * (octave + 1) + root + i);
    return true;
}

// "q", "e.", "h", "0.75", "1/3" -> beats; below 0 when malformed.
double parse_duration(const std::string& s) {
    if (s.empty()) return -1.0;
    static const std::map<char, double> names = {{'w', 4.0},  {'h', 2.0},       {'q', 1.0},      {'e', 0.5},
                                                 {'s', 0.25}, {'t', 1.0 / 3.0}, {'x', 1.0 / 6.0}};
    if (auto n = names.find(s[0]); n != names.end()) {
        // Each dot multiplies by 1.5, so "q." is 1.5 beats and "q.." is 2.25. A character other
        // than a dot after the letter makes the word malformed.
        double beats = n->second;
        for (size_t i = 1; i < s.size(); ++i) {
            if (s[i] != '.') return -1.0;
            beats *= 1.5;
        }
        return beats;
    }
    try {
        // Fractions are counted in beats, so "1/3" is a third of a quarter note, the same as "t".
        if (auto slash = s.find('/'); slash != std::string::npos)
            return std::stod(s.substr(0, slash)) / std::stod(s.substr(slash + 1));
        return std::stod(s);
    } catch (...) {
        return -1.0;
    }
}

// Maps the names to the General MIDI percussion keys, where the key selects an instrument and not
// a pitch. Unknown names give -1, which parse_score reports.
int drum_key(const std::string& name) {
    static const std::map<std::string, int> kit = {
        {"kick", 36},    {"kick2", 35},   {"snare", 38},     {"snare2", 40},  {"rim", 37},
        {"clap", 39},    {"hat", 42},     {"phat", 44},      {"ohat", 46},    {"tomlo", 45},
        {"tommid", 47},  {"tomhi", 50},   {"crash", 49},     {"ride", 51},    {"bell", 53},
        {"tamb", 54},    {"splash", 55},  {"cowbell", 56},   {"crash2", 57},  {"vibra", 58},
        {"bongohi", 60}, {"bongolo", 61}, {"congamute", 62}, {"congahi", 63}, {"congalo", 64},
        {"timbhi", 65},  {"timblo", 66},  {"cabasa", 69},    {"shaker", 70},  {"claves", 75},
        {"woodhi", 76},  {"woodlo", 77},  {"triangle", 81},  {"shaker2", 82}, {"chinese", 52},
        {"agogo", 67}};
    auto k = kit.find(name);
    return k == kit.end() ? -1 : k->second;
}

// A small fixed hash so every build humanises the same notes the same way.
int humanise(int velocity, std::uint32_t seed) {
    // Mixes the bits so that seeds that follow one another, as write_midi passes them, give
    // unrelated offsets. seed % 9 - 4 lies in -4..4, so 96 becomes 92 to 100. The lower clamp
    // matters because a MIDI note-on with velocity 0 means note-off.
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    return std::clamp(velocity + static_cast<int>(seed % 9) - 4, 1, 127);
}

bool read_int(std::istringstream& in, int& v) {
    return static_cast<bool>(in >> v);
}

}  // namespace

// Counts a section once for each time it stands in the order: 8 bars played twice give 64 beats. A
// name without a section adds nothing.
double Score::song_beats() const {
    double beats = 0.0;
    for (const auto& name : order) {
        auto s = sections.find(name);
        if (s != sections.end()) beats += s->second.bars * k_beats_per_bar;
    }
    return beats;
}

// Outside a block, the first word of a line selects the setting or opens a block; inside one,
// lines belong to it until "end". The score is filled as the lines are read, so after a failure it
// is partly filled and should not be used. Names are checked where they appear, which gives the
// error its line number and lets write_midi look them up directly.
bool parse_score(const std::string& text, Score& score, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int line_no = 0;
    enum class Block { None, Pattern, Grid, Section } block = Block::None;
    ScorePattern* pattern = nullptr;
    ScoreSection* section = nullptr;
    double cursor = 0.0;  // beats into the pattern being read
    int velocity = 96;    // default velocity of the pattern being read
    double gate = 0.9;    // share of each note's time that it sounds
    int grid_steps = 16;  // steps per bar of the grid being read
    int forced_bars = 0;  // bars the pattern lasts, when given
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line_no) + ": " + why;
        return false;
    };
    auto finish_pattern = [&]() {
        // Without given bars the length is rounded up to whole bars: 5 beats become 2 bars, or 8
        // beats. The small subtraction keeps rounding error, as from a row of triplets, from
        // adding a bar. The minimum of one bar also serves write_midi, whose repeat loop advances
        // by this length and would not end on 0.
        const double bars =
            forced_bars > 0 ? forced_bars : std::max(1.0, std::ceil(cursor / k_beats_per_bar - 1e-9));
        pattern->beats = bars * k_beats_per_bar;
    };
    while (std::getline(lines, line)) {
        ++line_no;
        // A comment starts with a '#' that begins a word; inside a word it is a sharp (F#4).
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                line.erase(i);
                break;
            }
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        if (word == "end") {
            // The length is settled here because it depends on how far the cursor came. A section
            // already has its bars from its opening line.
            if (block == Block::Pattern || block == Block::Grid) finish_pattern();
            if (block == Block::None) return fail("'end' outside a block");
            block = Block::None;
            continue;
        }
        if (block == Block::Pattern) {
            // The first word was taken from the stream to test for "end", so it goes back in front
            // of the rest.
            std::vector<std::string> tokens{word};
            for (std::string t; in >> t;) tokens.push_back(t);
            for (const auto& token : tokens) {
                if (token[0] == '@') {
                    // "@riff+5": the notes of an earlier pattern, shifted, so a riff can follow the chords.
                    const auto shift = token.find_first_of("+-");
                    // In "@riff+5" the sign is at index 5, so the name is the 4 characters after
                    // the '@'. A '+' or '-' ends the name, so patterns whose names contain one
                    // cannot be used this way.
                    const std::string name =
                        token.substr(1, shift == std::string::npos ? std::string::npos : shift - 1);
                    int transpose = 0;
                    if (shift != std::string::npos) transpose = std::atoi(token.c_str() + shift);
                    auto inner = score.patterns.find(name);
                    // The pattern being read is already in the map, so it could find itself. The
                    // second test refuses that, since the loop below would add to the very list it
                    // walks.
                    if (inner == score.patterns.end() || &inner->second == pattern)
                        return fail("unknown pattern '" + name + "'");
                    for (ScoreNote n : inner->second.notes) {
                        n.beat += cursor;
                        n.key += transpose;
                        pattern->notes.push_back(n);
                    }
                    // Moves on by the full length in whole bars and not to the end of the last
                    // note, so what follows starts on a bar of the inner pattern.
                    cursor += inner->second.beats;
                    continue;
                }
                const auto colon = token.find(':');
                if (colon == std::string::npos) return fail("note without a duration: '" + token + "'");
                std::string pitch = token.substr(0, colon);
                std::string dur = token.substr(colon + 1);
                int vel = velocity;
                // In "C4:q!110" the velocity is 110. It must be cut off before the duration is
                // parsed, since parse_duration takes nothing but dots after a letter. Values out
                // of range are clamped, so "!200" plays at 127.
                if (auto bang = dur.find('!'); bang != std::string::npos) {
                    try {
                        vel = std::clamp(std::stoi(dur.substr(bang + 1)), 1, 127);
                    } catch (...) {
                        return fail("bad velocity in '" + token + "'");
                    }
                    dur.erase(bang);
                }
                const double beats = parse_duration(dur);
                if (beats <= 0.0) return fail("bad duration in '" + token + "'");
                // A rest adds no note and just moves the cursor below.
                if (pitch != "r" && pitch != ".") {
                    std::vector<int> keys;
                    // Pattern references begin with '@' and were handled above, so an '@' further
                    // in marks a chord symbol such as "Em9@3". Otherwise '+' joins single notes,
                    // as in "C4+E4+G4".
                    if (pitch.find('@') != std::string::npos) {
                        if (!parse_chord_symbol(pitch, keys)) return fail("bad chord '" + pitch + "'");
                    } else {
                        std::istringstream parts(pitch);
                        for (std::string part; std::getline(parts, part, '+');) {
                            const int key = parse_key(part);
                            if (key < 0) return fail("bad note '" + part + "'");
                            keys.push_back(key);
                        }
                    }
                    // The notes of a chord share one start. The gate shortens the sound and not
                    // the time taken: a quarter at 0.9 sounds for 0.9 beats, and the next note
                    // still starts a full beat later.
                    for (int key : keys) pattern->notes.push_back(ScoreNote{cursor, beats * gate, key, vel});
                }
                cursor += beats;
            }
            continue;
        }
        if (block == Block::Grid) {
            // Each row is one drum and starts at beat 0 again, so rows lie over one another.
            // Spaces and '|' are there for the eye and are dropped before steps are counted.
            const int key = drum_key(word);
            if (key < 0) return fail("unknown drum '" + word + "'");
            std::string steps;
            for (std::string t; in >> t;) steps += t;
            std::erase(steps, '|');
            const double step_beats = k_beats_per_bar / grid_steps;
            for (size_t i = 0; i < steps.size(); ++i) {
                const char c = steps[i];
                // The letters run from loudest to softest. Zero stands for both a rest and an
                // unknown character, and the next line tells them apart.
                int vel = c == 'X' ? 124 : c == 'x' ? 100 : c == 'o' ? 62 : c == 'g' ? 40 : 0;
                if (c != '.' && c != '-' && vel == 0) return fail(std::string("unknown step '") + c + "'");
                if (vel > 0)
                    pattern->notes.push_back(ScoreNote{double(i) * step_beats, step_beats * 0.5, key, vel});
            }
            // The longest row sets the length: at 16 steps per bar, 32 steps reach beat 8, so the
            // grid lasts 2 bars.
            cursor = std::max(cursor, double(steps.size()) * step_beats);
            continue;
        }
        if (block == Block::Section) {
            std::vector<std::string> tokens{word};
            for (std::string t; in >> t;) tokens.push_back(t);
            for (const auto& token : tokens) {
                PatternUse use;
                const auto shift = token.find_first_of("+-");
                // Without a sign, find_first_of returns npos and substr takes the whole token.
                // With one, as in "bass-12", stoi reads the sign along with the number.
                use.pattern = token.substr(0, shift);
                if (shift != std::string::npos) {
                    try {
                        use.transpose = std::stoi(token.substr(shift));
                    } catch (...) {
                        return fail("bad transpose in '" + token + "'");
                    }
                }
                if (!score.patterns.count(use.pattern)) return fail("unknown pattern '" + use.pattern + "'");
                section->uses.push_back(use);
            }
            continue;
        }
        if (word == "tempo") {
            if (!(in >> score.tempo) || score.tempo <= 0) return fail("bad tempo");
        } else if (word == "swing") {
            if (!(in >> score.swing) || score.swing < 0.5 || score.swing > 0.75)
                return fail("swing is 0.5 to 0.75");
        } else if (word == "loop") {
            std::string v;
            in >> v;
            score.loop = v == "on";
        } else if (word == "tail") {
            if (!(in >> score.tail) || score.tail < 0) return fail("bad tail");
        } else if (word == "fade") {
            if (!(in >> score.fade_out) || score.fade_out < 0) return fail("bad fade");
        } else if (word == "track") {
            // Filled as a local and added after its ranges are checked, so a refused track does
            // not enter the score.
            ScoreTrack t;
            if (!(in >> t.name)) return fail("track without a name");
            for (std::string key; in >> key;) {
                // Picks the member to read into, so one read serves the six settings; an unknown
                // key leaves the pointer null and is refused.
                int* field = key == "channel"   ? &t.channel
                             : key == "program" ? &t.program
                             : key == "volume"  ? &t.volume
                             : key == "pan"     ? &t.pan
                             : key == "reverb"  ? &t.reverb
                             : key == "chorus"  ? &t.chorus
                                                : nullptr;
                if (!field || !read_int(in, *field)) return fail("bad track setting '" + key + "'");
            }
            // The channel must fit the low four bits of a MIDI status byte and the program a 7-bit
            // data byte, as write_midi puts both in without masking.
            if (t.channel < 0 || t.channel > 15 || t.program < 0 || t.program > 127)
                return fail("track out of range");
            score.tracks.push_back(t);
        } else if (word == "pattern" || word == "grid") {
            std::string name, track;
            if (!(in >> name)) return fail("pattern without a name");
            if (word == "pattern" && !(in >> track)) return fail("pattern without a track");
            // A grid names no track of its own, so a track called "drums" must be declared before
            // the first grid.
            if (word == "grid") track = "drums";
            // Both tests come before the entry is created below, because operator[] on a known
            // name would return the old pattern and mix the new notes into it.
            if (score.patterns.count(name)) return fail("pattern '" + name + "' given twice");
            if (std::none_of(score.tracks.begin(), score.tracks.end(),
                             [&](const ScoreTrack& t) { return t.name == track; }))
                return fail("unknown track '" + track + "'");
            pattern = &score.patterns[name];
            pattern->track = track;
            // The settings belong to one pattern, so they return to their defaults here and do not
            // leak in from the previous block.
            cursor = 0.0;
            velocity = 96;
            gate = 0.9;
            grid_steps = 16;
            forced_bars = 0;
            for (std::string key; in >> key;) {
                bool ok = key == "vel"     ? read_int(in, velocity)
                          : key == "gate"  ? static_cast<bool>(in >> gate)
                          : key == "steps" ? read_int(in, grid_steps)
                          : key == "bars"  ? read_int(in, forced_bars)
                                           : false;
                if (!ok) return fail("bad pattern setting '" + key + "'");
            }
            if (grid_steps <= 0) return fail("steps must be positive");
            block = word == "grid" ? Block::Grid : Block::Pattern;
        } else if (word == "section") {
            std::string name;
            if (!(in >> name)) return fail("section without a name");
            section = &score.sections[name];
            if (!read_int(in, section->bars) || section->bars <= 0) return fail("section without its bars");
            block = Block::Section;
        } else if (word == "song") {
            for (std::string token; in >> token;) {
                // "verse*2" adds the section twice, and a count of 0 adds it not at all. Further
                // song lines continue the same order.
                int times = 1;
                if (auto star = token.find('*'); star != std::string::npos) {
                    times = std::atoi(token.c_str() + star + 1);
                    token.erase(star);
                }
                if (!score.sections.count(token)) return fail("unknown section '" + token + "'");
                for (int i = 0; i < times; ++i) score.order.push_back(token);
            }
        } else {
            return fail("unknown word '" + word + "'");
        }
    }
    // A block left open would have no length yet, because "end" is what sets it.
    if (block != Block::None) return fail("missing 'end'");
    if (score.order.empty()) return fail("no song order");
    return true;
}

namespace {

// One message at an absolute tick, without its delta time, so events can be made in any order and
// sorted later. Setup messages use order 0 and therefore come first at tick 0.
struct MidiEvent {
    std::int64_t tick;
    int order;  // note-offs before note-ons on the same tick
    std::vector<std::uint8_t> bytes;
};

// Writes a MIDI variable-length number: 7 bits a byte, highest group first, with the top bit set
// on each byte but the last. The groups come out lowest first, so they are stacked and written in
// reverse. 480 is 3 * 128 + 96 and becomes 0x83 0x60. Five bytes hold any 32-bit value, and the do
// loop gives 0 its one byte.
void put_vlq(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t stack[5];
    int n = 0;
    do {
        stack[n++] = static_cast<std::uint8_t>(v & 0x7f);
        v >>= 7;
    } while (v);
    while (n--) out.push_back(static_cast<std::uint8_t>(stack[n] | (n ? 0x80 : 0)));
}

// Highest byte first, as MIDI files require: 480 in two bytes is 0x01 0xe0.
void put_be(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Takes the events by value because it sorts them. Sorting must come first, since each event is
// stored as its distance from the one before and that distance cannot be negative. The stable sort
// keeps events of equal tick and order as they were added.
std::vector<std::uint8_t> track_chunk(std::vector<MidiEvent> events, std::int64_t end_tick) {
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    std::int64_t now = 0;
    for (const auto& e : events) {
        put_vlq(body, static_cast<std::uint32_t>(e.tick - now));
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // Holds the track open until the end of the song and its tail. The difference is kept at 0 or
    // more for a last event that lies past end_tick, which would otherwise wrap to a huge delay.
    put_vlq(body, static_cast<std::uint32_t>(std::max<std::int64_t>(0, end_tick - now)));
    body.insert(body.end(), {0xff, 0x2f, 0x00});
    std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
    // The header carries the length of the body in bytes, so the body is built first.
    put_be(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

// Moves every second 16th later by the swing amount.
double swung(double beat, double swing) {
    // Only odd 16ths move: at swing 0.6, beat 0.25 becomes 0.30, while beats 0 and 0.5 stay.
    // Positions off the 16th grid, such as triplets, are returned unchanged, and 0.5 is no swing
    // at all.
    const double sixteenths = beat * 4.0;
    const double nearest = std::round(sixteenths);
    if (std::abs(sixteenths - nearest) > 1e-6 || static_cast<long long>(nearest) % 2 == 0) return beat;
    return beat + (swing - 0.5) * 0.5;
}

}  // namespace

// Expects a score that parse_score accepted: it divides by the tempo, repeats patterns by their
// length, and uses at(), which throws on an unknown name. The file is built in memory and opened
// at the very end.
bool write_midi(const Score& score, const std::string& path, std::string& error) {
    const double song_beats = score.song_beats();
    // The tail is in seconds and is turned into beats by the tempo: at 120, 2 seconds are 4 beats,
    // or 1920 ticks. Each track gets this same end.
    const auto end_tick =
        static_cast<std::int64_t>((song_beats + score.tail * score.tempo / 60.0) * k_ticks_per_beat);
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    // The header holds 6 bytes: format 1, the number of tracks and the ticks per beat. The extra
    // track carries the tempo.
    put_be(file, 6, 4);
    put_be(file, 1, 2);
    put_be(file, static_cast<std::uint32_t>(score.tracks.size() + 1), 2);
    put_be(file, k_ticks_per_beat, 2);

    std::vector<MidiEvent> tempo;
    // MIDI stores the tempo as microseconds per quarter note in three bytes: 120 gives 500000, or
    // 0x07 0xa1 0x20.
    const auto micros = static_cast<std::uint32_t>(60000000.0 / score.tempo);
    tempo.push_back(
        {0,
         0,
         {0xff, 0x51, 0x03, std::uint8_t(micros >> 16), std::uint8_t(micros >> 8), std::uint8_t(micros)}});
    auto chunk = track_chunk(tempo, end_tick);
    file.insert(file.end(), chunk.begin(), chunk.end());

    // Runs on through the tracks and rises by one for each note written. The output is repeatable,
    // but a note added early shifts the variation of those after it.
    std::uint32_t seed = 1;
    for (const auto& track : score.tracks) {
        std::vector<MidiEvent> events;
        const auto ch = static_cast<std::uint8_t>(track.channel);
        auto cc = [&](int controller, int value) {
            events.push_back(
                {0, 0, {std::uint8_t(0xb0 | ch), std::uint8_t(controller), std::uint8_t(value)}});
        };
        // On the drum channel the program picks the kit.
        events.push_back({0, 0, {std::uint8_t(0xc0 | ch), std::uint8_t(track.program)}});
        // The standard controllers for volume, pan, reverb send and chorus send. They share tick 0
        // and order 0 with the program change, so they take effect before the first note.
        cc(7, track.volume);
        cc(10, track.pan);
        cc(91, track.reverb);
        cc(93, track.chorus);
        double section_start = 0.0;
        for (const auto& name : score.order) {
            const ScoreSection& section = score.sections.at(name);
            const double section_beats = section.bars * k_beats_per_bar;
            for (const auto& use : section.uses) {
                const ScorePattern& p = score.patterns.at(use.pattern);
                // Each pattern goes to its own track. Sections that do not use this track still
                // advance section_start, which keeps the tracks aligned.
                if (p.track != track.name) continue;
                // Repeats start anew in each section: a 2-bar pattern in a 5-bar section starts at
                // beats 0, 8 and 16, and the third pass is cut off halfway. The small margin keeps
                // rounding error from starting one more pass.
                for (double rep = 0.0; rep < section_beats - 1e-9; rep += p.beats) {
                    for (const auto& n : p.notes) {
                        const double at = rep + n.beat;
                        if (at >= section_beats - 1e-9) continue;
                        // On channel 9, the General MIDI drum channel, the key chooses the
                        // instrument, so a transpose would swap drums and is left out.
                        const int key = track.channel == 9 ? n.key : n.key + use.transpose;
                        if (key < 0 || key > 127) continue;
                        const double on = swung(section_start + at, score.swing);
                        // The end is counted from the swung start, so a delayed note keeps its
                        // length, but it may not ring into the next section.
                        const double off = std::min(on + n.length, section_start + section_beats);
                        const int vel = humanise(n.velocity, seed++);
                        const auto on_tick = static_cast<std::int64_t>(std::llround(on * k_ticks_per_beat));
                        // Rounding can put both ends of a very short note on one tick. Its off
                        // would then sort before its on and leave the note sounding, hence the
                        // minimum of one tick.
                        const auto off_tick = std::max(
                            on_tick + 1, static_cast<std::int64_t>(std::llround(off * k_ticks_per_beat)));
                        events.push_back(
                            {on_tick, 2, {std::uint8_t(0x90 | ch), std::uint8_t(key), std::uint8_t(vel)}});
                        // Order 1 against 2 for the note-on: when a key is struck again on the
                        // tick where it ends, the old note closes first and does not silence the
                        // new one.
                        events.push_back({off_tick, 1, {std::uint8_t(0x80 | ch), std::uint8_t(key), 0}});
                    }
                }
            }
            section_start += section_beats;
        }
        chunk = track_chunk(std::move(events), end_tick);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A failed open leaves the stream in a failed state and write then does nothing, so this one
    // test covers the open as well.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace synth
