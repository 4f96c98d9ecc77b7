/*
 * Records a run by hanging callbacks on the application, the input and the driver, and plays one
 * back with a frame loop of its own. Record's callbacks outlive the call, so they share one
 * Recording through a shared_ptr; entries are appended as they come and the file is written once,
 * at the finish. For playback, Load parses the file and checks the build, then Play installs the
 * player and a frame delta hook, which share the current delta. Both sides tie an entry to the
 * frame count, so an input must be applied at the same count it was recorded at.
 */
#include "game/replay/ReplaySession.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "game/replay/StateHash.h"

namespace game {
namespace {

// Longer than a day of recorded windowed play; a bigger file is not a replay.
constexpr std::uintmax_t kMaxReplayBytes = 256u << 20;

std::string CommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words)
    line += (line.empty() ? "" : " ") + (w.find_first_of(" \t") == std::string::npos ? w : "\"" + w + "\"");
  return line;
}

// delta is the last one noted, against which the next frame's is compared; part is the temporary
// file that becomes path at the end.
struct Recording {
  Replay replay;
  float delta = 0;
  std::string path, part;
};

}  // namespace

std::string ReplaySession::Record(eng::AppConfig& config, const std::string& path, std::ostream& err) {
  auto rec = std::make_shared<Recording>();
  rec->path = path;
  // The process id keeps two recordings to one path from writing the same temporary file. It lies
  // beside the target because a rename cannot cross file systems.
  rec->part = path + ".part" + std::to_string(::getpid());
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "'" + path + "' is a folder";
  {
    // Opening the file for a moment shows before the run whether the folder can be written. The
    // inner block closes it before it is removed.
    std::ofstream probe(rec->part, std::ios::binary | std::ios::trunc);
    if (!probe) return "cannot write beside '" + path + "'";
  }
  std::filesystem::remove(rec->part, ec);
  // The seed goes into config as well as the replay, so the run uses the very one that is
  // recorded. A seed already set is kept.
  if (!config.seed)
    config.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) & 0xffffffffu;
  Replay& r = rec->replay;
  r.game = Replay::GameVersion();
  r.data = Replay::DataHash();
  r.seed = *config.seed;
  r.startScene = config.startScene;
  rec->delta = r.delta;

  eng::Input::SetRecorder([rec](const eng::InputEvent& e) {
    Replay::Entry entry;
    entry.frame = eng::Time::frameCount;
    entry.input = e;
    rec->replay.entries.push_back(entry);
  });
  // err is held by reference here and in the finish hook, so it must outlive the run. The entry
  // carries the count from before the command, which is when playback has to give it.
  eng::Driver::SetObserver([rec, &err](const std::vector<std::string>& words, int frameBefore) {
    if (words.empty() || !Replay::Commands().count(words[0])) return;
    for (const std::string& w : words)
      if (w.find_first_of("\"#\n") != std::string::npos) {
        // The command is left out of the replay but the run goes on; the warning is all that tells
        // the player.
        err << "embervale: the replay cannot hold '" << CommandLine(words) << "' (a quote or #); it will not repeat\n";
        return;
      }
    Replay::Entry entry;
    entry.frame = frameBefore;
    entry.kind = Replay::Entry::Kind::Command;
    entry.words = words;
    rec->replay.entries.push_back(std::move(entry));
  });
  // An earlier hook is copied into before and still decides the delta. Only changes are stored:
  // from 1/60, the deltas 1/60, 0.05, 0.05, 1/60 make two entries. The comparison is exact, since
  // a tiny difference could already alter the simulation.
  config.frameDelta = [rec, before = config.frameDelta](float measured) {
    float d = before ? before(measured) : measured;
    if (d != rec->delta) {
      Replay::Entry entry;
      entry.frame = eng::Time::frameCount;
      entry.kind = Replay::Entry::Kind::Delta;
      entry.delta = d;
      rec->replay.entries.push_back(entry);
      rec->delta = d;
    }
    return d;
  };
  // An earlier finish hook runs first and may change the status. Then recording is switched off,
  // and the end frame and state hash are taken together so that they describe the same moment.
  config.onFinished = [rec, &err, before = config.onFinished](int status) {
    if (before) status = before(status);
    eng::Input::SetRecorder(nullptr);
    eng::Driver::SetObserver(nullptr);
    rec->replay.endFrame = eng::Time::frameCount;
    rec->replay.endHash = StateHash::Current();
    const std::string text = rec->replay.Text();
    bool ok = false;
    {
      std::ofstream out(rec->part, std::ios::binary | std::ios::trunc);
      out << text;
      // Flushing before the test lets a late write error, such as a full disk, show in the
      // stream's state.
      out.flush();
      ok = static_cast<bool>(out);
    }
    std::error_code ec;
    // The rename puts the finished file in place in one step, so an older replay at this path
    // survives until the new one is complete.
    if (ok) std::filesystem::rename(rec->part, rec->path, ec);
    if (!ok || ec) {
      std::filesystem::remove(rec->part, ec);
      err << "embervale: could not write the replay '" << rec->path << "'\n";
      // A run that already failed keeps its own status; a good one becomes 1.
      return status ? status : 1;
    }
    err << "embervale: replay written to " << rec->path << " (" << rec->replay.entries.size() << " inputs, "
        << rec->replay.endFrame << " frames)\n";
    return status;
  };
  return {};
}

