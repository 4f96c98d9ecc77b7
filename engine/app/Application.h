#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/app/Driver.h"
#include "engine/app/Presenter.h"

namespace eng {

/// How to run the game.
struct AppConfig {
  bool headless = false;
  std::optional<uint64_t> seed;
  std::string scriptPath;                    ///< "" none, "-" standard input
  std::string startScene;                    ///< "" = build index 0
  long long maxFrames = -1;                  ///< headless without a script: frames to run (-1 = until quit)
  bool vsync = true;                         ///< a window waits for the display's refresh (off: draws flat out)
  RenderPath renderPath = RenderPath::Auto;  ///< where a window's frames are composed
  std::function<void()> onStarted;           ///< after the backend is open, before the first frame
  /// After the last frame, while the game still stands (a final state hash, a recording);
  /// gets the exit status so far and returns the one to exit with.
  std::function<int(int status)> onFinished;
  /// The real delta each frame runs with: gets the measured one (1/60 s headless) and
  /// returns the one to use (a recording notes it, a replay gives the recorded one).
  std::function<float(float measured)> frameDelta;
  /// Plays the game instead of a script (the autoplayer); gets the frame stepper, returns
  /// the exit status.
  std::function<int(const Driver::Host&)> player;
};

/// The running program: backend selection, the main loop, quitting.
class Application {
 public:
  static void SetPresenterFactory(PresenterFactory factory);
  /// Runs until quit; returns the process exit status.
  static int Run(const AppConfig& config);
  /// Runs one frame with the given real delta through the attached presenter (if any).
  static bool StepFrame(float realDelta);
  /// Asks the loop to stop after this frame.
  static void Quit();
  static bool quitRequested();
  /// Opens an address in the system browser through SDL, never through a shell. Only web
  /// addresses (http, https) and file addresses of pages inside the folder given to
  /// AllowLocalPages are opened; anything else is refused with a warning that says why.
  /// Without a window (headless runs, tests) it only logs what it would open.
  static bool OpenURL(const std::string& url);
  /// Why OpenURL would refuse an address, or "" when it would open it.
  static std::string CheckURL(const std::string& url);
  /// The one folder whose .html pages OpenURL may open as file:// addresses (the game's own
  /// pages); "" (the default) allows none.
  static void AllowLocalPages(const std::string& folder);
  /// The folder of the running executable, ending in '/', or "" when the system cannot say.
  static std::string ExecutableFolder();
  /// The file:// address of an absolute path, with every byte outside letters, digits,
  /// "-._~/" percent-encoded.
  static std::string FileURL(const std::string& absolutePath);
  /// The attached presenter, or nullptr (core tests run without one).
  static Presenter* presenter();
  static void SetPresenter(std::unique_ptr<Presenter> presenter);
  /// True in --headless runs.
  static bool isHeadless();
  /// Whether a window should wait for the display's refresh (AppConfig::vsync of this run).
  static bool vsync();
  /// Where a window's frames are composed (AppConfig::renderPath of this run).
  static RenderPath renderPath();
  static void Reset();
};

}  // namespace eng
