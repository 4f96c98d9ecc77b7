// Start-up and frame-cost figures for sound: synthesising every clip of the game from its
// recipe, the part of a deferred load the game waits for, rendering single tracks, and
// mixing one frame of many overlapping voices.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/Content.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Embedded.h"

namespace {

void BM_SynthesiseWholeSoundBank(benchmark::State& state) {
  content::Install();
  for (auto _ : state) {
    eng::SoundBank bank = eng::SoundBank::LoadEmbedded("audio/");
    benchmark::DoNotOptimize(bank.clipCount());
  }
}
BENCHMARK(BM_SynthesiseWholeSoundBank)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the first frame pays for sound: every recipe checked and measured, nothing rendered.
void BM_LoadSoundBankDeferred(benchmark::State& state) {
  content::Install();
  for (auto _ : state) {
    eng::SoundBank bank =
        eng::SoundBank::LoadEmbedded("audio/", {.deferred = true, .background = false, .cacheFolder = {}, .first = {}});
    benchmark::DoNotOptimize(bank.clipCount());
  }
}
BENCHMARK(BM_LoadSoundBankDeferred)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesiseOneListFile(benchmark::State& state, const char* path) {
  content::Install();
  auto text = eng::Embedded::Find(path);
  if (!text) {
    state.SkipWithError("list file missing");
    return;
  }
  for (auto _ : state) {
    eng::SoundBank bank;
    bank.AddFile(path, *text);
    benchmark::DoNotOptimize(bank.clipCount());
  }
}
BENCHMARK_CAPTURE(BM_SynthesiseOneListFile, music, "audio/90_bgm.json")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesiseOneListFile, ui, "audio/10_ui.json")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MixOneFrame(benchmark::State& state) {
  eng::AudioMixer mixer;
  auto clip = std::make_shared<eng::AudioClip>("tone", std::vector<float>(eng::AudioClip::kDefaultSampleRate, 0.01f));
  for (int i = 0; i < state.range(0); ++i) mixer.Start(clip, {0.5f, false, true});
  std::vector<float> out(eng::AudioClip::kDefaultSampleRate / 60 + 1);
  for (auto _ : state) {
    mixer.Render(out.data(), static_cast<int>(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MixOneFrame)->Arg(1)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
