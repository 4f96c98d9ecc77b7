#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

/// Turns a sound recipe (JSON) into a clip. Designers write recipes instead of recording
/// files, so every sound of the game is data that can be tuned without touching C++.
///
/// A recipe is an object with either "layers" (a sound effect) or "music" (a looping track):
///
///   {
///     "gain": 1,           overall gain after mixing (default 1)
///     "normalize": 0.9,    optional: scale so the loudest sample has this level
///     "duration": 0.4,     optional exact length in seconds; default: until the last sound ends
///     "lowpass": 6000,     optional one-pole filters over the whole clip, in Hz
///     "highpass": 80,
///     "echo": {"delay": 0.12, "feedback": 0.35, "mix": 0.4},   optional feedback echo
///     "layers": [ layer, ... ]          or          "music": { ... }
///   }
///
/// A layer is one oscillator or noise source with its own envelope, all fields optional
/// except "wave" (and "freq" for tones):
///
///   "wave": "sine" | "square" | "triangle" | "saw" | "noise"
///   "freq": Hz            start pitch; for noise, how often a new random value is drawn
///                         (absent: white noise)
///   "freqEnd": Hz         pitch sweep target; "sweep": "exp" (default) or "linear";
///                         "sweepTime": seconds the sweep takes (default: the whole layer)
///   "start": s            offset from the clip's start (default 0)
///   "length": s           how long the note is held before its release (default 0.1)
///   "volume": 0..1        (default 1)
///   "duty": 0.05..0.95    square pulse width (default 0.5); pulses are centred on zero
///   "env": {"attack": s, "decay": s, "sustain": 0..1, "release": s}
///                         ADSR; defaults 0.005, 0, 1, 0.05. The layer sounds for
///                         length + release seconds; the release falls off quadratically.
///   "vibrato": {"rate": Hz, "depth": semitones}
///   "lowpass": Hz, "highpass": Hz    one-pole filters on this layer
///   "repeat": n, "every": s          the layer sounds n times, every s seconds, each time
///   "pitchStep": semitones            this much higher (arpeggios, rising chimes) and
///   "volumeStep": factor              its volume multiplied by this factor
///   "seed": int                      noise generator seed (default: the layer's index)
///
/// Fields whose name starts with "_" are designer notes and ignored; other unknown fields
/// are reported as warnings, so a misspelt "frq" does not go unnoticed.
///
/// Music is a pattern sequencer whose clip loops seamlessly (sound ringing past the end
/// continues at the start):
///
///   "music": {
///     "bpm": 96, "stepsPerBeat": 4,
///     "instruments": { "lead": {"layers": [layer...], "gate": 0.9, "volume": 0.5} },
///     "patterns": { "leadA": {"instrument": "lead", "steps": "C5 - E5 . G5 - - .", "volume": 1} },
///     "sections": { "A": ["leadA", {"pattern": "bassA", "transpose": -12}] },
///     "order": ["A", "A", "B", "A"]
///   }
///
/// A pattern's steps are space-separated tokens, one per step: a note ("C4", "F#3", "Bb2"),
/// a chord ("C4+E4+G4"), "x" or "X" (a hit at 0.7 or full strength, for instruments whose
/// layers have their own "freq", such as drums), "." (rest) or "-" (hold the previous note
/// one more step). An instrument layer without "freq" plays the note's pitch times "ratio"
/// (default 1; "ratioEnd" sweeps to that multiple of the start pitch, for any layer); without
/// "length" it is held for the note's
/// steps times the instrument's "gate". A section lasts as long as its longest pattern;
/// shorter patterns repeat to fill it. "order" lists the sections in playing order.
///
/// Limits: a sound effect lasts at most 120 s, a track 600 s, and a recipe renders at most
/// 20,000 s of sound in all (every layer, repeat and note counted on its own); a recipe past
/// a limit is a fault like any other.
class Synth {
 public:
  /// Seconds of silence a faulty recipe produces, so callers always get a playable clip.
  static constexpr float kSilentLength = 0.05f;
  /// The synthesiser's version: raise it whenever any recipe would render other samples than
  /// before, so that kept copies of rendered sounds (the sound cache) are made again.
  static constexpr uint32_t kVersion = 1;

  /// Outcome of rendering one recipe.
  struct Result {
    AudioClipPtr clip;                  ///< never null unless stopped; silent when error is set
    std::string error;                  ///< empty on success
    std::vector<std::string> warnings;  ///< e.g. unknown fields that were ignored
    bool stopped = false;               ///< the stop query ended the render; no clip
  };

  /// What rendering a recipe would give, found without computing a sample.
  struct Outline {
    size_t samples = 0;                 ///< the clip's exact length (of the silence on a fault)
    std::string error;                  ///< the fault Render would report, or empty
    std::vector<std::string> warnings;  ///< the warnings Render would report
  };

  /// Renders a recipe given as JSON text; pure (no logging), safe to call from any thread.
  static Result Render(const std::string& name, std::string_view json, int sampleRate = AudioClip::kDefaultSampleRate);
  /// Renders a recipe that is already parsed (a list file holds many recipes).
  static Result Render(const std::string& name, const nlohmann::json& recipe,
                       int sampleRate = AudioClip::kDefaultSampleRate);
  /// The same, asking stop before every note; when it answers true the render ends as stopped.
  static Result Render(const std::string& name, const nlohmann::json& recipe, int sampleRate,
                       const AudioClip::StopQuery& stop);
  /// Every check Render makes and the length of the clip it would make, in a small fraction
  /// of the time (no sample is computed); pure, safe from any thread.
  static Outline Measure(const nlohmann::json& recipe, int sampleRate = AudioClip::kDefaultSampleRate);
  /// Renders and logs faults and warnings naming the recipe; always returns a clip.
  static AudioClipPtr Build(const std::string& name, std::string_view json,
                            int sampleRate = AudioClip::kDefaultSampleRate);
  /// A clip of silence of the given length.
  static AudioClipPtr Silent(const std::string& name, float seconds = kSilentLength,
                             int sampleRate = AudioClip::kDefaultSampleRate);
  /// The number of samples Silent makes.
  static size_t SilentCount(float seconds = kSilentLength, int sampleRate = AudioClip::kDefaultSampleRate);
};

}  // namespace eng
