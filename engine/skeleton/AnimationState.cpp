#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {
namespace {
// Tracks are a handful at most; a larger index is a mistake, not a wish for memory.
constexpr int kMaxTracks = 16;
// A very short looping animation under a huge step would otherwise deliver its events
// thousands of times in one frame; beyond this many cycles the oldest are skipped.
constexpr long long kMaxCyclesPerUpdate = 64;

const std::shared_ptr<const SkeletonData>& EmptyData() {
  static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
  return empty;
}

constexpr double kNoEvent = std::numeric_limits<double>::infinity();

// The earliest track time after `from` at which one of the animation's events falls, each
// time worked out as DeliverEvents does (cycle × duration + event time); 0 when that cannot
// be told, so that the next update looks. No event can be due in (from, to] for a smaller to.
double NextEvent(const Animation& animation, bool loop, double from) {
  double next = kNoEvent;
  const double d = animation.duration;
  for (const Event& e : animation.events) {
    if (!(loop && d > 0)) {
      if (e.time > from) next = std::min(next, static_cast<double>(e.time));
      continue;
    }
    const double k0 = std::floor((from - e.time) / d);
    if (!(k0 > -2 && k0 < 1e15)) return 0;
    bool found = false;
    for (long long k = static_cast<long long>(k0) - 1; k <= static_cast<long long>(k0) + 2 && !found; ++k) {
      if (k < 0) continue;
      const double at = static_cast<double>(k) * d + e.time;
      if (at > from) {
        next = std::min(next, at);
        found = true;
      }
    }
    if (!found) return 0;
  }
  return next;
}

float CycleTime(const Animation& animation, bool loop, double trackTime) {
  double d = animation.duration;
  if (loop && d > 0) return static_cast<float>(std::fmod(trackTime, d));
  return static_cast<float>(std::min(trackTime, d));
}

// True when every attachment the animation's slot keys may show (and the setup attachment
// of each keyed slot, shown before its first key) is found under the skeleton's skin.
bool ShowsOnlyFound(const Animation& animation, const Skeleton& skeleton) {
  const auto& slots = skeleton.Slots();
  for (const SlotTimeline& tl : animation.slots) {
    if (tl.attachment.empty() || tl.slot < 0 || static_cast<size_t>(tl.slot) >= slots.size()) continue;
    auto found = [&](const std::string& name) { return name.empty() || skeleton.GetAttachment(tl.slot, name); };
    if (!found(slots[static_cast<size_t>(tl.slot)].data->attachment)) return false;
    for (const AttachmentKey& k : tl.attachment)
      if (!found(k.name)) return false;
  }
  return true;
}
}  // namespace

double TrackEntry::Time() const {
  return owner_ ? owner_->TrackAt(static_cast<size_t>(trackIndex_)).trackTime : trackTime_;
}

float TrackEntry::AnimationTime() const { return CycleTime(*animation_, loop_, Time()); }

float AnimationState::TrackPose::Time() const { return CycleTime(*animation, loop, trackTime); }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : EmptyData()) {}

AnimationState::AnimationState(AnimationState&& other) noexcept
    : timeScale(other.timeScale),
      trackCount_(other.trackCount_),
      first_(std::move(other.first_)),
      data_(std::move(other.data_)),
      rest_(std::move(other.rest_)),
      listeners_(std::move(other.listeners_)),
      nextListenerId_(other.nextListenerId_),
      nextSerial_(other.nextSerial_),
      warned_(std::move(other.warned_)) {
  other.trackCount_ = 0;
  other.first_ = Track{};
  other.rest_.clear();
  Own(this);
}