std::string ReplaySession::Load(const std::string& path, Replay& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "'" + path + "' is not a file";
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return "cannot read '" + path + "'";
  // The size is tested before reading, so a huge file is never loaded into memory.
  if (size > kMaxReplayBytes) return "'" + path + "' is too large to be a replay";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gets past this test and is reported by Parse.
  if (!in && !in.eof()) return "cannot read '" + path + "'";
  if (std::string fault = Replay::Parse(text.str(), out); !fault.empty()) return path + ": " + fault;
  if (std::string why = out.CheckBuild(); !why.empty()) return "cannot play " + path + ": " + why;
  return {};
}

void ReplaySession::Play(eng::AppConfig& config, const Replay& replay, std::ostream& out, std::ostream& err) {
  struct Playing {
    Replay r;
    float delta = 0;
    // Starts at the clock's epoch, so the first frame finds it long past and begins the schedule
    // at the current time.
    std::chrono::steady_clock::time_point due{};
  };
  auto p = std::make_shared<Playing>();
  p->r = replay;
  p->delta = replay.delta;
  config.seed = replay.seed;
  config.startScene = replay.startScene;
  // In a window the recorded deltas are kept to, at the pace they were recorded.
  config.frameDelta = [p, window = !config.headless](float) {
    if (window) {
      auto now = std::chrono::steady_clock::now();
      // A small delay is caught up: 100 ms late, the sleep returns at once and the next due time
      // still follows from the old one. Beyond 250 ms the schedule restarts from now, or the
      // following frames would rush by.
      if (p->due < now - std::chrono::milliseconds(250)) p->due = now;
      std::this_thread::sleep_until(p->due);
      p->due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(p->delta));
    }
    return p->delta;
  };
  // Before each step, the entries for the current count are applied in order. status stays -1
  // while no fault has occurred, and a fault makes it 2. out and err are held by reference and
  // must outlive the playback.
  config.player = [p, &out, &err](const eng::Driver::Host& host) {
    const Replay& r = p->r;
    eng::Input::SetLocked(true);
    std::ostringstream sink;
    size_t i = 0;
    int status = -1;
    while (status < 0) {
      for (; i < r.entries.size() && r.entries[i].frame == eng::Time::frameCount; ++i) {
        const Replay::Entry& e = r.entries[i];
        if (e.kind == Replay::Entry::Kind::Input) {
          eng::Input::Apply(e.input);
        } else if (e.kind == Replay::Entry::Kind::Delta) {
          // The frame delta hook shares p, so it returns this value from its next call on.
          p->delta = e.delta;
        } else if (std::string fault = eng::Driver::Execute(CommandLine(e.words), host, sink); !fault.empty()) {
          err << "replay: frame " << e.frame << ": '" << CommandLine(e.words) << "': " << fault << "\n";
          status = 2;
          break;
        }
      }
      // The break after a failed command leaves only the inner loop.
      if (status >= 0) break;
      if (i < r.entries.size() && r.entries[i].frame < eng::Time::frameCount) {
        err << "replay: an input for frame " << r.entries[i].frame << " comes after frame " << eng::Time::frameCount
            << " had run (edited by hand?)\n";
        status = 2;
      } else if (eng::Time::frameCount >= r.endFrame || !host.stepFrame()) {
        // The entries of the end frame have been applied by now. status is still -1, which sends
        // control on to the checks below.
        break;
      }
    }
    eng::Input::SetLocked(false);
    if (status >= 0) return status;
    if (eng::Time::frameCount != r.endFrame) {
      out << "replay: the game stopped at frame " << eng::Time::frameCount << ", the recording at frame " << r.endFrame
          << "\n";
      return 1;
    }
    // Hashes are compared only once the frame counts agree, so a difference means that the state
    // itself diverged.
    const std::string hash = StateHash::Current();
    if (hash != r.endHash) {
      out << "replay: state hash " << hash << " at frame " << r.endFrame << " differs from the recorded " << r.endHash
          << "\n";
      return 1;
    }
    out << "replay: state hash " << hash << " at frame " << r.endFrame << " as recorded\n";
    return 0;
  };
}

}  // namespace game
