// libFuzzer target: one input run as a driver script against the whole game, headless, the
// way `embervale --headless --seed 1 --script -` runs it. Each input gets a fresh game and
// at most kFrameBudget frames; the screenshot commands are replaced so that no input can
// write files.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/foundation/Foundation.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/app/Presenters.h"
#include "engine/core/Log.h"

namespace {

constexpr long long kFrameBudget = 120;

std::string NoScreenshot(const std::vector<std::string>& args) {
  return args.size() == 1 ? std::string() : std::string("expected: screenshot FILE");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetStderr(false);
  content::Install();
  eng::InstallPresentation();
  eng::Driver::RegisterCommand("screenshot", "screenshot FILE", NoScreenshot);
  eng::Driver::RegisterCommand("screenshot-window", "screenshot-window FILE", NoScreenshot);
  // The sound catalogue is rendered once a process, on the first scene that wants it: here,
  // so that its seconds do not count against the first input's timeout.
  content::AudioCatalogue();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  eng::AppConfig config;
  config.headless = true;
  config.seed = 1;
  config.player = [&](const eng::Driver::Host& host) {
    long long frames = 0;
    eng::Driver::Host limited{[&] { return ++frames <= kFrameBudget && host.stepFrame(); }};
    std::istringstream in(script);
    std::ostringstream out, err;
    return eng::Driver::Run(in, limited, out, err);
  };
  eng::Application::Run(config);
  eng::Application::Reset();
  return 0;
}
