/*
 * Takes the game from a configuration to an exit status, with the state of the run kept in one
 * static object that the other functions read. Run checks the script and scene, sets up stages,
 * presenter, sound and the first scene, then lets a script, a player or a plain loop drive
 * StepFrame until something asks to quit. A frame goes through events, world, sound, presenting
 * and the end of input, in that order. Requests to open an address pass through CheckURL, which
 * answers with an empty string or the reason for refusing.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <thread>

#include "engine/app/Driver.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Physics2D.h"

namespace eng {
namespace {
// Lives as long as the process, so Run sets or clears what belongs to one run, while the factory
// and the pages folder stay as they were given.
struct AppState {
  PresenterFactory factory;
  std::unique_ptr<Presenter> presenter;
  bool quit = false;
  bool headless = false;
  bool vsync = true;
  RenderPath renderPath = RenderPath::Auto;
  std::function<float(float)> frameDelta;
  std::string localPages;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};
// Built on first use, so a setter called during static initialisation already finds it.
AppState& A() {
  static AppState a;
  return a;
}
constexpr float kHeadlessDelta = 1.f / 60.f;

// SIGINT and SIGTERM end the run at the next frame, so that its end still happens (the window
// closes, a recording is written); the handler only notes the signal.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

// Holds the handlers for the length of the main loop and puts the earlier ones back on the way
// out. The flag is cleared first, so a signal noted in a former run does not end this one.
struct StopSignals {
  using Handler = void (*)(int);
  Handler oldInt = SIG_DFL, oldTerm = SIG_DFL;
  StopSignals() {
    stopSignal = 0;
    oldInt = std::signal(SIGINT, NoteStopSignal);
    oldTerm = std::signal(SIGTERM, NoteStopSignal);
  }
  ~StopSignals() {
    // SIG_ERR reports a failed install and is not a handler, so the default is restored in its
    // place.
    std::signal(SIGINT, oldInt == SIG_ERR ? SIG_DFL : oldInt);
    std::signal(SIGTERM, oldTerm == SIG_ERR ? SIG_DFL : oldTerm);
  }
};
}  // namespace

void Application::SetPresenterFactory(PresenterFactory factory) { A().factory = factory; }
Presenter* Application::presenter() { return A().presenter.get(); }
// Takes ownership; a presenter attached before is destroyed here.
void Application::SetPresenter(std::unique_ptr<Presenter> p) { A().presenter = std::move(p); }
void Application::Quit() { A().quit = true; }
// Looks at the signal as well, so it turns true before StepFrame has copied the signal into the
// quit flag.
bool Application::quitRequested() { return A().quit || stopSignal; }
bool Application::isHeadless() { return A().headless; }
bool Application::vsync() { return A().vsync; }
RenderPath Application::renderPath() { return A().renderPath; }

namespace {
// An address as it may be printed: control characters would garble the terminal.
std::string Printable(const std::string& text) {
  std::string out = text.substr(0, 300);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

// Lowers the text alone, so the prefix must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local page a file:// address names: "" and a reason when it is not one of ours.
std::string CheckLocalPage(const std::string& url, const std::string& folder) {
  if (folder.empty()) return "this game opens no local pages";
  std::string path = url.substr(7);  // after "file://"
  if (path.empty() || path[0] != '/') return "a file address must name an absolute path (file:///...)";
  // Cut before decoding, so an escaped "%23" stays part of the file name.
  path = path.substr(0, path.find('#'));  // a fragment only scrolls the page
  if (path.find('?') != std::string::npos) return "a local page takes no query";
  std::string decoded;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      decoded += path[i];
      continue;
    }
    // Both digits must lie inside the string. "%2E" gives 2 and 14, hence 46, a dot; a lone "%" or
    // "%2" at the end gives -1 and is refused.
    int hi = i + 2 < path.size() ? HexDigit(path[i + 1]) : -1;
    int lo = i + 2 < path.size() ? HexDigit(path[i + 2]) : -1;
    if (hi < 0 || lo < 0) return "the address has a broken percent escape";
    char c = static_cast<char>(hi * 16 + lo);
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the address hides a control character";
    decoded += c;
    i += 2;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  // Resolved for real (links and ".." included) before it is compared with the folder.
  fs::path page = fs::canonical(fs::path(decoded), ec);
  if (ec) return "there is no page " + Printable(decoded);
  if (!fs::is_regular_file(page, ec)) return Printable(decoded) + " is not a page";
  std::string ext = page.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext != ".html" && ext != ".htm") return "only .html pages are opened";
  fs::path root = fs::canonical(fs::path(folder), ec);
  if (ec) return "the game's pages are missing (" + Printable(folder) + ")";
  // Compares whole path components, not characters: with the root /g/pages, /g/pages/a.html uses
  // up the root and passes, while /g/pages2/a.html stops at "pages" against "pages2".
  auto [r, p] = std::mismatch(root.begin(), root.end(), page.begin(), page.end());
  (void)p;
  if (r != root.end()) return "the page is not one of the game's own";
  return {};
}
}  // namespace

// The checks run from cheap to costly, and the disk is touched for file addresses alone. Bytes of
// 0x80 and above pass the character test, since they are compared as unsigned.
std::string Application::CheckURL(const std::string& url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > 4096) return "the address is too long";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "the address holds a space or control character";
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (StartsWithNoCase(url, scheme)) {
      size_t host = scheme.size();
      size_t end = url.find_first_of("/?#", host);
      if ((end == std::string::npos ? url.size() : end) == host) return "the address names no host";
      return {};
    }
  if (StartsWithNoCase(url, "file://")) return CheckLocalPage(url, A().localPages);
  return "only web addresses (http, https) and the game's own pages are opened";
}

void Application::AllowLocalPages(const std::string& folder) { A().localPages = folder; }

// SDL hands over a string that must be given back with SDL_free, so it is copied before that.
std::string Application::ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string folder = base;
  SDL_free(base);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Works byte by byte: a space becomes "%20", a two-byte UTF-8 character becomes two escapes. "%"
// is escaped too, so decoding in CheckLocalPage gives back the same path.
std::string Application::FileURL(const std::string& absolutePath) {
  static const char* kHex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : absolutePath) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// True means the address was accepted and handed on, or logged when there is no window; false
// covers both a refusal and a failure in SDL.
bool Application::OpenURL(const std::string& url) {
  if (std::string why = CheckURL(url); !why.empty()) {
    Log::Warning("Refusing to open \"" + Printable(url) + "\": " + why);
    return false;
  }
  // Only a player at a window gets a browser; headless runs and tests just say so.
  if (A().headless || !A().presenter || !A().presenter->windowed()) {
    Log::Info("Would open " + url + " (no window)");
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

// Returns false when the loop should stop. If quitting was asked for beforehand, no part of the
// frame runs; if it is asked for during the frame, the frame is still finished and presented
// first.
bool Application::StepFrame(float realDelta) {
  AppState& a = A();
  if (stopSignal) a.quit = true;
  if (a.quit) return false;
  // Replaced before the world sees it, so a replayed delta reaches the whole simulation.
  if (a.frameDelta) realDelta = a.frameDelta(realDelta);
  FrameTimes& times = FrameTimes::current();
  if (a.presenter) {
    PhaseTimer timer(times.pump);
    if (!a.presenter->PumpEvents()) a.quit = true;
  }
  {
    PhaseTimer timer(times.world);
    World::RunFrame(realDelta);
  }
  // Sound follows real time, so a paused game still plays its music and clicks.
  Audio::Update(Time::unscaledDeltaTime);
  if (a.presenter) {
    PhaseTimer timer(times.present);
    a.presenter->Present();
  }
  FrameTimes::Finish();
  Input::EndFrame();
  return !a.quit;
}

// Returns 2 for a bad script or scene, 1 when no window can be had, otherwise the status of the
// script or player, or 0 for the plain loop. A signal and then onFinished may change that last
// status.
int Application::Run(const AppConfig& config) {
  // What the run is told to use is checked before a window opens.
  std::ifstream scriptFile;
  if (!config.scriptPath.empty() && config.scriptPath != "-") {
    std::error_code code;
    const auto kind = std::filesystem::status(config.scriptPath, code);
    std::string why;
    if (!std::filesystem::exists(kind)) {
      why = "no such file";
    } else if (std::filesystem::is_directory(kind)) {
      why = "it is a folder";  // which an ifstream opens without complaint, and reads as empty
    } else {
      scriptFile.open(config.scriptPath);
      if (!scriptFile) why = std::strerror(errno);
    }
    if (!why.empty()) {
      std::cerr << "embervale: cannot read script '" << EscapeForMessage(config.scriptPath) << "': " << why << "\n";
      return 2;
    }
  }
  if (!config.startScene.empty() && SceneManager::GetBuildIndex(config.startScene) < 0) {
    std::cerr << "embervale: unknown scene '" << EscapeForMessage(config.startScene) << "'\n";
    return 2;
  }

  AppState& a = A();
  a.headless = config.headless;
  a.quit = false;
  Random::InitState(config.seed ? *config.seed
                                : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  Physics2D::Install();
  // The stages look up their target when called, so the render stage does nothing once the
  // presenter is gone.
  World::stages().pointer = [] { PointerEvents::Process(); };
  World::stages().render = [] {
    if (Presenter* p = A().presenter.get()) {
      PhaseTimer timer(FrameTimes::current().render);
      p->Render();
    }
  };

  // Set before the presenter is made and opened, so that vsync() and renderPath() already answer
  // for this run.
  a.vsync = config.vsync;
  a.renderPath = config.renderPath;
  FrameTimes::enabled = !config.headless;
  auto make = config.headless ? a.factory.headless : a.factory.windowed;
  if (make) {
    a.presenter = make();
    std::string error;
    // A failed open is fatal for a window, but a headless run carries on without a presenter.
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
    SceneManager::LoadScene(config.startScene);
  } else if (SceneManager::sceneCountInBuildSettings() > 0) {
    SceneManager::LoadScene(0);
  }
  StopSignals signals;
  if (config.onStarted) config.onStarted();
  // Set after onStarted, so the hook governs the frames of the main loop and not one stepped from
  // inside that callback.
  a.frameDelta = config.frameDelta;

  // Restarted here so that the time spent opening and loading is not counted into the first
  // frame's delta.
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
    std::istream& in = config.scriptPath == "-" ? std::cin : scriptFile;
    status = Driver::Run(in, host, std::cout, std::cerr);
    // The driver's loop ends alike at the end of the input and on a read error; bad() tells them
    // apart, so a half-read script does not pass as a success.
    if (in.bad()) {
      std::cerr << "embervale: reading script '" << EscapeForMessage(config.scriptPath) << "' failed part of the way\n";
      status = 2;
    }
  } else if (config.player) {
    status = config.player(Driver::Host{step});
  } else {
    long long frames = 0;
    // A negative limit means no limit, and 0 runs no frame at all.
    while (!a.quit && (config.maxFrames < 0 || frames < config.maxFrames)) {
      if (!step()) break;
      ++frames;
    }
  }
  // Stopped by a signal: the shell's status for it, not success.
  if (stopSignal && status == 0) status = 128 + stopSignal;
  if (config.onFinished) status = config.onFinished(status);
  // The state outlives this call, so the hook is dropped with whatever it captured. The presenter
  // goes last and still exists while the world and sound are reset.
  a.frameDelta = nullptr;
  World::Reset();
  Audio::Reset();
  a.presenter.reset();
  return status;
}

// Leaves the factory, the pages folder and the settings of the last run in place.
void Application::Reset() {
  A().quit = false;
  A().presenter.reset();
}

}  // namespace eng
