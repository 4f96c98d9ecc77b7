/*
 * Turns a JSON recipe into float samples, or only into its length, warnings and fault. Render and
 * Measure both go through RenderRecipe, which hands the recipe to RenderEffect or RenderMusic;
 * those parse and check the description, set the clip's length, then send each layer through
 * RenderLayer and RenderTone. The tones are added into one buffer held by a Target, and Finish
 * applies echo, filters and gain once the mix is complete. Both kinds of pass share this path and
 * differ in the Pass they carry, so a change to a check or a length rule reaches both. A fault
 * anywhere unwinds to Render or Measure, which put silence or its length in place of the sound.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/TextPosition.h"

// Rendering works in doubles for time and phase (a 60 s track at 22 kHz would drift audibly
// in single precision) and in floats for samples. Every recipe fault is thrown as a
// RecipeFault with the path of the offending field and caught at the top, where it becomes
// a silent clip and one clear message.

namespace eng {

namespace {

using json = nlohmann::json;

constexpr double kTwoPi = 6.283185307179586;
// Bounds the whole effect as well as a single layer's start and length, in music too.
constexpr double kMaxSfxSeconds = 120;
constexpr double kMaxMusicSeconds = 600;
// Limits the frequency and cutoff fields; RenderTone applies it again to pitches, because ratio,
// note and repeat factors can multiply a valid value beyond it.
constexpr double kMaxFreq = 20000;
// Counted per effect or per instrument, not over a whole track; kMaxRenderedSeconds bounds the
// total work.
constexpr size_t kMaxLayers = 64;
// Seconds of sound a recipe may render in all, every layer, repeat and note counted on its
// own: a few typos in "repeat" or "length" could otherwise keep start-up busy for hours.
// The richest shipped track renders about 1,300 s; a 600 s track as dense fits too.
constexpr double kMaxRenderedSeconds = 20000;

// A type of its own lets Render and Measure pass its text on as it is, while other exceptions get
// the prefix "unexpected fault: ".
struct RecipeFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown when the caller's stop query asks a render to give up.
struct Stopped {};

// How a recipe is worked through: rendered, or only measured (every check and the exact
// length, without computing a sample), and whom to ask whether to give up.
struct Pass {
  // RenderTone still runs in a measuring pass and counts its samples, so the limit on total
  // rendered sound fails there just as in a real render.
  bool measureOnly = false;
  // Borrowed from the caller for the length of the pass. It is null when measuring and may point
  // to an empty query, so RenderTone tests both before calling.
  const AudioClip::StopQuery* stop = nullptr;
  size_t samples = 0;  // the clip's length, set by both kinds of pass
};

// A value as a message shows it. Arrays and objects are only named: printing one walks it
// recursively, and a hostile file can nest them deep enough to overflow the stack.
std::string Show(const json& value) {
  if (value.is_array()) return "an array of " + std::to_string(value.size());
  if (value.is_object()) return "an object";
  // With the replace handler, invalid UTF-8 in a string is substituted; the default handler would
  // throw in the middle of building an error message.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Reads one JSON object's fields with ranges, naming each field by its path in messages.
class Fields {
 public:
  // Keeps references to the object and the warnings list, so both must outlive the reader. An
  // empty where stands for the recipe's top level.
  Fields(const json& object, std::string where, std::vector<std::string>& warnings)
      : object_(object), where_(std::move(where)), warnings_(warnings) {
    if (!object_.is_object()) throw RecipeFault(Label() + "must be a JSON object, got " + Show(object_));
  }

  // Asking counts as reading: the key is marked even when absent, so Finish does not report a
  // field that was only tested for.
  bool Has(const char* key) {
    Mark(key);
    return object_.contains(key);
  }

  // The fallback is returned without a range check, so it may lie outside lo..hi: RenderEffect
  // asks for "duration" with a fallback of 0 although the lowest accepted value is 0.001.
  double Number(const char* key, double fallback, double lo, double hi) {
    Mark(key);
    auto it = object_.find(key);
    if (it == object_.end()) return fallback;
    if (!it->is_number()) throw RecipeFault(Path(key) + " must be a number, got " + Show(*it));
    double v = it->get<double>();
    // NaN compares false with both limits, so the range tests alone would let it through.
    if (!std::isfinite(v) || v < lo || v > hi) {
      std::ostringstream msg;
      msg << Path(key) << " must be between " << lo << " and " << hi << ", got " << Show(*it);
      throw RecipeFault(msg.str());
    }
    return v;
  }

  double Required(const char* key, double lo, double hi) {
    if (!Has(key)) throw RecipeFault(Path(key) + " is missing");
    return Number(key, 0, lo, hi);
  }

  int Integer(const char* key, int fallback, int lo, int hi) {
    Mark(key);
    auto it = object_.find(key);
    if (it == object_.end()) return fallback;
    // Goes by how the number is stored: 2 is accepted, while 2.0 is a floating-point value and is
    // refused.
    if (!it->is_number_integer()) throw RecipeFault(Path(key) + " must be a whole number, got " + Show(*it));
    // Read wide so that a value beyond int meets the range check before it is narrowed.
    auto v = it->get<long long>();
    if (v < lo || v > hi)
      throw RecipeFault(Path(key) + " must be between " + std::to_string(lo) + " and " + std::to_string(hi) + ", got " +
                        Show(*it));
    return static_cast<int>(v);
  }

  std::string Text(const char* key, const std::string& fallback) {
    Mark(key);
    auto it = object_.find(key);
    if (it == object_.end()) return fallback;
    if (!it->is_string()) throw RecipeFault(Path(key) + " must be a string, got " + Show(*it));
    return it->get<std::string>();
  }

  // Null when the key is absent, which callers take as "use the defaults"; a key present with JSON
  // null is a fault. The pointer leads into the caller's document and is valid as long as that is.
  const json* Object(const char* key) { return Typed(key, json::value_t::object, "an object"); }
  const json* Array(const char* key) { return Typed(key, json::value_t::array, "an array"); }

  // Nested readers build on each other's paths, so a message can name "layers[0].env.attack".
  std::string Path(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }
  const std::string& where() const { return where_; }

  // Warns about fields nobody read; "_" fields are notes for designers.
  void Finish() {
    // Must run after the last read of the object, or fields still to be read would be reported as
    // unknown.
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      const std::string& key = it.key();
      if (!key.empty() && key[0] == '_') continue;
      if (std::find(read_.begin(), read_.end(), key) == read_.end())
        warnings_.push_back(Path(key) + ": unknown field, ignored");
    }
  }

 private:
  std::string Label() const { return where_.empty() ? "the recipe " : where_ + " "; }
  void Mark(const char* key) {
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
  }
  const json* Typed(const char* key, json::value_t type, const char* what) {
    Mark(key);
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    if (it->type() != type) throw RecipeFault(Path(key) + " must be " + what + ", got " + Show(*it));
    return &*it;
  }

  const json& object_;
  std::string where_;
  std::vector<std::string>& warnings_;
  std::vector<std::string> read_;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Times are in seconds and sustain is a level from 0 to 1. The defaults give a short ramp at both
// ends.
struct Envelope {
  double attack = 0.005, decay = 0, sustain = 1, release = 0.05;

  // Level while the note is held, for t >= 0. With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2
  // is halfway through the decay and gives 1 - 0.5 * 0.5 = 0.75. A zero attack or decay fails its
  // comparison, so neither division meets a zero.
  double LevelHeld(double t) const {
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) return 1.0 - (1.0 - sustain) * (t / decay);
    return sustain;
  }
  // The release falls from the level reached at hold, not from sustain, so a note let go during
  // its attack does not jump. With attack 0.1, hold 0.05 and release 0.05, that level is 0.5;
  // halfway through the release it is 0.5 * 0.5 * 0.5 = 0.125.
  double Level(double t, double hold) const {
    if (t < hold) return LevelHeld(t);
    if (release <= 0) return 0;
    double x = (t - hold) / release;
    if (x >= 1) return 0;
    double fall = 1 - x;
    return LevelHeld(hold) * fall * fall;
  }
};

struct Layer {
  Wave wave = Wave::Sine;
  // Decides where the pitch comes from: the layer's own freq, or the note times ratio. For noise
  // it also chooses between values held for a period and a fresh value each sample.
  bool hasFreq = false;
  double freq = 0;
  bool hasFreqEnd = false;
  double freqEnd = 0;
  double ratio = 1;
  bool hasRatioEnd = false;
  // Relative to the starting pitch, which already contains ratio: with note 440, ratio 2 and
  // ratioEnd 0.5 the layer glides from 880 to 440 Hz.
  double ratioEnd = 1;
  bool expSweep = true;
  double sweepTime = 0;  // 0: the whole layer
  double start = 0;
  // Matters to music alone, where a layer without its own length follows the note; an effect uses
  // length either way.
  bool hasLength = false;
  double length = 0.1;
  double volume = 1;
  double duty = 0.5;
  Envelope env;
  // Rate is in cycles per second, depth in semitones; depth 0 turns vibrato off.
  double vibratoRate = 0, vibratoDepth = 0;
  // Cutoffs in Hz; 0 leaves the filter out.
  double lowpass = 0, highpass = 0;
  int repeat = 1;
  // Seconds from one repeat's start to the next. At 0 the repeats sound on top of each other.
  double every = 0;
  // Semitones added at each repeat, whereas volumeStep is a factor applied at each repeat.
  double pitchStep = 0;
  double volumeStep = 1;
  uint32_t seed = 1;

  // How long one repeat is heard: the release comes on top of hold.
  double SoundingTime(double hold) const { return hold + env.release; }
  // From the layer's start to the end of its last repeat's release.
  double Span(double hold) const { return (repeat - 1) * every + SoundingTime(hold); }
};

Wave ParseWave(const std::string& text, const std::string& path) {
  static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
                                                    {"square", Wave::Square},
                                                    {"triangle", Wave::Triangle},
                                                    {"saw", Wave::Saw},
                                                    {"noise", Wave::Noise}};
  auto it = waves.find(text);
  if (it == waves.end())
    throw RecipeFault(path + " is \"" + text + "\"; expected sine, square, triangle, saw or noise");
  return it->second;
}

// pitchRequired: a sound-effect layer has no note to take its pitch from.
Layer ParseLayer(const json& j, const std::string& where, int index, bool pitchRequired,
                 std::vector<std::string>& warnings) {
  Fields f(j, where, warnings);
  Layer l;
  // Tested apart from Text so that a missing wave gets its own message instead of one about an
  // unknown empty name.
  if (!f.Has("wave")) throw RecipeFault(f.Path("wave") + " is missing");
  l.wave = ParseWave(f.Text("wave", ""), f.Path("wave"));
  l.hasFreq = f.Has("freq");
  if (l.hasFreq)
    l.freq = f.Number("freq", 0, 1, kMaxFreq);
  else if (pitchRequired && l.wave != Wave::Noise)
    throw RecipeFault(f.Path("freq") + " is missing");
  l.hasFreqEnd = f.Has("freqEnd");
  if (l.hasFreqEnd) l.freqEnd = f.Number("freqEnd", 0, 1, kMaxFreq);
  l.ratio = f.Number("ratio", 1, 0.01, 64);
  l.hasRatioEnd = f.Has("ratioEnd");
  if (l.hasRatioEnd) l.ratioEnd = f.Number("ratioEnd", 1, 0.01, 64);
  // Both would set the same end pitch, and RenderTone would silently prefer freqEnd.
  if (l.hasFreqEnd && l.hasRatioEnd) throw RecipeFault(where + " has both freqEnd and ratioEnd; use one");
  std::string sweep = f.Text("sweep", "exp");
  if (sweep != "exp" && sweep != "linear")
    throw RecipeFault(f.Path("sweep") + " is \"" + sweep + "\"; expected exp or linear");
  l.expSweep = sweep == "exp";
  l.sweepTime = f.Number("sweepTime", 0, 0, kMaxMusicSeconds);
  l.start = f.Number("start", 0, 0, kMaxSfxSeconds);
  l.hasLength = f.Has("length");
  l.length = f.Number("length", 0.1, 0, kMaxSfxSeconds);
  l.volume = f.Number("volume", 1, 0, 4);
  l.duty = f.Number("duty", 0.5, 0.05, 0.95);
  // Without this object, or for a field it leaves out, the defaults of Envelope stay in force.
  if (const json* env = f.Object("env")) {
    Fields e(*env, f.Path("env"), warnings);
    l.env.attack = e.Number("attack", l.env.attack, 0, 60);
    l.env.decay = e.Number("decay", l.env.decay, 0, 60);
    l.env.sustain = e.Number("sustain", l.env.sustain, 0, 1);
    l.env.release = e.Number("release", l.env.release, 0, 60);
    e.Finish();
  }
  if (const json* vib = f.Object("vibrato")) {
    Fields v(*vib, f.Path("vibrato"), warnings);
    // An empty vibrato object still switches the effect on, at 5 cycles a second and 0.2
    // semitones; leaving the object out keeps the depth at 0.
    l.vibratoRate = v.Number("rate", 5, 0, 100);
    l.vibratoDepth = v.Number("depth", 0.2, 0, 12);
    v.Finish();
  }
  l.lowpass = f.Number("lowpass", 0, 0, kMaxFreq);
  l.highpass = f.Number("highpass", 0, 0, kMaxFreq);
  l.repeat = f.Integer("repeat", 1, 1, 256);
  l.every = f.Number("every", 0, 0, 60);
  l.pitchStep = f.Number("pitchStep", 0, -48, 48);
  l.volumeStep = f.Number("volumeStep", 1, 0, 4);
  // The default seed follows the layer's index, so noise layers in one sound differ without being
  // told to. Multiplying by an odd number modulo 2^32 is one-to-one, so different seeds in the
  // recipe stay different here.
  l.seed = static_cast<uint32_t>(f.Integer("seed", index + 1, 0, 1 << 30)) * 2654435761u + 12345u;
  f.Finish();
  return l;
}

// A destination for rendered sound: either a plain buffer (sounds past its end are dropped)
// or a ring that wraps them to the start, so a music loop joins without a seam. A measuring
// pass has no buffer, only its size.
struct Target {
  // Not to be dereferenced in a measuring pass, where the vector behind it is empty.
  float* data = nullptr;
  // In samples. Signed, because RenderTone subtracts start positions from it and the result may be
  // negative.
  long long size = 0;
  bool wrap = false;
  const Pass& pass;
  double renderedSamples = 0;  // over every tone so far, for kMaxRenderedSeconds
};

// sin(2πx) for x in [0, 1) from a table: the oscillators call it once per sample, and the
// library sine dominated start-up time. Linear interpolation keeps the error near 1e-6.
class SineTable {
 public:
  // One entry more than kSize is stored, so interpolation from the last cell (index 2047) can read
  // its right-hand neighbour at 2048.
  static constexpr int kSize = 2048;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) values_[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
  }
  double operator()(double x) const {
    double p = x * kSize;
    auto i = static_cast<int>(p);
    // Keeps both table reads inside the array even if x strays outside its range.
    i = std::clamp(i, 0, kSize - 1);
    double frac = p - i;
    return values_[static_cast<size_t>(i)] +
           (values_[static_cast<size_t>(i) + 1] - values_[static_cast<size_t>(i)]) * frac;
  }

 private:
  std::array<float, kSize + 1> values_{};
};

// Built on first use; C++ makes the initialisation of a local static safe between threads, and
// afterwards the table is only read, so renders on several threads can share it.
const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// Smooths the jump of a saw or square at the phase wrap, which would otherwise alias harshly. t is
// the phase and dt the phase step per sample; the correction is -1 just after the jump, +1 just
// before it, and fades to 0 one step away. With dt = 0.02 and t = 0.01 it is 0.5 + 0.5 - 0.25 - 1
// = -0.25.
inline double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

// The state must not be 0, since shifts and xors of 0 yield 0 for ever; RenderTone replaces a zero
// seed by 1.
inline uint32_t XorShift(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// Uses the top 24 bits, which a float holds exactly: 0 gives -1, 8388608 gives 0, and the largest
// value stays just below 1.
inline float NoiseValue(uint32_t& s) { return static_cast<float>(XorShift(s) >> 8) * (2.f / 16777216.f) - 1.f; }

// The share of the distance to the input that a one-pole filter covers per sample. A cutoff of
// 1000 Hz at 22050 Hz gives 1 - exp(-0.285), about 0.248; for a positive cutoff it stays between 0
// and 1, so the filter cannot run away.
inline double OnePoleCoefficient(double cutoff, int sampleRate) {
  return 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
}

// One sounding of a layer: startSeconds on the clip's timeline, held for hold seconds.
// pitch multiplies every frequency of the layer (repeats that climb).
void RenderTone(const Layer& l, double startSeconds, double hold, double noteFreq, double pitch, double gain,
                uint32_t seed, Target& out, int sampleRate) {
  // Asked once per tone, so giving up waits at most for the tone in progress and the inner loop
  // stays free of calls.
  if (out.pass.stop && *out.pass.stop && (*out.pass.stop)()) throw Stopped{};
  const double sr = sampleRate;
  // A layer with its own freq ignores both the note and ratio; pitch applies in either case.
  const double f0 = std::min((l.hasFreq ? l.freq : noteFreq * l.ratio) * pitch, kMaxFreq);
  // freqEnd needs the repeat's pitch factor, while ratioEnd builds on f0, which has it already.
  const double f1 = std::min(l.hasFreqEnd ? l.freqEnd * pitch : (l.hasRatioEnd ? f0 * l.ratioEnd : f0), kMaxFreq);
  // Noise without a freq is the one layer that can sound at frequency 0, as it does for hits and
  // in effects. The negated comparison also turns NaN away.
  if (!(f0 > 0) && !(l.wave == Wave::Noise && !l.hasFreq)) return;
  const double total = l.SoundingTime(hold);
  // Rounded up so the release is not cut: 0.15 s at 22050 Hz is 3307.5 and becomes 3308 samples.
  const auto count = static_cast<long long>(std::ceil(total * sr));
  if (count <= 0 || gain <= 0) return;
  // At least one sample, because the steps below divide by it.
  const auto sweepCount =
      static_cast<long long>(std::max(1.0, std::ceil((l.sweepTime > 0 ? l.sweepTime : total) * sr)));
  const bool sweeping = f1 != f0;
  // An exponential sweep multiplies by the same factor each sample, a linear one adds the same
  // amount. From 880 to 440 Hz over 1000 samples that is a factor of about 0.99931, or -0.44 Hz
  // per sample.
  const double mul = sweeping && l.expSweep ? std::pow(f1 / f0, 1.0 / static_cast<double>(sweepCount)) : 1.0;
  const double add = sweeping && !l.expSweep ? (f1 - f0) / static_cast<double>(sweepCount) : 0.0;
  // The largest relative deviation: a depth of 1 semitone gives about 0.0595, so 440 Hz swings
  // between roughly 414 and 466 Hz.
  const double vibAmount = l.vibratoDepth > 0 ? std::pow(2.0, l.vibratoDepth / 12.0) - 1.0 : 0.0;
  const double vibStep = l.vibratoRate / sr;  // in cycles per sample
  const double lpA = l.lowpass > 0 ? OnePoleCoefficient(l.lowpass, sampleRate) : 0;
  const double hpA = l.highpass > 0 ? OnePoleCoefficient(l.highpass, sampleRate) : 0;
  const long long first = static_cast<long long>(std::llround(startSeconds * sr));
  const double amp = gain * l.volume;
  const SineTable& sine = Sine();
  // The mean of a raw pulse. With duty 0.25 it is -0.5 and the scale is 1 / 1.5, so the levels 1
  // and -1 become 1 and -0.333, which average to 0 over a period.
  const double pulseOffset = 2.0 * l.duty - 1.0;
  const double pulseScale = 1.0 / (1.0 + std::fabs(pulseOffset));

  // Where the first sample lands, and how many fit before a plain buffer ends.
  const long long size = out.size;
  // index is the position in the buffer, while n counts samples from the tone's own start; they
  // differ by the start position.
  long long index = first;
  long long n = 0, last = count;
  if (out.wrap) {
    // The remainder of a negative number is negative in C++, hence the second step: a start of -3
    // in a ring of 10 becomes 7. The tone keeps its full count here and may lap the ring, adding
    // onto itself.
    index = ((first % size) + size) % size;
  } else {
    if (first < 0) n = -first, index = 0;
    // A tone that starts past the end makes this no greater than n, so nothing is counted or
    // rendered.
    last = std::min(count, size - first);
  }
  float* data = out.data;
  // Counts only samples that land in the buffer, and does so before the measuring return, so
  // Measure refuses an excessive recipe without computing it.
  if (last > n) {
    out.renderedSamples += static_cast<double>(last - n);
    // Compared in samples, so the limit means the same time at every rate: at 22050 Hz it is
    // 441,000,000 samples.
    if (out.renderedSamples > kMaxRenderedSeconds * sr) {
      std::ostringstream msg;
      msg << "the recipe renders more than " << kMaxRenderedSeconds
          << " s of sound in all (every layer, repeat and note counted on its own)";
      throw RecipeFault(msg.str());
    }
  }
  if (out.pass.measureOnly) return;

  // Each tone begins with its phase at 0 and its filters empty, independent of tones rendered
  // before it.
  double f = f0, phase = 0, vibPhase = 0, lp = 0, hpLow = 0;
  uint32_t noise = seed ? seed : 1;
  // Drawn in advance so that pitched noise has a value for its first period.
  float held = NoiseValue(noise);
  // Samples skipped before a plain buffer's start still advance the sweep.
  for (long long k = 0; k < n && k < sweepCount; ++k) f = l.expSweep ? f * mul : f + add;
  const double invRate = 1.0 / sr;
  for (; n < last; ++n) {
    // Worked out from n each time instead of summed up, so rounding errors do not build up over a
    // long tone.
    const double t = static_cast<double>(n) * invRate;
    const double env = l.env.Level(t, hold);
    double freq = f;
    if (vibAmount > 0) {
      freq *= 1.0 + vibAmount * sine(vibPhase);
      vibPhase += vibStep;
      if (vibPhase >= 1.0) vibPhase -= 1.0;
    }
    // At most half a cycle per sample. This keeps the phase below 1.5 before the wrap, so one
    // subtraction is enough, and keeps the two ranges of PolyBlep from overlapping.
    const double dt = std::min(freq * invRate, 0.5);
    double s = 0;
    switch (l.wave) {
      case Wave::Sine:
        s = sine(phase);
        break;
      case Wave::Triangle:
        // Runs from 1 at phase 0 to -1 at 0.5 and back; it has no jump, so it needs no PolyBlep.
        s = 4.0 * std::fabs(phase - 0.5) - 1.0;
        break;
      case Wave::Saw:
        // Subtracted because the saw jumps down at the wrap; both sides of the jump are drawn
        // towards 0.
        s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        break;
      case Wave::Square: {
        s = phase < l.duty ? 1.0 : -1.0;
        // The square jumps up at phase 0 and down at duty, so one correction is added and the
        // other subtracted. shifted moves the falling edge to 0 for PolyBlep: with duty 0.25,
        // phase 0.25 becomes 1 and wraps to 0.
        s += PolyBlep(phase, dt);
        double shifted = phase + 1.0 - l.duty;
        if (shifted >= 1.0) shifted -= 1.0;
        s -= PolyBlep(shifted, dt);
        // A narrow pulse carries an offset that would eat headroom and thump where notes
        // start and stop: centre it, and scale it back to a peak of 1.
        s = (s - pulseOffset) * pulseScale;
        break;
      }
      case Wave::Noise:
        // With a freq the held value changes once per period, so 2205 Hz at 22050 Hz gives steps
        // of ten samples.
        s = l.hasFreq ? held : NoiseValue(noise);
        break;
    }
    phase += dt;
    if (phase >= 1.0) {
      phase -= 1.0;
      if (l.wave == Wave::Noise) held = NoiseValue(noise);
    }
    // After sweepCount samples the frequency stays where the sweep left it.
    if (n < sweepCount) f = l.expSweep ? f * mul : f + add;
    // The filters run before the envelope, so their memory does not smear the attack or ring past
    // the release.
    if (lpA > 0) s = lp += lpA * (s - lp);
    if (hpA > 0) {
      // The high-pass is the signal minus its own low-passed part.
      hpLow += hpA * (s - hpLow);
      s -= hpLow;
    }
    // Added, not assigned: layers, repeats and overlapping notes mix here, and the sum may leave
    // -1..1 until Finish.
    data[index] += static_cast<float>(s * env * amp);
    if (++index == size && out.wrap) index = 0;
  }
}

void RenderLayer(const Layer& l, double startSeconds, double hold, double noteFreq, double gain, Target& out,
                 int sampleRate) {
  double volume = gain;
  uint32_t seed = l.seed;
  for (int k = 0; k < l.repeat; ++k) {
    // With pitchStep 12 and volumeStep 0.5, three repeats sound at 1, 2 and 4 times the pitch and
    // at 1, 0.5 and 0.25 of the volume.
    double pitch = std::pow(2.0, k * l.pitchStep / 12.0);
    RenderTone(l, startSeconds + l.start + k * l.every, hold, noteFreq, pitch, volume, seed, out, sampleRate);
    volume *= l.volumeStep;
    // Gives each repeat other noise, yet without any outside randomness: the same recipe at the
    // same rate yields the same samples, which stored sounds depend on.
    seed = seed * 1664525u + 1013904223u;
  }
}

struct PostEffects {
  double gain = 1;
  bool normalize = false;
  double normalizeTo = 1;
  double lowpass = 0, highpass = 0;
  bool echo = false;
  double echoDelay = 0.1, echoFeedback = 0.3, echoMix = 0.3;

  // Extra seconds the echo keeps ringing after the dry sound ends (down to 1 %).
  double EchoTail() const {
    // Without feedback there is a single echo, so the tail is one delay. This also keeps log(0)
    // out of the next line.
    if (!echo || echoFeedback <= 0) return echo ? echoDelay : 0;
    // Repeats until the feedback has fallen to 1 %. Feedback 0.3 gives 3.8, rounded up to 4, so a
    // delay of 0.1 s rings for 0.5 s; the tail is capped at 4 s.
    double repeats = std::ceil(std::log(0.01) / std::log(echoFeedback));
    return std::min(echoDelay * (repeats + 1), 4.0);
  }
};

// Reads from the recipe's top level through the caller's Fields, so the keys count as known when
// RenderRecipe calls Finish.
PostEffects ParsePost(Fields& f, std::vector<std::string>& warnings) {
  PostEffects p;
  p.gain = f.Number("gain", 1, 0, 16);
  // The field's presence switches normalising on; its value is the peak to reach.
  p.normalize = f.Has("normalize");
  p.normalizeTo = f.Number("normalize", 1, 0.01, 1);
  p.lowpass = f.Number("lowpass", 0, 0, kMaxFreq);
  p.highpass = f.Number("highpass", 0, 0, kMaxFreq);
  if (const json* echo = f.Object("echo")) {
    Fields e(*echo, f.Path("echo"), warnings);
    p.echo = true;
    p.echoDelay = e.Number("delay", 0.1, 0.001, 4);
    p.echoFeedback = e.Number("feedback", 0.3, 0, 0.95);
    p.echoMix = e.Number("mix", 0.3, 0, 1);
    e.Finish();
  }
  return p;
}

void OnePole(std::vector<float>& data, double cutoff, bool high, bool wrap, int sampleRate) {
  if (cutoff <= 0 || data.empty()) return;
  const double a = OnePoleCoefficient(cutoff, sampleRate);
  double low = 0;
  // For a loop, settle the filter on the end of the clip first so the seam stays smooth.
  if (wrap) {
    // At most one second, or the whole clip if it is shorter. It reads samples not yet filtered,
    // so it must come before the loop that overwrites them.
    size_t warm = std::min(data.size(), static_cast<size_t>(sampleRate));
    for (size_t i = data.size() - warm; i < data.size(); ++i) low += a * (data[i] - low);
  }
  for (float& s : data) {
    low += a * (s - low);
    s = static_cast<float>(high ? s - low : low);
  }
}

void Echo(std::vector<float>& data, const PostEffects& p, bool wrap, int sampleRate) {
  const size_t size = data.size();
  const auto delay = static_cast<size_t>(std::max(1.0, std::round(p.echoDelay * sampleRate)));
  // In a plain buffer the first echo would begin past the end, so the sound is left as it is. A
  // ring has no end, and its delay is taken modulo the size.
  if (size == 0 || (!wrap && delay >= size)) return;
  std::vector<float> wet(size, 0.f);
  if (wrap) {
    // The ring is passed a few times so echoes that cross the seam come round again.
    const int passes =
        1 + static_cast<int>(std::min<size_t>(3, (static_cast<size_t>(p.EchoTail() * sampleRate) / size) + 1));
    // The first pass finds zeros where echoes from the loop's end should arrive; a later pass
    // reads what the previous one left there. A 10 s loop with a 0.5 s tail takes two passes, and
    // four is the most.
    for (int pass = 0; pass < passes; ++pass)
      for (size_t i = 0; i < size; ++i) {
        // Adding size first keeps the unsigned index from wrapping below zero: i = 2, delay 3 and
        // size 10 read sample 9.
        size_t j = (i + size - delay % size) % size;
        wet[i] = static_cast<float>(data[j] + p.echoFeedback * wet[j]);
      }
  } else {
    for (size_t i = delay; i < size; ++i)
      wet[i] = static_cast<float>(data[i - delay] + p.echoFeedback * wet[i - delay]);
  }
  // The dry sound changes only after wet is complete, as every echo is made from the original
  // samples.
  for (size_t i = 0; i < size; ++i) data[i] += static_cast<float>(p.echoMix * wet[i]);
}

// The order matters: the filters shape the echoes too, and the peak is measured on the filtered
// sound, so normalising hits its target before the limiter.
void Finish(std::vector<float>& data, const PostEffects& p, bool wrap, int sampleRate) {
  if (p.echo) Echo(data, p, wrap, sampleRate);
  OnePole(data, p.lowpass, false, wrap, sampleRate);
  OnePole(data, p.highpass, true, wrap, sampleRate);
  double scale = p.gain;
  // Normalising takes the place of gain: a peak of 0.5 with a target of 1 scales by 2. A
  // practically silent clip keeps gain instead of dividing by almost nothing.
  if (p.normalize) {
    float peak = 0;
    for (float s : data) peak = std::max(peak, std::fabs(s));
    if (peak > 1e-6f) scale = p.normalizeTo / peak;
  }
  for (float& s : data) s = SoftLimit(static_cast<float>(s * scale));
}

std::vector<float> RenderEffect(Fields& f, const json& layersJson, std::vector<std::string>& warnings, int sampleRate,
                                Pass& pass) {
  if (layersJson.empty()) throw RecipeFault("layers is empty; a sound needs at least one layer");
  if (layersJson.size() > kMaxLayers)
    throw RecipeFault("layers has more than " + std::to_string(kMaxLayers) + " entries");
  std::vector<Layer> layers;
  double end = 0;
  for (size_t i = 0; i < layersJson.size(); ++i) {
    layers.push_back(
        ParseLayer(layersJson[i], "layers[" + std::to_string(i) + "]", static_cast<int>(i), true, warnings));
    const Layer& l = layers.back();
    // The effect lasts until its latest layer falls silent. Start 0.2, length 0.1, release 0.05
    // and three repeats every 0.15 s give 0.2 + 0.3 + 0.15 = 0.65 s.
    end = std::max(end, l.start + l.Span(l.length));
  }
  // Must precede the duration, whose default includes the echo's tail.
  PostEffects post = ParsePost(f, warnings);
  double duration = f.Number("duration", 0, 0.001, kMaxSfxSeconds);
  // A given duration wins even when it cuts layers short or leaves silence behind them; RenderTone
  // drops what does not fit.
  if (!f.Has("duration")) duration = end + post.EchoTail();
  if (duration > kMaxSfxSeconds)
    throw RecipeFault("the sound would last " + std::to_string(duration) + " s; a sound effect may last at most 120 s");
  // At least one sample, so that a sound made of zero-length layers still yields a clip that is
  // not empty.
  pass.samples = static_cast<size_t>(std::max(1.0, std::ceil(duration * sampleRate)));
  std::vector<float> data(pass.measureOnly ? 0 : pass.samples, 0.f);
  Target target{data.data(), static_cast<long long>(pass.samples), false, pass};
  for (const Layer& l : layers) RenderLayer(l, 0, l.length, l.freq, 1, target, sampleRate);
  if (!pass.measureOnly) Finish(data, post, false, sampleRate);
  return data;
}

// ---- music ----

struct Event {
  // Counted from the pattern's start, 0-based; messages to the designer count from 1.
  int step = 0;
  int steps = 1;
  std::vector<int> notes;  // MIDI numbers; empty for a hit
  double velocity = 1;
};

struct Instrument {
  std::vector<Layer> layers;
  // The share of its steps for which a note is held. The release follows after that and may
  // overlap the next note.
  double gate = 0.9;
  double volume = 1;
};

struct Pattern {
  std::string instrument;
  std::vector<Event> events;
  // In steps, rests and ties included, so it can exceed the number of events.
  int length = 0;
  double volume = 1;
};

// Accepts a capital letter, an optional # or b and a one-digit octave that may be negative. C4 is
// 12 * 5 + 0 = 60, A4 is 69 and Bb2 is 12 * 3 + 11 - 1 = 46. Anything else gives -1, as does a
// note outside 0..127 such as B9, which would be 131.
int ParseNote(const std::string& token) {
  static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return -1;
  int note = semitones[token[0] - 'A'];
  size_t i = 1;
  if (token[i] == '#')
    ++note, ++i;
  else if (token[i] == 'b')
    --note, ++i;
  bool negative = i < token.size() && token[i] == '-';
  if (negative) ++i;
  // The digit must be there and must be the last character, so "C" followed by "#" alone, or
  // "C10", is refused.
  if (i >= token.size() || i + 1 < token.size() || token[i] < '0' || token[i] > '9') return -1;
  int octave = (token[i] - '0') * (negative ? -1 : 1);
  int midi = 12 * (octave + 1) + note;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

Pattern ParsePattern(const json& j, const std::string& where, const std::map<std::string, Instrument>& instruments,
                     std::vector<std::string>& warnings) {
  Fields f(j, where, warnings);
  Pattern p;
  p.instrument = f.Text("instrument", "");
  auto inst = instruments.find(p.instrument);
  if (inst == instruments.end())
    throw RecipeFault(f.Path("instrument") + " names no instrument: \"" + p.instrument + "\"");
  p.volume = f.Number("volume", 1, 0, 4);
  if (!f.Has("steps")) throw RecipeFault(f.Path("steps") + " is missing");
  std::istringstream steps(f.Text("steps", ""));
  std::string token;
  int index = 0;
  while (steps >> token) {
    if (token == ".") {
    } else if (token == "-") {
      // A tie lengthens the last event only if that event reaches right up to this step. In "C4 -
      // . -" the note lasts two steps and the final dash is silent, because a rest lies between.
      if (!p.events.empty() && p.events.back().step + p.events.back().steps == index) ++p.events.back().steps;
    } else if (token == "x" || token == "X") {
      // A hit has no pitch to offer, so each layer needs its own freq or must be noise; RenderTone
      // would otherwise skip that layer without a word.
      for (const Layer& l : inst->second.layers)
        if (!l.hasFreq && l.wave != Wave::Noise)
          throw RecipeFault(f.Path("steps") + ": step " + std::to_string(index + 1) + " is a hit, but instrument \"" +
                            p.instrument + "\" has a layer without its own freq; give it a note instead");
      p.events.push_back({index, 1, {}, token == "X" ? 1.0 : 0.7});
    } else {
      Event e{index, 1, {}, 1.0};
      std::string part;
      std::istringstream chord(token);
      // "C4+E4+G4" becomes one event with three notes, which share step, length and velocity.
      while (std::getline(chord, part, '+')) {
        int midi = ParseNote(part);
        if (midi < 0)
          throw RecipeFault(f.Path("steps") + ": step " + std::to_string(index + 1) + " \"" + token +
                            "\" is not a note, chord, x, X, '.' or '-' (notes look like C4, F#3, Bb2)");
        e.notes.push_back(midi);
      }
      p.events.push_back(std::move(e));
    }
    // Each token takes one step, rests and ties too.
    ++index;
  }
  if (index == 0) throw RecipeFault(f.Path("steps") + " is empty");
  p.length = index;
  f.Finish();
  return p;
}

struct SectionEntry {
  // Points into RenderMusic's map of patterns, whose elements do not move and which outlives the
  // entries.
  const Pattern* pattern = nullptr;
  int transpose = 0;
  double volume = 1;
};

std::vector<float> RenderMusic(Fields& top, const json& musicJson, std::vector<std::string>& warnings, int sampleRate,
                               Pass& pass) {
  Fields m(musicJson, "music", warnings);
  const double bpm = m.Number("bpm", 100, 20, 400);
  const int stepsPerBeat = m.Integer("stepsPerBeat", 4, 1, 16);
  // At 120 bpm with 4 steps per beat, a step lasts 0.125 s.
  const double stepSeconds = 60.0 / bpm / stepsPerBeat;

  // Instruments, patterns, sections and order are read in this sequence because each looks up
  // names in the one before, whatever their order in the JSON.
  std::map<std::string, Instrument> instruments;
  const json* instJson = m.Object("instruments");
  if (!instJson || instJson->empty()) throw RecipeFault("music.instruments is missing or empty");
  for (auto it = instJson->begin(); it != instJson->end(); ++it) {
    std::string where = "music.instruments." + it.key();
    Fields fi(*it, where, warnings);
    Instrument inst;
    const json* layers = fi.Array("layers");
    if (!layers || layers->empty()) throw RecipeFault(where + ".layers is missing or empty");
    if (layers->size() > kMaxLayers) throw RecipeFault(where + ".layers has too many entries");
    for (size_t i = 0; i < layers->size(); ++i) {
      inst.layers.push_back(
          ParseLayer((*layers)[i], where + ".layers[" + std::to_string(i) + "]", static_cast<int>(i), false, warnings));
    }
    inst.gate = fi.Number("gate", 0.9, 0.01, 1);
    inst.volume = fi.Number("volume", 1, 0, 4);
    fi.Finish();
    instruments.emplace(it.key(), std::move(inst));
  }

  std::map<std::string, Pattern> patterns;
  const json* patJson = m.Object("patterns");
  if (!patJson || patJson->empty()) throw RecipeFault("music.patterns is missing or empty");
  for (auto it = patJson->begin(); it != patJson->end(); ++it)
    patterns.emplace(it.key(), ParsePattern(*it, "music.patterns." + it.key(), instruments, warnings));

  std::map<std::string, std::vector<SectionEntry>> sections;
  const json* secJson = m.Object("sections");
  if (!secJson || secJson->empty()) throw RecipeFault("music.sections is missing or empty");
  for (auto it = secJson->begin(); it != secJson->end(); ++it) {
    std::string where = "music.sections." + it.key();
    if (!it->is_array() || it->empty()) throw RecipeFault(where + " must be a non-empty array of pattern names");
    std::vector<SectionEntry> entries;
    for (size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      std::string item = where + "[" + std::to_string(i) + "]";
      SectionEntry entry;
      std::string name;
      // A bare name is short for an object with no transposition and full volume; anything that is
      // neither a string nor an object fails in Fields.
      if (e.is_string()) {
        name = e.get<std::string>();
      } else {
        Fields fe(e, item, warnings);
        name = fe.Text("pattern", "");
        entry.transpose = fe.Integer("transpose", 0, -48, 48);
        entry.volume = fe.Number("volume", 1, 0, 4);
        fe.Finish();
      }
      auto p = patterns.find(name);
      if (p == patterns.end()) throw RecipeFault(item + " names no pattern: \"" + name + "\"");
      entry.pattern = &p->second;
      entries.push_back(entry);
    }
    sections.emplace(it.key(), std::move(entries));
  }

  const json* order = m.Array("order");
  if (!order || order->empty()) throw RecipeFault("music.order is missing or empty");
  // Pointers, since the order may name one section many times.
  std::vector<const std::vector<SectionEntry>*> playList;
  long long totalSteps = 0;
  for (size_t i = 0; i < order->size(); ++i) {
    const json& name = (*order)[i];
    std::string item = "music.order[" + std::to_string(i) + "]";
    if (!name.is_string()) throw RecipeFault(item + " must be a section name, got " + Show(name));
    auto s = sections.find(name.get<std::string>());
    if (s == sections.end()) throw RecipeFault(item + " names no section: " + Show(name));
    playList.push_back(&s->second);
    int length = 0;
    // A section lasts as long as its longest pattern. The rendering loop works this out again in
    // the same way, and the two must agree or sections would drift away from the clip's length.
    for (const SectionEntry& e : s->second) length = std::max(length, e.pattern->length);
    totalSteps += length;
  }
  m.Finish();

  const double duration = static_cast<double>(totalSteps) * stepSeconds;
  if (duration > kMaxMusicSeconds)
    throw RecipeFault("the music would last " + std::to_string(duration) + " s; a track may last at most 600 s");
  PostEffects post = ParsePost(top, warnings);
  // Rounded to the nearest sample, not up, so the loop point stays as close as possible to the
  // beat.
  pass.samples = static_cast<size_t>(std::max(1.0, std::round(duration * sampleRate)));
  std::vector<float> data(pass.measureOnly ? 0 : pass.samples, 0.f);
  // As a ring, so the release of the last notes sounds over the beginning of the loop.
  Target target{data.data(), static_cast<long long>(pass.samples), true, pass};

  long long sectionStart = 0;
  for (const auto* section : playList) {
    int length = 0;
    for (const SectionEntry& e : *section) length = std::max(length, e.pattern->length);
    for (const SectionEntry& e : *section) {
      const Pattern& p = *e.pattern;
      const Instrument& inst = instruments.at(p.instrument);
      // Shorter patterns start over until the section is full: 6 steps in a section of 16 begin at
      // 0, 6 and 12, and the last round stops after four steps. The loop ends because ParsePattern
      // refuses an empty pattern.
      for (int offset = 0; offset < length; offset += p.length)
        for (const Event& ev : p.events) {
          // Events are stored by rising step, so the rest of this round lies beyond the section as
          // well. A note begun before the end is still held for its full time.
          if (offset + ev.step >= length) break;
          // Taken from whole step counts, so timing errors do not add up along the track.
          double start = static_cast<double>(sectionStart + offset + ev.step) * stepSeconds;
          // Two steps of 0.125 s with a gate of 0.9 are held for 0.225 s.
          double hold = ev.steps * stepSeconds * inst.gate;
          double gain = ev.velocity * inst.volume * p.volume * e.volume;
          std::vector<int> notes = ev.notes;
          if (notes.empty()) notes.push_back(-1);
          for (int midi : notes) {
            // Equal temperament around A4, number 69, at 440 Hz: 60 gives about 261.6 Hz, and a
            // transpose of 12 doubles that.
            double freq = midi < 0 ? 0 : 440.0 * std::pow(2.0, (midi + e.transpose - 69) / 12.0);
            for (const Layer& l : inst.layers)
              RenderLayer(l, start, l.hasLength ? l.length : hold, freq, gain, target, sampleRate);
          }
        }
    }
    sectionStart += length;
  }
  if (!pass.measureOnly) Finish(data, post, true, sampleRate);
  return data;
}

std::vector<float> RenderRecipe(const json& recipe, std::vector<std::string>& warnings, int sampleRate, Pass& pass) {
  Fields f(recipe, "", warnings);
  const json* layers = f.Array("layers");
  const json* music = f.Has("music") ? &recipe.at("music") : nullptr;
  if (layers && music) throw RecipeFault("the recipe has both \"layers\" and \"music\"; a clip is one or the other");
  if (!layers && !music)
    throw RecipeFault("the recipe has neither \"layers\" (a sound effect) nor \"music\" (a track)");
  if (music && f.Has("duration"))
    throw RecipeFault("duration does not apply to music; its length comes from bpm and order");
  std::vector<float> data = layers ? RenderEffect(f, *layers, warnings, sampleRate, pass)
                                   : RenderMusic(f, *music, warnings, sampleRate, pass);
  // Comes last because RenderEffect and RenderMusic go on reading fields through the same reader.
  f.Finish();
  return data;
}

}  // namespace

AudioClipPtr Synth::Silent(const std::string& name, float seconds, int sampleRate) {
  return std::make_shared<AudioClip>(name, std::vector<float>(SilentCount(seconds, sampleRate), 0.f), sampleRate);
}

Synth::Result Synth::Render(const std::string& name, const nlohmann::json& recipe, int sampleRate) {
  return Render(name, recipe, sampleRate, {});
}

Synth::Result Synth::Render(const std::string& name, const nlohmann::json& recipe, int sampleRate,
                            const AudioClip::StopQuery& stop) {
  Result result;
  Pass pass;
  pass.stop = &stop;
  try {
    result.clip =
        std::make_shared<AudioClip>(name, RenderRecipe(recipe, result.warnings, sampleRate, pass), sampleRate);
  } catch (const Stopped&) {
    // Neither a clip nor an error is set here, so callers that pass a stop query must look at
    // stopped before using the result.
    result.stopped = true;
    result.warnings.clear();
    return result;
  } catch (const RecipeFault& fault) {
    result.error = fault.what();
  } catch (const std::exception& e) {
    result.error = std::string("unexpected fault: ") + e.what();
  }
  // Warnings gathered before the fault are kept alongside the silent clip.
  if (!result.error.empty()) result.clip = Silent(name, kSilentLength, sampleRate);
  return result;
}

// Sets no stop query, so the pass runs to its end or to a fault. A faulty recipe reports the
// length of the silent clip Render would make, so the two agree on the size.
Synth::Outline Synth::Measure(const nlohmann::json& recipe, int sampleRate) {
  Outline outline;
  Pass pass;
  pass.measureOnly = true;
  try {
    RenderRecipe(recipe, outline.warnings, sampleRate, pass);
    outline.samples = pass.samples;
  } catch (const RecipeFault& fault) {
    outline.error = fault.what();
  } catch (const std::exception& e) {
    outline.error = std::string("unexpected fault: ") + e.what();
  }
  if (!outline.error.empty()) outline.samples = SilentCount(kSilentLength, sampleRate);
  return outline;
}

// A negative length counts as 0, and the result is at least one sample.
size_t Synth::SilentCount(float seconds, int sampleRate) {
  return static_cast<size_t>(std::max(1.f, std::ceil(std::max(seconds, 0.f) * static_cast<float>(sampleRate))));
}

Synth::Result Synth::Render(const std::string& name, std::string_view text, int sampleRate) {
  json recipe;
  try {
    // Parse errors are caught before the general JSON exception they derive from, because only
    // they carry the byte offset that becomes a line and column.
    recipe = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    Result result;
    result.error = "not valid JSON at " + LineColumn(text, e.byte) + ": " + e.what();
    result.clip = Silent(name, kSilentLength, sampleRate);
    return result;
  } catch (const json::exception& e) {
    // A number beyond the range of a double, for one.
    Result result;
    result.error = std::string("not valid JSON: ") + e.what();
    result.clip = Silent(name, kSilentLength, sampleRate);
    return result;
  }
  return Render(name, recipe, sampleRate);
}

// The form for callers who want just a clip: warnings and the fault go to the log, and a bad
// recipe still returns its silent clip.
AudioClipPtr Synth::Build(const std::string& name, std::string_view json, int sampleRate) {
  Result result = Render(name, json, sampleRate);
  for (const std::string& w : result.warnings) Log::Warning("Sound recipe '" + name + "': " + w);
  if (!result.error.empty()) Log::Error("Sound recipe '" + name + "': " + result.error + "; it plays as silence");
  return result.clip;
}

}  // namespace eng
