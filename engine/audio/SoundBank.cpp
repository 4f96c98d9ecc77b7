/*
 * Reads JSON sound lists and turns their recipes into clips found by list and clip name. AddFiles
 * parses the files, measures each recipe on the calling thread and wraps a good one in a deferred
 * clip, whose function takes the samples from the cache or synthesises them. Depending on the
 * loading options, worker threads make these clips before AddFiles returns, in the background, or
 * not at all, which leaves them to whoever asks for the samples. Workers leave their messages in a
 * shared outbox, and LogWorkerMessages has to run on the game thread to bring them into the log.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/audio/SoundCache.h"
#include "engine/audio/Synth.h"
#include "engine/core/Embedded.h"
#include "engine/core/Log.h"
#include "engine/core/TextPosition.h"
#include "engine/core/Threads.h"

namespace eng {

namespace {

using json = nlohmann::json;

bool EndsWith(std::string_view s, std::string_view tail) {
  // The size check comes first because the subtraction would wrap round for a string shorter than
  // the tail.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// What workers have to say, logged later on the game thread (the log is not thread-safe).
// Never destroyed: a bank held by a static may stop its workers while statics go away.
struct Outbox {
  // Guards messages: Post appends under it and LogWorkerMessages empties the list under it.
  std::mutex mutex;
  std::vector<std::pair<LogType, std::string>> messages;
};
Outbox& Mail() {
  // The language makes the first initialisation of a local static thread-safe, so whichever thread
  // posts first may create it.
  static auto* outbox = new Outbox;
  return *outbox;
}
void Post(LogType type, std::string message) {
  Outbox& o = Mail();
  std::lock_guard lock(o.mutex);
  o.messages.emplace_back(type, std::move(message));
}

// What every clip of one load shares.
struct LoadShared {
  // Empty when the load names no cache folder; clips are then synthesised without looking for
  // stored samples.
  std::optional<SoundCache> cache;
  std::atomic<bool> storeFailed{false};  // said once per load, not once per clip
};

}  // namespace

// The threads that make one load's clips, in order; they stop at the next note once told.
struct SoundBank::Workers {
  // Filled before Start and not resized afterwards, because the threads read it without a lock.
  std::vector<std::shared_ptr<AudioClip>> clips;
  // Index of the next clip to claim. The atomic increment gives each thread a different one.
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  bool yieldToWaiters = false;
  std::vector<std::thread> threads;

  // Runs on the worker threads and, in a load that waits, on the calling thread as well.
  void Work() {
    // Relaxed order is enough: the flag only asks for an end and does not publish other data.
    const AudioClip::StopQuery stopped = [this] { return stop.load(std::memory_order_relaxed); };
    // With three clips, a thread that draws index 3 or more finds nothing left and ends.
    for (size_t k = next++; k < clips.size() && !stop; k = next++) clips[k]->MakeIfQueued(stopped, yieldToWaiters);
  }
  void Start(size_t count, bool idlePriority) {
    for (size_t i = 0; i < count; ++i)
      threads.emplace_back([this, idlePriority] {
        // Only the time the game leaves over; a waiting game takes the clip over itself.
        if (idlePriority) RunOnlyWhenIdle();
        Work();
      });
  }
  // The list is cleared because the destructor joins again, and joining a finished thread twice
  // would throw.
  void Join() {
    for (std::thread& t : threads) t.join();
    threads.clear();
  }
  // stop must be set before joining, or destruction would wait for the whole queue. The threads
  // use this object's members, so they have to end before it goes.
  ~Workers() {
    stop = true;
    Join();
  }
};

SoundBank::SoundBank(int sampleRate) : sampleRate_(sampleRate) {}
// Workers is complete only in this file, and destroying a unique_ptr to it needs the full type, so
// the default is placed below its definition.
SoundBank::~SoundBank() = default;
// Background threads point at their Workers object on the heap and not at the bank, so moving the
// bank does not disturb them.
SoundBank::SoundBank(SoundBank&&) noexcept = default;
SoundBank& SoundBank::operator=(SoundBank&&) noexcept = default;

SoundBank SoundBank::LoadEmbedded(std::string_view prefix, const Loading& loading) {
  SoundBank bank;
  std::vector<std::pair<std::string, std::string_view>> files;
  for (const std::string& path : Embedded::List(prefix))
    if (EndsWith(path, ".json"))
      if (auto text = Embedded::Find(path)) files.emplace_back(path, *text);
  // The files go in as one batch so that the order of making is decided across all of them.
  bank.AddFiles(files, loading);
  // This also happens when files were found but each of them was rejected.
  if (bank.lists_.empty()) Log::Warning("Sound bank: no sound lists found under \"" + std::string(prefix) + "\"");
  return bank;
}

void SoundBank::AddFile(const std::string& path, std::string_view text, const Loading& loading) {
  AddFiles({{path, text}}, loading);
}

void SoundBank::AddFiles(const std::vector<std::pair<std::string, std::string_view>>& files, const Loading& loading) {
  const auto began = std::chrono::steady_clock::now();
  // Holds indices into lists_ and its entries instead of pointers, since lists_ still grows while
  // later files are parsed.
  struct Job {
    size_t list = 0, entry = 0;
    std::string label;
    json recipe;
    bool music = false;
  };
  std::vector<Job> jobs;
  for (const auto& [path, text] : files) {
    std::vector<std::pair<size_t, json>> recipes;
    // ParseFile appends exactly one list when it succeeds and none when it fails, so this is the
    // index the new list will get.
    size_t listIndex = lists_.size();
    if (!ParseFile(path, text, recipes)) continue;
    for (auto& [entry, recipe] : recipes) {
      Job job;
      job.list = listIndex;
      job.entry = entry;
      job.label = lists_[listIndex].name + "/" + lists_[listIndex].entries[entry].name;
      job.music = recipe.is_object() && recipe.contains("music");
      job.recipe = std::move(recipe);
      jobs.push_back(std::move(job));
    }
  }

  // Every recipe is checked here, in file order, so its messages come at load time whether
  // or not its samples are made later; a faulty one plays silence from the start.
  auto shared = std::make_shared<LoadShared>();
  if (loading.cacheFolder) shared->cache.emplace(*loading.cacheFolder);
  // A local copy, so that the clip functions need not capture the bank.
  const int rate = sampleRate_;
  std::vector<size_t> pending;
  // Indexed like jobs. A faulty recipe leaves its slot null and is not entered in pending.
  std::vector<std::shared_ptr<AudioClip>> deferred(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    Job& job = jobs[i];
    Entry& entry = lists_[job.list].entries[job.entry];
    Synth::Outline outline = Synth::Measure(job.recipe, rate);
    for (const std::string& w : outline.warnings) Log::Warning("Sound recipe '" + job.label + "': " + w);
    if (!outline.error.empty()) {
      Log::Error("Sound recipe '" + job.label + "': " + outline.error + "; it plays as silence");
      entry.clip = Synth::Silent(entry.name, Synth::kSilentLength, rate);
      continue;
    }
    // The clip's function can run long after jobs is gone, so it shares ownership of the recipe.
    auto recipe = std::make_shared<const json>(std::move(job.recipe));
    const size_t count = outline.samples;
    // The function captures copies and shared pointers only, because it may run on a worker while
    // the bank is moved or gets more lists. It tries the cache, then synthesises, checks the
    // length and stores the result. No value is returned only when it was told to stop.
    deferred[i] = AudioClip::Deferred(
        entry.name, count, rate,
        [recipe, shared, count, rate, name = entry.name,
         label = job.label](const AudioClip::StopQuery& stop) -> std::optional<std::vector<float>> {
          SoundCache::Key key;
          if (shared->cache) {
            key = SoundCache::KeyOf(*recipe, rate);
            std::string problem;
            if (auto kept = shared->cache->Load(key, count, rate, &problem)) return kept;
            // No samples and no problem is an ordinary cache miss, which goes unreported.
            if (!problem.empty())
              Post(LogType::Warning, "Sound cache: " + shared->cache->PathOf(key).string() + " " + problem + "; '" +
                                         label + "' is synthesised again");
          }
          Synth::Result result = Synth::Render(name, *recipe, rate, stop);
          // Being stopped is not a failure: nothing is logged and nothing is stored.
          if (result.stopped) return std::nullopt;
          if (!result.error.empty()) {
            Post(LogType::Error, "Sound recipe '" + label + "': " + result.error + "; it plays as silence");
            // The silence has the measured length, so the count already given to the clip stays
            // true. Returning here also keeps the silence out of the cache.
            return std::vector<float>(count, 0.f);
          }
          std::vector<float> samples = result.clip->samples();
          if (samples.size() != count) {
            Post(LogType::Error, "Sound recipe '" + label + "': rendered " + std::to_string(samples.size()) +
                                     " samples where " + std::to_string(count) + " were measured; it plays as silence");
            return std::vector<float>(count, 0.f);
          }
          if (shared->cache) {
            std::string problem;
            // exchange runs only after a failed store and returns the old value, so just the first
            // failure of a load is posted.
            if (!shared->cache->Store(key, samples, rate, &problem) && !shared->storeFailed.exchange(true))
              Post(LogType::Warning, "Sound cache: " + problem + "; sounds are synthesised again at the next start");
          }
          return samples;
        });
    entry.clip = deferred[i];
    pending.push_back(i);
  }

  // The lists asked for first, then the tracks (they take far longer than effects), then
  // the rest, each in file order.
  auto rank = [&](size_t i) {
    const std::string& list = lists_[jobs[i].list].name;
    auto named = std::find(loading.first.begin(), loading.first.end(), list);
    // With first holding "ui" and "boss", their clips rank 0 and 1, music from other lists 2 and
    // the remaining effects 3.
    if (named != loading.first.end()) return static_cast<long>(named - loading.first.begin());
    return static_cast<long>(loading.first.size()) + (jobs[i].music ? 0 : 1);
  };
  // pending was filled in file order, and a stable sort keeps that order among equal ranks.
  std::stable_sort(pending.begin(), pending.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
  auto crew = std::make_unique<Workers>();
  for (size_t i : pending) crew->clips.push_back(std::move(deferred[i]));
  // Deferred without background starts no threads at all; the clips wait until their samples are
  // wanted.
  if (!crew->clips.empty() && !(loading.deferred && !loading.background)) {
    const size_t cores = UsableCores();
    if (loading.deferred) {
      // Beside the game thread, not in its way: with one core the worker takes only idle time.
      crew->yieldToWaiters = cores <= 1;
      // With 20 clips, eight cores give min(20, 8, 7) = 7 threads, and one core gives a single
      // idle-time thread.
      crew->Start(std::min<size_t>({crew->clips.size(), 8, std::max<size_t>(1, cores - 1)}), cores <= 1);
      // The bank keeps the crew, since destroying it would stop the threads and wait for them.
      workers_.push_back(std::move(crew));
    } else {
      // The calling thread works too, hence one thread fewer: 20 clips on four cores use three
      // threads and the caller.
      crew->Start(std::min<size_t>({crew->clips.size(), 8, cores}) - 1, false);
      crew->Work();
      crew->Join();
      // Logging comes after Join, when these workers have posted everything they had to say.
      LogWorkerMessages();
    }
  }
  // Adds the time this call took. Clips made in the background after it returns are not counted.
  synthSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Asks for the samples and discards them; the request itself is what gets a deferred clip made.
void SoundBank::WaitUntilMade() const {
  for (const List& l : lists_)
    for (const Entry& e : l.entries)
      if (e.clip) e.clip->samples();
}

void SoundBank::LogWorkerMessages() {
  std::vector<std::pair<LogType, std::string>> messages;
  {
    Outbox& o = Mail();
    std::lock_guard lock(o.mutex);
    // Swapping under the lock and logging after it keeps workers from waiting on the log.
    messages.swap(o.messages);
  }
  for (auto& [type, text] : messages) Log::Message(type, text);
}

bool SoundBank::ParseFile(const std::string& path, std::string_view text,
                          std::vector<std::pair<size_t, nlohmann::json>>& recipes) {
  // Syntax errors and wrong value types are caught separately, as only a parse error has a
  // position to report. Either way the file adds no list, because ParseList appends its list as
  // the last step.
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    Log::Error("Sound list " + path + ": not valid JSON at " + LineColumn(text, e.byte) + " (" + e.what() +
               "); the file is skipped");
    return false;
  } catch (const json::exception& e) {
    // A number beyond the range of a double, for one.
    Log::Error("Sound list " + path + ": not valid JSON (" + e.what() + "); the file is skipped");
    return false;
  }
  try {
    return ParseList(path, doc, recipes);
  } catch (const json::exception& e) {
    Log::Error("Sound list " + path + ": " + e.what() + "; the file is skipped");
    return false;
  }
}

// A fault in the file's own fields rejects the whole file, while a faulty entry costs only itself.
// doc is not const because the recipes are moved out of it.
bool SoundBank::ParseList(const std::string& path, nlohmann::json& doc,
                          std::vector<std::pair<size_t, nlohmann::json>>& recipes) {
  auto fault = [&](const std::string& what) {
    Log::Error("Sound list " + path + ": " + what + "; the file is skipped");
    return false;
  };
  if (!doc.is_object()) return fault("the file must hold one JSON object");
  if (!doc.contains("list") || !doc["list"].is_string() || doc["list"].get<std::string>().empty())
    return fault("\"list\" (the list name) is missing or not a string");
  List list;
  list.name = doc["list"].get<std::string>();
  list.file = path;
  std::string type = "SFX";
  if (doc.contains("type")) {
    if (!doc["type"].is_string()) return fault("\"type\" must be \"SFX\" or \"BGM\"");
    type = doc["type"].get<std::string>();
  }
  if (type != "SFX" && type != "BGM") return fault("\"type\" must be \"SFX\" or \"BGM\"");
  list.type = type == "BGM" ? ListType::BGM : ListType::SFX;
  if (!doc.contains("clips") || !doc["clips"].is_array()) return fault("\"clips\" (the array of entries) is missing");
  // Keys that begin with an underscore are passed over without a warning.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "list" && it.key() != "type" && it.key() != "clips" && it.key()[0] != '_')
      Log::Warning("Sound list " + path + ": unknown field \"" + it.key() + "\" ignored");

  json& clips = doc["clips"];
  for (size_t i = 0; i < clips.size(); ++i) {
    json& c = clips[i];
    std::string where = "Sound list " + path + ", clips[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty()) {
      Log::Error(where + ": an entry needs a \"name\" string; the entry is skipped");
      continue;
    }
    Entry entry;
    entry.name = c["name"].get<std::string>();
    // The default id is the one-based place in the array, and skipped entries count: the third
    // element gets 3 even if the second was dropped.
    entry.id = static_cast<int>(i) + 1;
    if (c.contains("id")) {
      const json& id = c["id"];
      // Unsigned values are compared as unsigned first, since a huge one read as signed could turn
      // negative and seem to fit. A fraction such as 2.0 is not an integer type and is refused.
      const bool inRange = id.is_number_unsigned()
                               ? id.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                           : id.is_number_integer() ? id.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                          id.get<int64_t>() <= std::numeric_limits<int>::max()
                                                    : false;
      if (inRange)
        entry.id = static_cast<int>(id.get<int64_t>());
      else
        Log::Warning(where + " (" + entry.name + "): \"id\" must be a whole number from " +
                     std::to_string(std::numeric_limits<int>::min()) + " to " +
                     std::to_string(std::numeric_limits<int>::max()) + "; " + std::to_string(entry.id) + " is used");
    }
    if (c.contains("volume")) {
      // The type test must come first: reading a string as a number throws, and that would skip
      // the whole file instead of this one field.
      if (c["volume"].is_number() && c["volume"].get<double>() >= 0 && c["volume"].get<double>() <= 1)
        entry.volume = c["volume"].get<float>();
      else
        Log::Warning(where + " (" + entry.name + "): \"volume\" must be a number from 0 to 1; 1 is used");
    }
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "id" && it.key() != "name" && it.key() != "volume" && it.key() != "recipe" && it.key()[0] != '_')
        Log::Warning(where + " (" + entry.name + "): unknown field \"" + it.key() + "\" ignored");
    // A duplicate is kept in the list, although a search by name stops at the first.
    for (const Entry& other : list.entries)
      if (other.name == entry.name)
        Log::Warning(where + ": clip name \"" + entry.name + "\" appears twice in list \"" + list.name +
                     "\"; the first one is found");
    if (!c.contains("recipe")) {
      Log::Error("Sound recipe '" + list.name + "/" + entry.name + "': \"recipe\" is missing; it plays as silence");
      // This clip is ready at once. Entries with a recipe have no clip until AddFiles gives them
      // one.
      entry.clip = Synth::Silent(entry.name, Synth::kSilentLength, sampleRate_);
    } else {
      // The index is the place this entry takes when it is pushed below. It can differ from i,
      // because skipped entries are not stored.
      recipes.emplace_back(list.entries.size(), std::move(c["recipe"]));
    }
    list.entries.push_back(std::move(entry));
  }
  lists_.push_back(std::move(list));
  return true;
}

// If several lists share a name, the first one loaded is returned.
const SoundBank::List* SoundBank::FindList(std::string_view name) const {
  for (const List& l : lists_)
    if (l.name == name) return &l;
  return nullptr;
}

// Unlike FindList, this goes on to later lists of the same name when the first lacks the clip. The
// result is null when none has it.
AudioClipPtr SoundBank::Find(std::string_view list, std::string_view clip) const {
  for (const List& l : lists_) {
    if (l.name != list) continue;
    for (const Entry& e : l.entries)
      if (e.name == clip) return e.clip;
  }
  return nullptr;
}

// Entries that play as silence are counted; entries skipped during parsing are not.
size_t SoundBank::clipCount() const {
  size_t n = 0;
  for (const List& l : lists_) n += l.entries.size();
  return n;
}

}  // namespace eng
