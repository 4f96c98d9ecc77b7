// libFuzzer target: one input read as a sound list file (every recipe in it synthesised)
// and as a single recipe, which must measure to what it renders (clips are handed out at
// their measured length). A low sample rate keeps each run short; the recipe checks do not
// depend on it.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {
constexpr int kFuzzSampleRate = 2000;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::SoundBank bank(kFuzzSampleRate);
  bank.AddFile("fuzz.json", text);
  (void)bank.clipCount();
  eng::Synth::Result single = eng::Synth::Render("fuzz", text, kFuzzSampleRate);
  (void)single.clip->samplesCount();
  const nlohmann::json recipe = nlohmann::json::parse(text, nullptr, false);
  if (!recipe.is_discarded()) {
    const eng::Synth::Outline outline = eng::Synth::Measure(recipe, kFuzzSampleRate);
    if (outline.error != single.error || outline.warnings != single.warnings ||
        outline.samples != static_cast<size_t>(single.clip->samplesCount()))
      __builtin_trap();
  }
  return 0;
}