AnimationState& AnimationState::operator=(AnimationState&& other) noexcept {
  if (this == &other) return *this;
  Own(nullptr);
  timeScale = other.timeScale;
  data_ = std::move(other.data_);
  first_ = std::move(other.first_);
  rest_ = std::move(other.rest_);
  trackCount_ = other.trackCount_;
  listeners_ = std::move(other.listeners_);
  nextListenerId_ = other.nextListenerId_;
  nextSerial_ = other.nextSerial_;
  warned_ = std::move(other.warned_);
  other.trackCount_ = 0;
  other.first_ = Track{};
  other.rest_.clear();
  Own(this);
  return *this;
}

AnimationState::~AnimationState() { Own(nullptr); }

void AnimationState::Own(const AnimationState* owner) {
  for (size_t i = 0; i < trackCount_; ++i) {
    Track& t = TrackAt(i);
    if (!t.entry) continue;
    if (!owner) t.entry->trackTime_ = t.trackTime;
    t.entry->owner_ = owner;
  }
}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  Own(nullptr);
  data_ = data ? std::move(data) : EmptyData();
  first_ = Track{};
  rest_.clear();
  trackCount_ = 0;
  warned_.clear();
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
  if (animationName.empty()) {
    ClearTrack(trackIndex);
    return nullptr;
  }
  if (trackIndex >= 0 && static_cast<size_t>(trackIndex) < trackCount_) {
    const Track& t = TrackAt(static_cast<size_t>(trackIndex));
    if (t.playing && t.loop == loop &&
        (t.nameSize == kLongName ? SameName(t.playing->name, animationName)
                                 : SameName({t.name.data(), t.nameSize}, animationName)))
      return t.entry.get();
  }
  const Animation* animation = Lookup(animationName);
  if (!animation) return GetCurrent(trackIndex);
  return Start(trackIndex, *animation, loop);
}

TrackEntry* AnimationState::RestartAnimation(int trackIndex, std::string_view animationName, bool loop) {
  if (animationName.empty()) {
    ClearTrack(trackIndex);
    return nullptr;
  }
  const Animation* animation = Lookup(animationName);
  if (!animation) return GetCurrent(trackIndex);
  return Start(trackIndex, *animation, loop);
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= trackCount_) return nullptr;
  return TrackAt(static_cast<size_t>(trackIndex)).entry.get();
}

const TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= trackCount_) return nullptr;
  return TrackAt(static_cast<size_t>(trackIndex)).entry.get();
}

bool AnimationState::IsComplete(int trackIndex) const {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= trackCount_) return false;
  const Track& t = TrackAt(static_cast<size_t>(trackIndex));
  return t.playing && t.trackTime >= t.playing->duration;
}

void AnimationState::ClearTrack(int trackIndex) {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= trackCount_) return;
  SetEntry(TrackAt(static_cast<size_t>(trackIndex)), nullptr);
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < trackCount_; ++i) SetEntry(TrackAt(i), nullptr);
}

void AnimationState::SetEntry(Track& t, std::shared_ptr<TrackEntry> entry) {
  t.playing = entry ? entry->animation_ : nullptr;
  t.loop = entry && entry->loop_;
  t.serial = entry ? entry->serial_ : 0;
  t.started = entry && entry->started_;
  if (t.entry) {  // it stops playing: it keeps the time it reached
    t.entry->trackTime_ = t.trackTime;
    t.entry->owner_ = nullptr;
  }
  t.trackTime = entry ? entry->Time() : 0;
  t.nextEvent = 0;
  if (entry) entry->owner_ = this;
  t.nameSize = kLongName;
  if (t.playing && t.playing->name.size() <= kShortName) {
    t.nameSize = static_cast<uint8_t>(t.playing->name.size());
    std::copy(t.playing->name.begin(), t.playing->name.end(), t.name.begin());
  }
  t.entry = std::move(entry);
}

