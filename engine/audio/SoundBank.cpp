#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/audio/Synth.h"
#include "engine/core/Embedded.h"
#include "engine/core/Log.h"
#include "engine/core/TextPosition.h"

namespace eng {

namespace {

using json = nlohmann::json;

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

SoundBank SoundBank::LoadEmbedded(std::string_view prefix) {
  SoundBank bank;
  std::vector<std::pair<std::string, std::string_view>> files;
  for (const std::string& path : Embedded::List(prefix))
    if (EndsWith(path, ".json"))
      if (auto text = Embedded::Find(path)) files.emplace_back(path, *text);
  bank.AddFiles(files);
  if (bank.lists_.empty()) Log::Warning("Sound bank: no sound lists found under \"" + std::string(prefix) + "\"");
  return bank;
}

void SoundBank::AddFile(const std::string& path, std::string_view text) { AddFiles({{path, text}}); }

void SoundBank::AddFiles(const std::vector<std::pair<std::string, std::string_view>>& files) {
  const auto began = std::chrono::steady_clock::now();
  struct Job {
    size_t list = 0, entry = 0;
    std::string label;
    json recipe;
    Synth::Result result;
  };
  std::vector<Job> jobs;
  for (const auto& [path, text] : files) {
    std::vector<std::pair<size_t, json>> recipes;
    size_t listIndex = lists_.size();
    if (!ParseFile(path, text, recipes)) continue;
    for (auto& [entry, recipe] : recipes) {
      Job job;
      job.list = listIndex;
      job.entry = entry;
      job.label = lists_[listIndex].name + "/" + lists_[listIndex].entries[entry].name;
      job.recipe = std::move(recipe);
      jobs.push_back(std::move(job));
    }
  }

  // Recipes are independent and Synth::Render is pure, so the long music tracks render side
  // by side; messages are logged afterwards, in file order, from this thread.
  // Tracks take far longer than effects, so they are handed out first.
  std::vector<size_t> order(jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_partition(order.begin(), order.end(), [&](size_t i) { return jobs[i].recipe.contains("music"); });
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < order.size(); k = next++) {
      Job& job = jobs[order[k]];
      job.result = Synth::Render(lists_[job.list].entries[job.entry].name, job.recipe, sampleRate_);
    }
  };
  size_t workers = std::min<size_t>(jobs.size(), std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
  std::vector<std::thread> threads;
  for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();

  for (Job& job : jobs) {
    for (const std::string& w : job.result.warnings) Log::Warning("Sound recipe '" + job.label + "': " + w);
    if (!job.result.error.empty())
      Log::Error("Sound recipe '" + job.label + "': " + job.result.error + "; it plays as silence");
    lists_[job.list].entries[job.entry].clip = std::move(job.result.clip);
  }
  synthSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

bool SoundBank::ParseFile(const std::string& path, std::string_view text,
                          std::vector<std::pair<size_t, nlohmann::json>>& recipes) {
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
    entry.id = static_cast<int>(i) + 1;
    if (c.contains("id")) {
      const json& id = c["id"];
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
      if (c["volume"].is_number() && c["volume"].get<double>() >= 0 && c["volume"].get<double>() <= 1)
        entry.volume = c["volume"].get<float>();
      else
        Log::Warning(where + " (" + entry.name + "): \"volume\" must be a number from 0 to 1; 1 is used");
    }
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "id" && it.key() != "name" && it.key() != "volume" && it.key() != "recipe" && it.key()[0] != '_')
        Log::Warning(where + " (" + entry.name + "): unknown field \"" + it.key() + "\" ignored");
    for (const Entry& other : list.entries)
      if (other.name == entry.name)
        Log::Warning(where + ": clip name \"" + entry.name + "\" appears twice in list \"" + list.name +
                     "\"; the first one is found");
    if (!c.contains("recipe")) {
      Log::Error("Sound recipe '" + list.name + "/" + entry.name + "': \"recipe\" is missing; it plays as silence");
      entry.clip = Synth::Silent(entry.name, Synth::kSilentLength, sampleRate_);
    } else {
      recipes.emplace_back(list.entries.size(), std::move(c["recipe"]));
    }
    list.entries.push_back(std::move(entry));
  }
  lists_.push_back(std::move(list));
  return true;
}

const SoundBank::List* SoundBank::FindList(std::string_view name) const {
  for (const List& l : lists_)
    if (l.name == name) return &l;
  return nullptr;
}

AudioClipPtr SoundBank::Find(std::string_view list, std::string_view clip) const {
  for (const List& l : lists_) {
    if (l.name != list) continue;
    for (const Entry& e : l.entries)
      if (e.name == clip) return e.clip;
  }
  return nullptr;
}

size_t SoundBank::clipCount() const {
  size_t n = 0;
  for (const List& l : lists_) n += l.entries.size();
  return n;
}

}  // namespace eng
