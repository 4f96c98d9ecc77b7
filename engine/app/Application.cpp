#include "engine/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/app/Driver.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Physics2D.h"

namespace eng {
namespace {
struct AppState {
  PresenterFactory factory;
  std::unique_ptr<Presenter> presenter;
  bool quit = false;
  bool headless = false;
  std::function<float(float)> frameDelta;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};
AppState& A() {
  static AppState a;
  return a;
}
constexpr float kHeadlessDelta = 1.f / 60.f;
}  // namespace

void Application::SetPresenterFactory(PresenterFactory factory) { A().factory = factory; }
Presenter* Application::presenter() { return A().presenter.get(); }
void Application::SetPresenter(std::unique_ptr<Presenter> p) { A().presenter = std::move(p); }
void Application::Quit() { A().quit = true; }
bool Application::quitRequested() { return A().quit; }
bool Application::isHeadless() { return A().headless; }

bool Application::OpenURL(const std::string& url) {
  // Only web addresses, and through SDL: the text never reaches a shell.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("Refusing to open \"" + url + "\": not a web address");
    return false;
  }
  if (A().headless) {
    Log::Info("Would open " + url + " (headless run)");
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("Could not open ") + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool Application::StepFrame(float realDelta) {
  AppState& a = A();
  if (a.quit) return false;
  if (a.frameDelta) realDelta = a.frameDelta(realDelta);
  if (a.presenter && !a.presenter->PumpEvents()) a.quit = true;
  World::RunFrame(realDelta);
  // Sound follows real time, so a paused game still plays its music and clicks.
  Audio::Update(Time::unscaledDeltaTime);
  if (a.presenter) a.presenter->Present();
  Input::EndFrame();
  return !a.quit;
}

int Application::Run(const AppConfig& config) {
  AppState& a = A();
  a.headless = config.headless;
  a.quit = false;
  Random::InitState(config.seed ? *config.seed
                                : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  Physics2D::Install();
  World::stages().pointer = [] { PointerEvents::Process(); };
  World::stages().render = [] {
    if (Presenter* p = A().presenter.get()) p->Render();
  };

  auto make = config.headless ? a.factory.headless : a.factory.windowed;
  if (make) {
    a.presenter = make();
    std::string error;
    if (a.presenter && !a.presenter->Open(error)) {
      a.presenter.reset();
      if (!config.headless) {
        std::cerr << "embervale: cannot open the game window: " << error
                  << "\n  (no display? run with --headless, see --help)\n";
        return 1;
      }
      std::cerr << "embervale: offscreen drawing unavailable (" << error << "); screenshots disabled\n";
    }
  } else if (!config.headless) {
    std::cerr << "embervale: this build has no window backend; run with --headless\n";
    return 1;
  }

  // Without a device the game goes on silently (Audio::Open says why).
  Audio::Open(config.headless ? AudioBackendKind::Null : AudioBackendKind::Sdl);

  if (!config.startScene.empty()) {
    if (SceneManager::GetBuildIndex(config.startScene) < 0) {
      std::cerr << "embervale: unknown scene '" << config.startScene << "'\n";
      return 2;
    }
    SceneManager::LoadScene(config.startScene);
  } else if (SceneManager::sceneCountInBuildSettings() > 0) {
    SceneManager::LoadScene(0);
  }
  if (config.onStarted) config.onStarted();
  a.frameDelta = config.frameDelta;

  a.last = std::chrono::steady_clock::now();
  auto step = [&]() -> bool {
    float real = kHeadlessDelta;
    if (!config.headless) {
      auto now = std::chrono::steady_clock::now();
      real = std::chrono::duration<float>(now - a.last).count();
      a.last = now;
    }
    return StepFrame(real);
  };

  int status = 0;
  if (!config.scriptPath.empty()) {
    Driver::Host host{step};
    if (config.scriptPath == "-") {
      status = Driver::Run(std::cin, host, std::cout, std::cerr);
    } else {
      std::ifstream in(config.scriptPath);
      if (!in) {
        std::cerr << "embervale: cannot read script '" << config.scriptPath << "'\n";
        status = 2;
      } else {
        status = Driver::Run(in, host, std::cout, std::cerr);
      }
    }
  } else if (config.player) {
    status = config.player(Driver::Host{step});
  } else {
    long long frames = 0;
    while (!a.quit && (config.maxFrames < 0 || frames < config.maxFrames)) {
      if (!step()) break;
      ++frames;
    }
  }
  if (config.onFinished) status = config.onFinished(status);
  a.frameDelta = nullptr;
  World::Reset();
  Audio::Reset();
  a.presenter.reset();
  return status;
}

void Application::Reset() {
  A().quit = false;
  A().presenter.reset();
}

}  // namespace eng
