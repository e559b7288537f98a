#pragma once
// Test aids of the command line that the run scene honours: the pilot and invulnerability.

/// What the command line asked the run scene to do besides playing normally.
struct RunAids {
    bool invulnerable = false;  ///< hazards and drain cannot kill
    bool autoplay = false;      ///< the built-in pilot plays
};

/// The process-wide aids, set once by the app before the first scene.
RunAids& run_aids();
