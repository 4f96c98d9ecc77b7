// The embervale executable: parses the command line and hands over to the engine.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/foundation/Foundation.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/app/Presenters.h"
#include "engine/audio/SoundCache.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/data/CheckTables.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/StateHash.h"
#include "game/sim/Simulation.h"

namespace {

// The script commands at the end come from eng::Driver::Usage(), so that part of the help follows
// the driver. The options above it are kept by hand and must be changed along with the parsing
// loop in main.
void PrintHelp() {
  std::cout << "Embervale: a lane-defence game.\n\n"
               "usage: embervale [options]\n"
               "       embervale simulate --battles N [--seed S] [--tables DIR] [--jobs J] [--out DIR] [--limit S]\n"
               "                       N autoplayed headless battles at once (one per core unless --jobs);\n"
               "                       writes DIR/battles.csv and three charts (default DIR: simulation)\n"
               "  --headless           run without a window or audio device, as fast as possible\n"
               "  --seed N             fix the random generator so that a run repeats\n"
               "  --script FILE        drive the game with a script (- for standard input)\n"
               "  --scene NAME         start in the named scene instead of the first\n"
               "  --frames N           headless without a script: stop after N frames\n"
               "  --autoplay           let the computer play a whole battle (with --headless: as fast\n"
               "                       as possible, then print a summary line)\n"
               "  --limit S            with --autoplay: stop after S seconds of game time (default 3600)\n"
               "  --record FILE        write a replay of this run to FILE when it ends\n"
               "  --replay FILE        play a recorded run back (with --headless: as fast as possible)\n"
               "                       and say whether it ends in the recorded state hash\n"
               "  --no-vsync           the window draws as fast as it can instead of at the display's refresh\n"
               "  --renderer R         where the window's frames are drawn: cpu (on the processor), gpu\n"
               "                       (by the graphics driver) or auto (the default: cpu only where the\n"
               "                       driver itself draws in software)\n"
               "  --check-tables DIR   check the five CSV tables in DIR and exit (1 on any fault)\n"
               "  --help               this text\n\n"
               "script commands (one a line, # starts a comment):\n"
            << eng::Driver::Usage();
}

// A negative number that parses is still turned down, and out then already holds it, so callers
// must not use out after false.
bool ParseCount(const char* text, long long& out) { return eng::Driver::ParseInt(text, out) && out >= 0; }

}  // namespace

