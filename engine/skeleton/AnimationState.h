#pragma once
// Design note. A track holds one entry: an animation, a loop flag and the time it has played.
// Update only advances time and delivers events; Apply poses a skeleton from the entries.
// Events are delivered synchronously, in time order, as the track time passes them: on a
// looping entry once per cycle, also when one large step crosses several events or several
// cycles. A listener may replace or clear the track while it is told of an event; the rest
// of the old entry's events in that step are then dropped, since that animation no longer
// plays.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Skeleton;
class AnimationState;

/// One animation playing on a track.
class TrackEntry {
 public:
  const std::string& AnimationName() const { return animation_->name; }
  const Animation& GetAnimation() const { return *animation_; }
  int TrackIndex() const { return trackIndex_; }
  bool Loop() const { return loop_; }
  /// Seconds played since the entry started, growing past the end (and across loops).
  float TrackTime() const { return static_cast<float>(Time()); }
  /// Seconds into the current cycle: wraps when looping, stops at the end otherwise.
  float AnimationTime() const;
  float Duration() const { return animation_->duration; }
  /// True once the animation has played its full length; a looping entry stays complete
  /// from the end of its first cycle on.
  bool IsComplete() const { return Time() >= animation_->duration; }

 private:
  friend class AnimationState;
  // While the entry plays, its time is the one its track keeps in the state (the state's
  // every-frame update then writes no entry); an entry that stopped keeps its last time.
  double Time() const;
  const Animation* animation_ = nullptr;
  int trackIndex_ = 0;
  bool loop_ = false;
  bool started_ = false;  // false until the first Update, whose window includes time 0
  uint64_t serial_ = 0;   // unique within its animation state
  double trackTime_ = 0;  // read while owner_ is none
  const AnimationState* owner_ = nullptr;
};

/// Plays animations of one SkeletonData on numbered tracks (the game uses track 0) and
/// tells listeners of their events.
class AnimationState {
 public:
  using EventListener = std::function<void(const TrackEntry& entry, const Event& event)>;

  /// Multiplies every Update's delta; negative values count as 0.
  float timeScale = 1;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
  // Playing entries read their time from the state that plays them: a moved state takes
  // them along; a state is not copied (two states cannot play one entry).
  AnimationState(AnimationState&& other) noexcept;
  AnimationState& operator=(AnimationState&& other) noexcept;
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;
  ~AnimationState();

  /// Switches to other data; every track is cleared, listeners stay.
  void SetData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData& Data() const { return *data_; }

  /// Plays the named animation on the track. The animation already playing there with the
  /// same loop flag goes on undisturbed (it does not restart); with the other flag it starts
  /// again. An empty name clears the track. An unknown name is logged and ignored.
  /// Returns the track's entry afterwards (nullptr when the track is empty).
  TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
  /// True when track 0 plays the named animation with that loop flag, so that SetAnimation
  /// would leave it undisturbed. Inline: game code asks it every frame.
  bool PlaysOnFirstTrack(std::string_view animationName, bool loop) const {
    if (trackCount_ == 0 || !first_.playing || first_.loop != loop || animationName.empty()) return false;
    return first_.nameSize == kLongName ? SameName(first_.playing->name, animationName)
                                        : SameName({first_.name.data(), first_.nameSize}, animationName);
  }
  /// Like SetAnimation, but always starts from the beginning.
  TrackEntry* RestartAnimation(int trackIndex, std::string_view animationName, bool loop);
  /// The entry playing on the track, or nullptr. It stays valid until the track changes.
  TrackEntry* GetCurrent(int trackIndex);
  const TrackEntry* GetCurrent(int trackIndex) const;
  /// Whether the track has an entry and it IsComplete, read from the state alone (no entry).
  bool IsComplete(int trackIndex) const;
  void ClearTrack(int trackIndex);
  void ClearTracks();

  /// Advances every track by delta × timeScale seconds and delivers the events passed.
  void Update(float delta);
  /// Poses the skeleton: setup pose, then each track's animation at its time, in track
  /// order. Slots keyed by an animation that has stopped playing go back to their setup.
  void Apply(Skeleton& skeleton);

