/*
 * Renders small JSON sound recipes and checks the samples that come out, with no stored audio to
 * compare against. Recipes meant to work mostly go through one helper that also insists on no
 * error and no warning; loudness over a time window, pitch from zero crossings and clip length
 * then stand in for what would be heard. One table of faulty recipes feeds both the rendering test
 * and the measuring test, which holds the two to the same messages and the same silent length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {

// Turns seconds into sample indexes in Pitch, so it has to equal the rate Render uses when a test
// passes none.
constexpr int kRate = eng::AudioClip::kDefaultSampleRate;

// The checks here do not stop a test, and callers dereference the clip straight away. That works
// even for a rejected recipe, because Render answers a fault with a silent clip rather than a null
// one.
eng::Synth::Result Make(const std::string& json) {
  eng::Synth::Result r = eng::Synth::Render("test", std::string_view(json));
  EXPECT_TRUE(r.error.empty()) << r.error;
  // A warning fails the test too; otherwise a misspelt field would be ignored and the test would
  // quietly run on a default.
  EXPECT_TRUE(r.warnings.empty()) << (r.warnings.empty() ? "" : r.warnings.front());
  return r;
}

// Upward zero crossings per second within [begin, end) seconds: the pitch of a plain tone.
float Pitch(const eng::AudioClip& clip, float begin, float end) {
  // The end is clamped to the clip but the division uses the window as asked for, so a window
  // reaching past the end reads too low. Silence gives 0.
  const auto& s = clip.samples();
  auto a = static_cast<size_t>(begin * kRate), b = std::min(s.size(), static_cast<size_t>(end * kRate));
  int crossings = 0;
  // Zero counts as the upper side, so -0.1, 0, 0.1 is one crossing and not two. The loop starts at
  // a + 1 because each sample is compared with the one before it.
  for (size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  // One crossing more or less moves the result by 1 / (end - begin): 50 Hz for a 0.02 s window but
  // only 1.25 Hz for 0.8 s. The tolerances in the tests have to allow for that.
  return static_cast<float>(crossings) / (end - begin);
}

// Shows a constant offset in the wave. The sum is kept in double so that small samples are not
// lost against a large running total; the clip must not be empty.
float Mean(const eng::AudioClip& clip) {
  double sum = 0;
  for (float v : clip.samples()) sum += v;
  return static_cast<float>(sum / clip.samplesCount());
}

TEST(Synth, TheEnvelopeRisesDecaysHoldsAndReleases) {
  // The held 0.4 s contain the attack (0 to 0.1), the decay (0.1 to 0.2) and the sustain (0.2 to
  // 0.4). The release follows after them, from 0.4 to 0.6.
  auto r = Make(R"({"layers": [{"wave": "sine", "freq": 441, "length": 0.4, "volume": 0.5,
                   "env": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
  const eng::AudioClip& c = *r.clip;
  EXPECT_NEAR(c.length(), 0.6f, 1e-3f) << "held length plus release";
  // The RMS of a sine is its amplitude over the square root of 2, so about 0.354 at volume 0.5.
  const float full = 0.5f / std::sqrt(2.f);
  EXPECT_LT(c.Rms(0.f, 0.02f), 0.2f * full) << "attack starts from silence";
  EXPECT_NEAR(c.Rms(0.09f, 0.11f), full, 0.08f * full) << "attack peak";
  EXPECT_NEAR(c.Rms(0.25f, 0.38f), 0.5f * full, 0.03f * full) << "sustain";
  // A straight fall from 0.5 to 0 would still average about 0.07 of full over this last quarter of
  // the release, so the bound also requires a fall that is steeper at first.
  EXPECT_LT(c.Rms(0.55f, 0.6f), 0.05f * full) << "released";
  EXPECT_GT(c.Rms(0.02f, 0.05f), c.Rms(0.f, 0.02f));
  EXPECT_GT(c.Rms(0.4f, 0.45f), c.Rms(0.5f, 0.55f));
}

TEST(Synth, EachWaveHasItsShape) {
  struct Case {
    const char* wave;
    const char* freq;  // for noise: how often a new value is drawn
    float rms;         // of a full-scale wave; the layer plays at 0.5
  };
  // A triangle, a saw and evenly spread noise pass through all levels equally, which gives 1 /
  // sqrt(3), about 0.577; at volume 0.5 that is 0.289. The frequencies are strings because they
  // are pasted into the recipe text.
  const Case cases[] = {{"sine", "98", 1 / std::sqrt(2.f)},
                        {"square", "98", 1},
                        {"triangle", "98", 1 / std::sqrt(3.f)},
                        {"saw", "98", 1 / std::sqrt(3.f)},
                        {"noise", "5000", 1 / std::sqrt(3.f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    // Without attack and release the whole second plays at full level, so the RMS of the clip is
    // that of the bare wave.
    auto r = Make(std::string(R"({"layers": [{"wave": ")") + c.wave + R"(", "freq": )" + c.freq +
                  R"(, "length": 1, "volume": 0.5, "env": {"attack": 0, "release": 0}}]})");
    EXPECT_NEAR(r.clip->Rms(0, 1), 0.5f * c.rms, 0.03f);
    EXPECT_NEAR(Mean(*r.clip), 0.f, 0.02f);
    // Leaves 0.06 above the layer's 0.5 for a small overshoot.
    EXPECT_LE(r.clip->Peak(), 0.56f);
  }
  // A pulse at +0.5 for a quarter of the cycle and -0.5 for the rest averages -0.25. Shifted to
  // average zero it lies at 0.75 and -0.25, so the sign still tells high from low in the count
  // below.
  auto pulse = Make(R"({"layers": [{"wave": "square", "freq": 98, "duty": 0.25, "length": 1, "volume": 0.5,
                        "env": {"attack": 0, "release": 0}}]})");
  int high = 0;
  for (float v : pulse.clip->samples()) high += v > 0;
  EXPECT_NEAR(static_cast<float>(high) / static_cast<float>(pulse.clip->samplesCount()), 0.25f, 0.02f)
      << "a quarter of each cycle high";
  EXPECT_NEAR(Mean(*pulse.clip), 0.f, 0.02f) << "without the offset a narrow pulse carries";
  auto tone = Make(R"({"layers": [{"wave": "saw", "freq": 220, "length": 1}]})");
  EXPECT_NEAR(Pitch(*tone.clip, 0.1f, 0.9f), 220.f, 3.f);
}

TEST(Synth, PitchSweepsFromStartToEnd) {
  struct Case {
    const char* sweep;
    float middle;  // mean pitch half way
    float last;    // mean pitch over the last tenth
  };
  // Half way, the exponential sweep is at 2000 * sqrt(0.1) = 632 Hz and the linear one at 2000 -
  // 900 = 1100 Hz. Over the last tenth the linear mean is the pitch at 0.95 s, 2000 - 1710 = 290
  // Hz; the exponential one averages about 224 Hz.
  const Case cases[] = {{"exp", 632, 224}, {"linear", 1100, 290}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweep);
    auto r = Make(std::string(R"({"layers": [{"wave": "sine", "freq": 2000, "freqEnd": 200, "sweep": ")") + c.sweep +
                  R"(", "length": 1, "env": {"attack": 0, "release": 0}}]})");
    // Both sweeps have barely moved by now, so one value serves them both; the wide tolerance
    // covers a window in which a single crossing is worth 50 Hz.
    EXPECT_NEAR(Pitch(*r.clip, 0.f, 0.02f), 1960.f, 150.f);
    EXPECT_NEAR(Pitch(*r.clip, 0.47f, 0.53f), c.middle, 60.f);
    EXPECT_NEAR(Pitch(*r.clip, 0.9f, 1.f), c.last, 25.f);
  }
}

TEST(Synth, RepeatsClimbByPitchStepAndEchoesRepeatTheSoundLater) {
  // The plays run from 0 to 0.2 s and from 0.25 to 0.45 s. Twelve semitones double the pitch from
  // 440 to 880 Hz, and the volume step halves the second play.
  auto r = Make(R"({"layers": [{"wave": "sine", "freq": 440, "length": 0.2, "repeat": 2, "every": 0.25,
                   "pitchStep": 12, "volumeStep": 0.5, "env": {"attack": 0, "release": 0}}]})");
  EXPECT_NEAR(Pitch(*r.clip, 0.f, 0.2f), 440.f, 10.f);
  EXPECT_NEAR(Pitch(*r.clip, 0.25f, 0.45f), 880.f, 10.f);
  EXPECT_NEAR(r.clip->Rms(0.25f, 0.45f), 0.5f * r.clip->Rms(0.f, 0.2f), 0.01f);
  EXPECT_LT(r.clip->Rms(0.205f, 0.245f), 1e-4f) << "silence between the two";

  // With no feedback there is a single echo. Its delay is longer than the 0.1 s tone, so the tone
  // and its echo do not overlap and can be measured apart, with silence between.
  auto echo = Make(R"({"echo": {"delay": 0.2, "feedback": 0, "mix": 0.5},
                      "layers": [{"wave": "sine", "freq": 500, "length": 0.1, "env": {"attack": 0, "release": 0}}]})");
  EXPECT_NEAR(echo.clip->Rms(0.2f, 0.3f), 0.5f * echo.clip->Rms(0.f, 0.1f), 0.01f);
  EXPECT_LT(echo.clip->Rms(0.11f, 0.19f), 1e-4f);
}

TEST(Synth, LayersAddUpAndTheClipStaysInRange) {
  auto r = Make(R"({"layers": [
      {"wave": "sine", "freq": 300, "length": 0.5, "volume": 1, "env": {"attack": 0}},
      {"wave": "square", "freq": 170, "start": 0.2, "length": 0.5, "volume": 1, "env": {"attack": 0}}]})");
  // The second layer is held until 0.2 + 0.5 = 0.7 s; the other 0.05 s is the release, which the
  // recipe leaves at its default.
  EXPECT_NEAR(r.clip->length(), 0.75f, 1e-3f) << "the later layer ends last";
  // Two layers at volume 1 could add up to nearly 2, so this fails if they are merely summed.
  EXPECT_LE(r.clip->Peak(), 1.f);
  EXPECT_GT(r.clip->Rms(0.3f, 0.5f), r.clip->Rms(0.f, 0.2f)) << "both layers sound together";
  auto normalised = Make(R"({"normalize": 0.5, "duration": 0.3,
                            "layers": [{"wave": "saw", "freq": 300, "length": 1, "volume": 0.1}]})");
  // The layer plays at only 0.1, so normalising has to raise a quiet sound and not just cap a loud
  // one. The duration likewise cuts a layer that would last a second.
  EXPECT_NEAR(normalised.clip->Peak(), 0.5f, 1e-3f);
  EXPECT_NEAR(normalised.clip->length(), 0.3f, 1e-3f);
}

TEST(Synth, MusicFollowsItsPatterns) {
  // 120 bpm, 2 steps a beat: a step is 0.25 s.
  auto r = Make(R"({"music": {"bpm": 120, "stepsPerBeat": 2,
      "instruments": {
        "tone": {"gate": 1, "layers": [{"wave": "sine", "volume": 0.5, "env": {"attack": 0, "release": 0.01}}]},
        "tick": {"layers": [{"wave": "noise", "length": 0.01, "volume": 0.5, "env": {"attack": 0, "release": 0}}]}},
      "patterns": {
        "a": {"instrument": "tone", "steps": "A4 - . A5"},
        "ticks": {"instrument": "tick", "steps": ". . . . . . . X"}},
      "sections": {"one": ["a"], "two": [{"pattern": "a", "transpose": -12}, "ticks"]},
      "order": ["one", "two"]}})");
  const eng::AudioClip& c = *r.clip;
  // Section one has 4 steps and section two 8, from the tick pattern: 12 steps, or 3 s. Section
  // two therefore starts at 1 s, and its second pass through the tone pattern at 2 s.
  EXPECT_NEAR(c.length(), 12 * 0.25f, 1e-3f) << "section two lasts as long as its longest pattern";
  EXPECT_NEAR(Pitch(c, 0.02f, 0.5f), 440.f, 6.f) << "A4 held over the tie";
  // Starts 0.02 s into the rest to let the 0.01 s release of the held note finish.
  EXPECT_LT(c.Rms(0.52f, 0.74f), 0.01f) << "rest";
  EXPECT_NEAR(Pitch(c, 0.75f, 1.f), 880.f, 10.f);
  EXPECT_NEAR(Pitch(c, 1.02f, 1.5f), 220.f, 6.f) << "transposed an octave down";
  EXPECT_NEAR(Pitch(c, 2.02f, 2.5f), 220.f, 6.f) << "the shorter pattern repeats to fill the section";
  EXPECT_LT(c.Rms(2.52f, 2.74f), 0.01f) << "the hit comes only on its step";
  // The last step starts at 1 + 7 * 0.25 = 2.75 s. The tone pattern plays its transposed A5 there
  // as well, so the tick is measured against the rest of the step and not against silence.
  EXPECT_GT(c.Rms(2.75f, 2.76f), c.Rms(2.8f, 2.99f) + 0.05f) << "the hit on the last step";
}

TEST(Synth, SoundRingingPastTheEndOfATrackCarriesOnAtItsStart) {
  auto r = Make(R"({"music": {"bpm": 120, "stepsPerBeat": 2,
      "instruments": {"ring": {"layers": [{"wave": "sine", "freq": 1000, "length": 0.1, "volume": 0.5,
                                           "env": {"attack": 0, "release": 0.5}}]}},
      "patterns": {"p": {"instrument": "ring", "steps": ". . . x"}}, "sections": {"s": ["p"]}, "order": ["s"]}})");
  const eng::AudioClip& c = *r.clip;
  // The hit falls at 0.75 s and rings until 0.75 + 0.1 + 0.5 = 1.35 s, yet the track stays 1 s
  // long. The 0.35 s left over are mixed in at the start, so the window from 0.4 s on is silent
  // again.
  ASSERT_NEAR(c.length(), 1.f, 1e-3f);
  EXPECT_GT(c.Rms(0.f, 0.1f), 0.01f) << "the ring wrapped to the start";
  EXPECT_LT(c.Rms(0.4f, 0.7f), 1e-4f);
  const auto& s = c.samples();
  // The last and the first sample are neighbours when the track loops, so a large step between
  // them would click.
  EXPECT_LT(std::fabs(s.front() - s.back()), 0.2f) << "no jump at the seam";
}

TEST(Synth, ChordsPlayTheirNotesTogether) {
  auto single = Make(R"({"music": {"bpm": 60, "stepsPerBeat": 1,
      "instruments": {"i": {"layers": [{"wave": "sine", "volume": 0.2}]}},
      "patterns": {"p": {"instrument": "i", "steps": "C4"}}, "sections": {"s": ["p"]}, "order": ["s"]}})");
  auto chord = Make(R"({"music": {"bpm": 60, "stepsPerBeat": 1,
      "instruments": {"i": {"layers": [{"wave": "sine", "volume": 0.2}]}},
      "patterns": {"p": {"instrument": "i", "steps": "C4+E4+G4"}}, "sections": {"s": ["p"]}, "order": ["s"]}})");
  // Tones of different pitch add in power, not in amplitude: three equal ones give sqrt(3), about
  // 1.73 times the RMS of one. The window keeps clear of both ends of the 1 s note.
  EXPECT_NEAR(chord.clip->Rms(0.1f, 0.8f), std::sqrt(3.f) * single.clip->Rms(0.1f, 0.8f), 0.02f);
}

// Recipes with one fault each, and the words the fault is reported with.
std::vector<std::pair<std::string, std::string>> FaultyRecipes() {
  // Only the inside of the music object, without its braces, so that each faulty recipe can add
  // its own patterns, sections and order behind it.
  const std::string m = R"("instruments": {"i": {"layers": [{"wave": "sine"}]}})";
  // 300 sections of one 3 s step: longer than a track may be.
  std::string longOrder = "[";
  for (int i = 0; i < 300; ++i) longOrder += i ? ", \"s\"" : "\"s\"";
  longOrder += "]";
  // Printing a value this deep in a message would overflow the stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The second string of each pair is a part of the message, found by search, so the wording
  // around it may change. The limits are passed by sums: 100 s played 256 times is 25600 s of
  // rendering, and three plays 10 s apart end at 120 s plus the release.
  return {
      {"not json", "not valid JSON at line 1"},
      {"{\n  \"layers\": [\n    {\"wave\": \"sine\" \"freq\": 1}]}", "line 3"},
      {"[1, 2]", "the recipe must be a JSON object"},
      {R"({"gain": 1})", "neither \"layers\""},
      {R"({"layers": []})", "layers is empty"},
      {R"({"layers": [{"wave": "sinus", "freq": 100}]})", "layers[0].wave is \"sinus\""},
      {R"({"layers": [{"wave": "sine"}]})", "layers[0].freq is missing"},
      {R"({"layers": [{"freq": 100}]})", "layers[0].wave is missing"},
      {R"({"layers": [{"wave": "sine", "freq": -5}]})", "layers[0].freq must be between 1 and 20000"},
      {R"({"layers": [{"wave": "sine", "freq": 100}, {"wave": "saw", "freq": 100, "length": "long"}]})",
       "layers[1].length must be a number"},
      {R"({"layers": [{"wave": "sine", "freq": 100, "env": {"sustain": 3}}]})",
       "layers[0].env.sustain must be between 0 and 1"},
      {R"({"layers": [{"wave": "sine", "freq": 100, "repeat": 1.5}]})", "layers[0].repeat must be a whole number"},
      {R"({"layers": [{"wave": "sine", "freq": 100, "length": 100, "repeat": 3, "every": 10}]})", "at most 120 s"},
      {"{\"music\": {" + m +
           R"(, "patterns": {"p": {"instrument": "j", "steps": "C4"}}, "sections": {"s": ["p"]}, "order": ["s"]}})",
       "music.patterns.p.instrument names no instrument"},
      {"{\"music\": {" + m +
           R"(, "patterns": {"p": {"instrument": "i", "steps": "C4 H4"}}, "sections": {"s": ["p"]}, "order": ["s"]}})",
       "music.patterns.p.steps: step 2 \"H4\" is not a note"},
      {"{\"music\": {" + m +
           R"(, "patterns": {"p": {"instrument": "i", "steps": "x"}}, "sections": {"s": ["p"]}, "order": ["s"]}})",
       "step 1 is a hit"},
      {"{\"music\": {" + m +
           R"(, "patterns": {"p": {"instrument": "i", "steps": "C4"}}, "sections": {"s": ["q"]}, "order": ["s"]}})",
       "music.sections.s[0] names no pattern"},
      {"{\"music\": {" + m +
           R"(, "patterns": {"p": {"instrument": "i", "steps": "C4"}}, "sections": {"s": ["p"]}, "order": ["t"]}})",
       "music.order[0] names no section"},
      {"{\"music\": {\"bpm\": 20, \"stepsPerBeat\": 1, " + m +
           R"(, "patterns": {"p": {"instrument": "i", "steps": "C4"}}, "sections": {"s": ["p"]}, "order": )" +
           longOrder + "}}",
       "at most 600 s"},
      {R"({"music": {}, "layers": []})", "both \"layers\" and \"music\""},
      {R"({"layers": [{"wave": "sine", "freq": 1e999}]})", "not valid JSON: "},
      {R"({"layers": [{"wave": "sine", "freq": 100, "length": 100, "repeat": 256}]})",
       "renders more than 20000 s of sound in all"},
      {R"({"layers": [)" + deep + "]}", "layers[0] must be a JSON object, got an array of 1"},
  };
}

TEST(Synth, AFaultyRecipeGivesASilentClipAndSaysWhereTheFaultIs) {
  for (const auto& [json, fault] : FaultyRecipes()) {
    SCOPED_TRACE(json);
    eng::Synth::Result r = eng::Synth::Render("broken", std::string_view(json));
    EXPECT_NE(r.error.find(fault), std::string::npos) << r.error;
    // Stops the test here, since the checks below would dereference a null clip.
    ASSERT_NE(r.clip, nullptr);
    EXPECT_EQ(r.clip->name(), "broken");
    EXPECT_NEAR(r.clip->length(), eng::Synth::kSilentLength, 1e-3f);
    EXPECT_EQ(r.clip->Peak(), 0.f);
  }
}

TEST(Synth, BuildLogsTheRecipeNameWithTheFaultAndUnknownFieldsAsWarnings) {
  std::vector<std::pair<eng::LogType, std::string>> logs;
  // Keeps the expected messages out of the test output. It is switched back on, and the callback
  // that holds a reference to the local list removed, before the first ASSERT can leave the
  // function.
  eng::Log::SetStderr(false);
  int id =
      eng::Log::AddCallback([&](const std::string& m, const std::string&, eng::LogType t) { logs.emplace_back(t, m); });
  eng::AudioClipPtr bad = eng::Synth::Build("UI/click", R"({"layers": [{"wave": "sine", "freq": "high"}]})");
  eng::AudioClipPtr typo =
      eng::Synth::Build("UI/chime", R"({"layers": [{"wave": "sine", "freq": 500, "lenght": 0.2, "_note": "ok"}]})");
  eng::Log::RemoveCallback(id);
  eng::Log::SetStderr(true);
  // One error and one warning: the misspelt field is reported, while "_note" passes without a
  // message.
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].first, eng::LogType::Error);
  EXPECT_EQ(logs[0].second,
            "Sound recipe 'UI/click': layers[0].freq must be a number, got \"high\"; it plays as silence");
  EXPECT_EQ(logs[1].first, eng::LogType::Warning);
  EXPECT_EQ(logs[1].second, "Sound recipe 'UI/chime': layers[0].lenght: unknown field, ignored");
  EXPECT_EQ(bad->Peak(), 0.f);
  EXPECT_GT(typo->Peak(), 0.5f) << "a warning does not silence the sound";
}

// The game hands clips out at their measured length and renders them later, so measuring
// must find exactly what rendering finds: the length, the fault and the warnings.
TEST(Synth, MeasuringFindsTheLengthFaultAndWarningsARenderFinds) {
  // The recipes vary what decides the length: a fixed duration, repeats, echo tails and a track.
  // The fourth misspells two fields so that there are warnings to compare.
  std::vector<std::string> recipes = {
      R"({"layers": [{"wave": "sine", "freq": 440, "length": 0.2}]})",
      R"({"duration": 0.33, "layers": [{"wave": "square", "freq": 220, "duty": 0.2, "start": 0.1}]})",
      R"({"echo": {"delay": 0.07, "feedback": 0.5}, "lowpass": 3000,
          "layers": [{"wave": "saw", "freq": 300, "freqEnd": 90, "repeat": 3, "every": 0.05, "pitchStep": 2}]})",
      R"({"layers": [{"wave": "noise", "freq": 900, "lenght": 0.2, "env": {"atack": 0}}]})",
      R"({"normalize": 0.8, "echo": {"delay": 0.3, "feedback": 0.4}, "music": {"bpm": 97, "stepsPerBeat": 3,
          "instruments": {"i": {"gate": 0.6, "layers": [{"wave": "triangle", "ratioEnd": 2}]},
                          "d": {"layers": [{"wave": "noise", "length": 0.03}]}},
          "patterns": {"p": {"instrument": "i", "steps": "C4 - E4+G4 . Bb3"}, "q": {"instrument": "d", "steps": "x . X"}},
          "sections": {"s": ["p", {"pattern": "q", "transpose": 3}]}, "order": ["s", "s"]}})",
  };
  for (const std::string& text : recipes) {
    SCOPED_TRACE(text.substr(0, 160));
    const nlohmann::json recipe = nlohmann::json::parse(text);
    eng::Synth::Outline outline = eng::Synth::Measure(recipe);
    eng::Synth::Result rendered = eng::Synth::Render("r", recipe);
    EXPECT_EQ(outline.error, rendered.error);
    EXPECT_EQ(outline.warnings, rendered.warnings);
    // Compared as an exact sample count; a length in seconds within a tolerance would hide a
    // difference of one sample.
    EXPECT_EQ(outline.samples, static_cast<size_t>(rendered.clip->samplesCount()));
  }
  // Faulty ones (AFaultyRecipe... renders them): the same fault, and the silence's length.
  for (const auto& [text, fault] : FaultyRecipes()) {
    SCOPED_TRACE(text.substr(0, 160));
    // With exceptions off, a failed parse returns a discarded value. That covers the number 1e999
    // as well as broken syntax.
    const nlohmann::json recipe = nlohmann::json::parse(text, nullptr, false);
    if (recipe.is_discarded()) continue;  // not JSON: never measured
    eng::Synth::Outline outline = eng::Synth::Measure(recipe);
    EXPECT_NE(outline.error.find(fault), std::string::npos) << outline.error;
    EXPECT_EQ(outline.samples, eng::Synth::SilentCount());
  }
}

TEST(Synth, AStopQueryEndsARenderBeforeANoteAndChangesNothingWhileItSaysGoOn) {
  const nlohmann::json recipe = nlohmann::json::parse(R"({"music": {"bpm": 120, "stepsPerBeat": 2,
      "instruments": {"i": {"layers": [{"wave": "saw", "volume": 0.3}]}},
      "patterns": {"p": {"instrument": "i", "steps": "C4 E4 G4 C5 G4 E4"}}, "sections": {"s": ["p"]}, "order": ["s"]}})");
  eng::Synth::Result plain = eng::Synth::Render("t", recipe);
  int asked = 0;
  // The comma expression counts the question and then answers false, meaning carry on.
  eng::Synth::Result goOn = eng::Synth::Render("t", recipe, kRate, [&] { return ++asked, false; });
  EXPECT_GE(asked, 6) << "asked before every note";
  EXPECT_FALSE(goOn.stopped);
  // Sample for sample, not within a tolerance: asking must not disturb the result.
  EXPECT_EQ(goOn.clip->samples(), plain.clip->samples());

  int notes = 0;
  // Answers no twice and yes the third time, with four of the six notes still to come.
  eng::Synth::Result stopped = eng::Synth::Render("t", recipe, kRate, [&] { return ++notes > 2; });
  EXPECT_TRUE(stopped.stopped);
  // Unlike a faulty recipe, a stopped render has no clip at all, so a caller must look at stopped
  // before using it.
  EXPECT_EQ(stopped.clip, nullptr);
  EXPECT_TRUE(stopped.error.empty()) << "giving up is not a fault of the recipe";
}

TEST(Synth, NotesAreReadInScientificPitch) {
  struct Case {
    const char* note;
    float hz;
  };
  // Octave numbers change at C, so C4 lies below A4. In C-1 the minus belongs to the octave and is
  // not a tie.
  const Case cases[] = {{"A4", 440}, {"A3", 220}, {"C4", 261.63f}, {"F#3", 185.0f}, {"Bb2", 116.54f}, {"C-1", 8.18f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto r = Make(std::string(R"({"music": {"bpm": 30, "stepsPerBeat": 1,
        "instruments": {"i": {"gate": 1, "layers": [{"wave": "sine", "volume": 0.5, "env": {"attack": 0}}]}},
        "patterns": {"p": {"instrument": "i", "steps": ")") +
                  c.note + R"("}}, "sections": {"s": ["p"]}, "order": ["s"]}})");
    // The step lasts 2 s at 30 bpm, so the window stays inside the note. One percent of 8.18 Hz
    // would be far less than the 0.56 Hz a single crossing is worth, hence the floor of 1 Hz.
    EXPECT_NEAR(Pitch(*r.clip, 0.f, 1.8f), c.hz, std::max(1.f, c.hz * 0.01f));
  }
}

}  // namespace