int main(int argc, char** argv) {
  // Both installs come before any argument is read, because simulate and --check-tables leave main
  // early and would otherwise run without them.
  content::Install();
  eng::InstallPresentation();
  // The word counts only as the first argument. The argc test guards argv[1] and also keeps argv +
  // 2 within the range, so a bare "simulate" passes an empty list.
  if (argc > 1 && std::string(argv[1]) == "simulate")
    return game::Simulation::Main(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  eng::AppConfig config;
  std::string recordPath, replayPath;
  bool autoplay = false;
  // The --autoplay callback holds this by reference and reads it only when the run starts, so
  // --limit works before or after --autoplay. It must stay alive until Application::Run returns.
  game::AutoPlayer::Options autoplayOptions;
  bool limited = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i onto it, so that the loop's own ++i steps past it. With
    // "embervale --seed 7", argc is 3 and i is 1: argv[2] is returned, i becomes 2, and the loop
    // ends at 3. At the end of the line it reports the flag and returns null, which each caller
    // must test before using the value.
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "embervale: " << flag << " needs a value (see --help)\n";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--headless") {
      config.headless = true;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      long long seed = 0;
      if (!v) return 2;
      if (!ParseCount(v, seed)) {
        std::cerr << "embervale: --seed wants a whole number >= 0, not '" << eng::EscapeForMessage(v) << "'\n";
        return 2;
      }
      // ParseCount has ruled out negatives, so the cast keeps the value. Assigning at all marks
      // the seed as given, which the replay check below relies on.
      config.seed = static_cast<uint64_t>(seed);
    } else if (arg == "--script") {
      const char* v = value("--script");
      if (!v) return 2;
      config.scriptPath = v;
    } else if (arg == "--scene") {
      const char* v = value("--scene");
      if (!v) return 2;
      config.startScene = v;
    } else if (arg == "--record" || arg == "--replay") {
      // Passing arg itself makes the message name whichever of the two flags was typed.
      const char* v = value(arg.c_str());
      if (!v) return 2;
      (arg == "--record" ? recordPath : replayPath) = v;
    } else if (arg == "--autoplay") {
      autoplay = true;
      config.player = [&autoplayOptions](const eng::Driver::Host& host) {
        return game::AutoPlayer::Run(host, std::cout, std::cerr, autoplayOptions);
      };
    } else if (arg == "--limit") {
      const char* v = value("--limit");
      long long seconds = 0;
      if (!v) return 2;
      // ParseCount lets 0 through, so the lower bound is tested here: 0 and 86401 are refused, 1
      // and 86400 accepted.
      if (!ParseCount(v, seconds) || seconds < 1 || seconds > 86400) {
        std::cerr << "embervale: --limit wants whole seconds from 1 to 86400, not '" << eng::EscapeForMessage(v)
                  << "'\n";
        return 2;
      }
      autoplayOptions.maxSeconds = static_cast<double>(seconds);
      limited = true;
    } else if (arg == "--frames") {
      const char* v = value("--frames");
      if (!v) return 2;
      // Parsed straight into the config, which is harmless on failure because main returns at
      // once. The checks after the loop read any value >= 0 as "given", so --frames 0 counts as
      // well.
      if (!ParseCount(v, config.maxFrames)) {
        std::cerr << "embervale: --frames wants a whole number >= 0, not '" << eng::EscapeForMessage(v) << "'\n";
        return 2;
      }
    } else if (arg == "--no-vsync") {
      config.vsync = false;
    } else if (arg == "--renderer") {
      const char* v = value("--renderer");
      if (!v) return 2;
      if (!eng::ParseRenderPath(v, config.renderPath)) {
        std::cerr << "embervale: --renderer wants auto, gpu or cpu, not '" << eng::EscapeForMessage(v) << "'\n";
        return 2;
      }
    } else if (arg == "--check-tables") {
      const char* v = value("--check-tables");
      if (!v) return 2;
      // Ends the program on the spot with the check's result as exit status; options after it are
      // not looked at.
      return game::CheckTables(v, std::cout);
    } else {
      std::cerr << "embervale: unknown option '" << eng::EscapeForMessage(arg) << "' (see --help)\n";
      return 2;
    }
  }
  // Conflicts between options are judged only after the whole line is read, so their order does
  // not matter.
  if (limited && !autoplay) {
    std::cerr << "embervale: --limit goes with --autoplay\n";
    return 2;
  }
  // Both drive the game, and either ends the run itself: one at a time, and no --frames.
  if (!config.scriptPath.empty() && config.player) {
    std::cerr << "embervale: --script and --autoplay both drive the game; give one of them\n";
    return 2;
  }
  if (config.maxFrames >= 0 && (!config.scriptPath.empty() || config.player)) {
    std::cerr << "embervale: --frames ends a run without --script or --autoplay (a script or the autoplayer "
                 "decides when its run ends)\n";
    return 2;
  }
  if (!replayPath.empty()) {
    if (!recordPath.empty() || autoplay || !config.scriptPath.empty() || config.maxFrames >= 0 ||
        !config.startScene.empty()) {
      std::cerr << "embervale: --replay plays the recorded run alone (no --record, --autoplay, --script, --frames "
                   "or --scene)\n";
      return 2;
    }
    game::Replay replay;
    // An empty string from Load means success; anything else is the message to show.
    if (std::string fault = game::ReplaySession::Load(replayPath, replay); !fault.empty()) {
      std::cerr << "embervale: " << eng::EscapeForMessage(fault) << "\n";
      return 2;
    }
    // A seed that repeats the recorded one is accepted: for a replay made with 7, --seed 7 passes
    // and --seed 8 ends with status 2.
    if (config.seed && *config.seed != replay.seed) {
      std::cerr << "embervale: the replay was recorded with seed " << replay.seed << ", not " << *config.seed << "\n";
      return 2;
    }
    // Play does not end main: control goes on to Application::Run at the bottom with the config
    // handed over here.
    game::ReplaySession::Play(config, replay, std::cout, std::cerr);
  }
  // The hash and frame count are read when the hook is called, not here. The status passes through
  // unchanged, and the line goes to standard error, apart from the autoplayer's output stream.
  config.onFinished = [&](int status) {
    if (config.headless)
      std::cerr << "embervale: state hash " << game::StateHash::Current() << " after " << eng::Time::frameCount
                << " frames\n";
    return status;
  };
  // A window's run keeps its synthesised sounds between runs; a headless one only when
  // EMBERVALE_CACHE_DIR asks (tests and tools never touch a developer's cache).
  content::SetSoundCacheFolder(eng::SoundCache::FolderFor(config.headless));
  // Comes after onFinished is set, so Record receives a config that already has the hook. A fault
  // here stops the program before the game starts.
  if (!recordPath.empty())
    if (std::string fault = game::ReplaySession::Record(config, recordPath, std::cerr); !fault.empty()) {
      std::cerr << "embervale: --record: " << eng::EscapeForMessage(fault) << "\n";
      return 2;
    }
  // The callbacks in config refer to locals of main, which stay alive throughout this call.
  return eng::Application::Run(config);
}
