// quorvel_synth: the build's sound tool.
//   quorvel_synth effect  PARAMS.sfx OUT.wav            synthesise one sound effect
//   quorvel_synth midi    SCORE.notes OUT.mid           write a piece's notes as MIDI
//   quorvel_synth master  SCORE.notes IN.wav OUT.wav    loop or fade a rendered piece and set its loudness
//   quorvel_synth info    SCORE.notes                   print a piece's length in seconds

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "effect_synth.hpp"
#include "note_score.hpp"
#include "track_master.hpp"
#include "wav_file.hpp"

namespace {

// Returns false when the file cannot be opened. An empty file succeeds with an empty text, and it
// is the parser that then refuses it.
bool read_text(const std::string& path, std::string& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Returns 2, where failed work returns 1, so a build script can tell a wrong call from a bad
// input.
int usage() {
    std::cerr
        << "usage: quorvel_synth effect PARAMS OUT.wav | midi SCORE OUT.mid | master SCORE IN.wav OUT.wav"
           " | info SCORE\n";
    return 2;
}

// Prints its own message with the path, so callers just return 1. The parser's message adds the
// line number where the fault was found.
bool load_score(const std::string& path, synth::Score& score) {
    std::string text, error;
    if (!read_text(path, text)) {
        std::cerr << path << ": cannot read\n";
        return false;
    }
    if (!synth::parse_score(text, score, error)) {
        std::cerr << path << ": " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // From here on argv[1] and argv[2] exist, and each command below checks its exact count before
    // it touches later arguments. A known command with the wrong count falls through to the usage
    // text at the end.
    if (argc < 3) return usage();
    const std::string command = argv[1];
    if (command == "effect" && argc == 4) {
        std::string text, error;
        synth::EffectRecipe recipe;
        if (!read_text(argv[2], text)) {
            std::cerr << argv[2] << ": cannot read\n";
            return 1;
        }
        if (!synth::parse_effect(text, recipe, error)) {
            std::cerr << argv[2] << ": " << error << "\n";
            return 1;
        }
        // Parsing is complete by now, so a faulty recipe does not touch an existing output file.
        if (!synth::write_wav(argv[3], synth::render_effect(recipe))) {
            std::cerr << argv[3] << ": cannot write\n";
            return 1;
        }
        return 0;
    }
    if (command == "midi" && argc == 4) {
        synth::Score score;
        std::string error;
        if (!load_score(argv[2], score)) return 1;
        if (!synth::write_midi(score, argv[3], error)) {
            // write_midi puts the path into its message, unlike the WAV calls, which only report
            // success or failure.
            std::cerr << error << "\n";
            return 1;
        }
        return 0;
    }
    if (command == "master" && argc == 5) {
        synth::Score score;
        synth::WavData rendered;
        // The score comes first, so a mistake in it is reported before the rendered audio is read.
        if (!load_score(argv[2], score)) return 1;
        if (!synth::read_wav(argv[3], rendered)) {
            std::cerr << argv[3] << ": not a PCM WAV file\n";
            return 1;
        }
        if (!synth::write_wav(argv[4], synth::master_track(score, rendered))) {
            std::cerr << argv[4] << ": cannot write\n";
            return 1;
        }
        return 0;
    }
    if (command == "info" && argc == 3) {
        synth::Score score;
        if (!load_score(argv[2], score)) return 1;
        // The bare number is the sole output on stdout, and errors go to stderr, so a script can
        // capture the length directly.
        std::printf("%.2f\n", score.song_seconds());
        return 0;
    }
    return usage();
}