  /// What one track plays and where it stands, kept for posing later.
  struct TrackPose {
    const Animation* animation = nullptr;
    double trackTime = 0;
    bool loop = false;
    /// Seconds into the cycle, as TrackEntry::AnimationTime gives them.
    float Time() const;
  };
  /// The poses of the tracks, in track order. The first lives in the list itself (the game
  /// plays one track), so keeping a pose writes no memory of its own.
  class TrackPoses {
   public:
    void clear() {
      count_ = 0;
      rest_.clear();
    }
    void push_back(const TrackPose& pose) {
      if (count_++ == 0)
        first_ = pose;
      else
        rest_.push_back(pose);
    }
    size_t size() const { return count_; }
    const TrackPose& operator[](size_t i) const { return i == 0 ? first_ : rest_[i - 1]; }

   private:
    TrackPose first_;
    size_t count_ = 0;
    std::vector<TrackPose> rest_;
  };
  /// Apply in parts, for callers that need the pose later or not at all: ApplySlots poses the
  /// slots now and fills poses with what ApplyBones needs to pose the bones as Apply would
  /// have. Bones and slots do not depend on each other.
  void ApplySlots(Skeleton& skeleton, TrackPoses& poses);
  static void ApplyBones(Skeleton& skeleton, const TrackPoses& poses);
  /// The slots' part of a pose put off: when no track changed its animation since the slots
  /// were last posed (so nothing has to be undone first) and every attachment those
  /// animations show is found under the skeleton's skin (so each posing overwrites all that
  /// the one before it wrote), fills poses with what each track plays now and returns true;
  /// ApplySlotPoses then poses the slots from them, and posing only the last of several such
  /// poses leaves the slots as posing each in turn would have. Otherwise returns false and
  /// leaves poses alone: the slots are to be posed now, with ApplySlots.
  bool SlotsCanWait(const Skeleton& skeleton, TrackPoses& poses);
  static void ApplySlotPoses(Skeleton& skeleton, const TrackPoses& poses);

  /// Adds a listener told of every event; returns an id for RemoveEventListener. Listeners
  /// are called in the order they were added.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

 private:
  struct Listener {
    int id = 0;
    EventListener callback;
    bool removed = false;
  };
  static constexpr size_t kShortName = 21;
  // Names are short: compared in place rather than through a library call.
  static bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  static constexpr uint8_t kLongName = 0xFF;
  // What every frame reads comes first, on as few cache lines as can be.
  struct Track {
    // The entry's animation, loop flag, serial and time, kept here too (only this class
    // changes them): SetAnimation, asked every frame, Update and SlotsCanWait then only
    // write to the entry. So is the name, when it is short (kShortName bytes or fewer).
    const Animation* playing = nullptr;
    bool loop = false;
    bool started = false;
    uint8_t nameSize = kLongName;
    std::array<char, kShortName> name{};
    uint64_t serial = 0;
    double trackTime = 0;
    // No event of the entry can be due while the track time stays below this (0: unknown,
    // so the next update looks): most updates then read neither the animation nor its events.
    double nextEvent = 0;
    const Animation* applied = nullptr;  // what slot posing last wrote, to undo its slot keys
    // Whether every attachment `checked` shows is found under `checkedSkin`.
    const Animation* checked = nullptr;
    const Skin* checkedSkin = nullptr;
    bool showsOnlyFound = false;
    std::shared_ptr<TrackEntry> entry;
  };

  // Track 0, the only one the game uses, lives in the state itself: one memory access fewer
  // for every question asked of it.
  size_t TrackCount() const { return trackCount_; }
  Track& TrackAt(size_t i) { return i == 0 ? first_ : rest_[i - 1]; }
  const Track& TrackAt(size_t i) const { return i == 0 ? first_ : rest_[i - 1]; }
  friend class TrackEntry;
  void SetEntry(Track& t, std::shared_ptr<TrackEntry> entry);
  // Every playing entry told who plays it now (this state, or none).
  void Own(const AnimationState* owner);
  TrackEntry* Start(int trackIndex, const Animation& animation, bool loop);
  // Puts back the slots a track's previous animation keyed; returns what the track plays.
  static const Animation* ChangeTrack(Track& t, Skeleton& skeleton);
  const Animation* Lookup(std::string_view animationName) const;
  void DeliverEvents(const TrackEntry& entry, bool first, double from, double to);
  void Dispatch(const TrackEntry& entry, const Event& event);

  size_t trackCount_ = 0;
  Track first_;
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> rest_;
  std::vector<std::shared_ptr<Listener>> listeners_;
  int nextListenerId_ = 1;
  uint64_t nextSerial_ = 1;
  mutable std::set<std::string, std::less<>> warned_;  // missing names already reported
};

}  // namespace eng
