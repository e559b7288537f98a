#pragma once
// Music as note data: tracks, note and drum-grid patterns, sections and the song order, written out as MIDI.

#include <map>
#include <string>
#include <vector>

namespace synth {

/// One instrument: a MIDI channel with its sound and mix settings.
struct ScoreTrack {
    std::string name;
    int channel = 0;   ///< 0-15; 9 is the drum kit
    int program = 0;   ///< General MIDI program, 0-based
    int volume = 100;  ///< 0-127
    int pan = 64;      ///< 0 left, 64 centre, 127 right
    int reverb = 40;   ///< send, 0-127
    int chorus = 0;    ///< send, 0-127
};

/// One note inside a pattern, in beats from the pattern's start.
struct ScoreNote {
    double beat = 0.0;
    double length = 1.0;
    int key = 60;
    int velocity = 96;
};

/// A phrase for one track that repeats to fill the sections that use it.
struct ScorePattern {
    std::string track;
    double beats = 4.0;
    std::vector<ScoreNote> notes;
};

/// A pattern placed in a section, shifted by some semitones.
struct PatternUse {
    std::string pattern;
    int transpose = 0;
};

/// A number of bars in which a set of patterns play together.
struct ScoreSection {
    int bars = 4;
    std::vector<PatternUse> uses;
};

/// A whole piece.
struct Score {
    double tempo = 100.0;   ///< beats per minute
    double swing = 0.5;     ///< share of a 16th pair taken by its first half; 0.5 is straight
    bool loop = false;      ///< the piece is made to repeat without a seam
    double tail = 4.0;      ///< seconds rendered after the last bar (reverb, the loop's overlap)
    double fade_out = 0.0;  ///< seconds of fade at the end of a piece that does not loop
    std::vector<ScoreTrack> tracks;
    std::map<std::string, ScorePattern> patterns;
    std::map<std::string, ScoreSection> sections;
    std::vector<std::string> order;

    /// Length of the song without the tail, in beats.
    double song_beats() const;
    /// Length of the song without the tail, in seconds.
    double song_seconds() const { return song_beats() * 60.0 / tempo; }
};

/// Parses note data; on failure returns false with a message naming the line.
bool parse_score(const std::string& text, Score& score, std::string& error);
/// Writes the piece as a type-1 standard MIDI file.
bool write_midi(const Score& score, const std::string& path, std::string& error);

}  // namespace synth