TrackEntry* AnimationState::Start(int trackIndex, const Animation& animation, bool loop) {
  if (trackIndex < 0 || trackIndex >= kMaxTracks) {
    Log::Warning("Animation track " + std::to_string(trackIndex) + " is out of range (0.." +
                 std::to_string(kMaxTracks - 1) + "); '" + animation.name + "' not played");
    return nullptr;
  }
  const size_t index = static_cast<size_t>(trackIndex);
  if (trackCount_ <= index) {
    trackCount_ = index + 1;
    if (index > 0) rest_.resize(index);
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->animation_ = &animation;
  entry->trackIndex_ = trackIndex;
  entry->loop_ = loop;
  entry->serial_ = nextSerial_++;
  TrackEntry* started = entry.get();
  SetEntry(TrackAt(index), std::move(entry));
  return started;
}

const Animation* AnimationState::Lookup(std::string_view animationName) const {
  if (const Animation* a = data_->FindAnimation(animationName)) return a;
  // Game code asks every frame; one line per missing name is enough to find the fault.
  if (warned_.insert(std::string(animationName)).second)
    Log::Warning("Skeleton '" + data_->name + "' has no animation named '" + std::string(animationName) +
                 "'; the request is ignored");
  return nullptr;
}

void AnimationState::Update(float delta) {
  double step = delta > 0 ? delta : 0;  // also turns NaN into 0
  step *= timeScale > 0 ? timeScale : 0;
  // Entries started by a listener during this update begin at 0 and wait for the next one:
  // each track goes on only with the entry it had when the update began, known by its serial
  // (an address could be reused by a new entry). No more than kMaxTracks: no allocation.
  // Only the first `count` are used: not cleared as a whole, since this runs every frame.
  std::array<uint64_t, kMaxTracks> playing;
  const size_t count = trackCount_;
  for (size_t i = 0; i < count; ++i) playing[i] = TrackAt(i).serial;
  for (size_t i = 0; i < count; ++i) {
    if (!playing[i] || i >= trackCount_) continue;
    Track& t = TrackAt(i);
    if (t.serial != playing[i]) continue;
    const bool first = !t.started;
    const double from = t.trackTime;
    t.started = true;
    t.trackTime += step;
    if (first) t.entry->started_ = true;
    if (!first && t.trackTime < t.nextEvent) continue;
    if (t.playing->events.empty()) {
      t.nextEvent = kNoEvent;
      continue;
    }
    // Held while its listeners run: one of them may replace it.
    std::shared_ptr<TrackEntry> held = t.entry;
    DeliverEvents(*held, first, from, t.trackTime);
    // Looked up again: a listener may have started another track (and moved this one).
    if (i < trackCount_)
      if (Track& now = TrackAt(i); now.serial == playing[i])
        now.nextEvent = NextEvent(*now.playing, now.loop, now.trackTime);
  }
}

void AnimationState::DeliverEvents(const TrackEntry& entry, bool first, double from, double to) {
  const Animation& animation = *entry.animation_;
  if (animation.events.empty()) return;
  // An event at absolute time t is due when the step's window (from, to] contains it; the
  // very first step also takes t = 0 so that an event placed at the start is not lost.
  auto due = [&](double t) { return (first ? t >= from : t > from) && t <= to; };
  auto stillPlaying = [&] { return GetCurrent(entry.trackIndex_) == &entry; };
  double d = animation.duration;
  if (entry.loop_ && d > 0) {
    long long firstCycle = first ? 0 : static_cast<long long>(std::floor(from / d));
    long long lastCycle = static_cast<long long>(std::floor(to / d));
    if (lastCycle - firstCycle >= kMaxCyclesPerUpdate) firstCycle = lastCycle - kMaxCyclesPerUpdate + 1;
    for (long long k = firstCycle; k <= lastCycle; ++k) {
      for (const Event& e : animation.events) {
        double at = static_cast<double>(k) * d + e.time;
        if (!due(at)) continue;
        Dispatch(entry, e);
        if (!stillPlaying()) return;
      }
    }
  } else {
    for (const Event& e : animation.events) {
      if (!due(e.time)) continue;
      Dispatch(entry, e);
      if (!stillPlaying()) return;
    }
  }
}

void AnimationState::Dispatch(const TrackEntry& entry, const Event& event) {
  // A copy: listeners may subscribe or unsubscribe while they are being told.
  auto listeners = listeners_;
  for (const auto& l : listeners) {
    if (l->removed) continue;
    try {
      l->callback(entry, event);
    } catch (const std::exception& ex) {
      // One faulty listener must not keep the event from the others.
      Log::Exception("Animation event listener failed on '" + event.name + "': " + ex.what(), "");
    } catch (...) {
      Log::Exception("Animation event listener failed on '" + event.name + "'", "");
    }
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  skeleton.SetBonesToSetupPose();
  for (size_t i = 0; i < trackCount_; ++i) {
    Track& t = TrackAt(i);
    const Animation* now = ChangeTrack(t, skeleton);
    if (now) now->Apply(skeleton, t.entry->AnimationTime());
  }
}

void AnimationState::ApplySlots(Skeleton& skeleton, TrackPoses& poses) {
  poses.clear();
  for (size_t i = 0; i < trackCount_; ++i) {
    Track& t = TrackAt(i);
    const Animation* now = ChangeTrack(t, skeleton);
    if (!now) continue;
    const TrackPose pose{now, t.trackTime, t.loop};
    now->ApplySlots(skeleton, pose.Time());
    poses.push_back(pose);
  }
}

void AnimationState::ApplyBones(Skeleton& skeleton, const TrackPoses& poses) {
  skeleton.SetBonesToSetupPose();
  for (size_t i = 0; i < poses.size(); ++i) poses[i].animation->ApplyBones(skeleton, poses[i].Time());
}

void AnimationState::ApplySlotPoses(Skeleton& skeleton, const TrackPoses& poses) {
  for (size_t i = 0; i < poses.size(); ++i) poses[i].animation->ApplySlots(skeleton, poses[i].Time());
}

bool AnimationState::SlotsCanWait(const Skeleton& skeleton, TrackPoses& poses) {
  const size_t count = trackCount_;
  for (size_t i = 0; i < count; ++i) {
    Track& t = TrackAt(i);
    if (t.playing != t.applied) return false;
    if (!t.playing) continue;
    if (t.checked != t.playing || t.checkedSkin != skeleton.CurrentSkin()) {
      t.checked = t.playing;
      t.checkedSkin = skeleton.CurrentSkin();
      t.showsOnlyFound = ShowsOnlyFound(*t.playing, skeleton);
    }
    if (!t.showsOnlyFound) return false;
  }
  poses.clear();
  for (size_t i = 0; i < count; ++i) {
    const Track& t = TrackAt(i);
    if (t.playing) poses.push_back({t.playing, t.trackTime, t.loop});
  }
  return true;
}

const Animation* AnimationState::ChangeTrack(Track& t, Skeleton& skeleton) {
  const Animation* now = t.playing;
  if (t.applied && t.applied != now) {
    // What the old animation showed or tinted must not outlive it.
    for (Slot& s : skeleton.Slots())
      if (t.applied->KeysSlot(s.data->index)) skeleton.SetSlotToSetupPose(s);
  }
  t.applied = now;
  return now;
}

int AnimationState::AddEventListener(EventListener listener) {
  auto l = std::make_shared<Listener>();
  l->id = nextListenerId_++;
  l->callback = std::move(listener);
  // Replaced as a whole, so a delivery in progress keeps the list it started with.
  auto next = listeners_;
  next.push_back(l);
  listeners_ = std::move(next);
  return l->id;
}

void AnimationState::RemoveEventListener(int id) {
  std::vector<std::shared_ptr<Listener>> next;
  for (const auto& l : listeners_) {
    if (l->id == id)
      l->removed = true;
    else
      next.push_back(l);
  }
  listeners_ = std::move(next);
}

}  // namespace eng
