#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace game {

// Bridge between a hero (or the champion) and its skeleton on the child
// "New SkeletonAnimation": plays animations on track 0 and turns the skeleton's named
// events into three argument-less notifications.
class HeroSpineAnimation : public eng::Component {
 public:
  using Handler = std::function<void()>;

  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
  float animationSpeed_Spine = 1;
  std::string event_Attack = "Event_Attack";
  std::string event_Skill = "Event_Skill";
  std::string event_PlaySFX = "Event_PlaySFX";
  float fadeDuration = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Handlers are told in the order they subscribed; the id unsubscribes.
  int AddAttackEventTriggered(Handler handler);
  int AddSkillEventTriggered(Handler handler);
  int AddPlaySFXTriggered(Handler handler);
  void RemoveAttackEventTriggered(int id);
  void RemoveSkillEventTriggered(int id);
  void RemovePlaySFXTriggered(int id);
  size_t AttackHandlerCount() const { return CountLive(AttackEventTriggered); }
  size_t SkillHandlerCount() const { return CountLive(SkillEventTriggered); }

  // Makes the named animation current on track 0 with the loop flag.
  void PlayAnimaton(std::string_view animationName);
  void SetAnimationLoop(bool isLoop);
  // True when track 0 has an animation and it has played through at least once.
  bool SpineAnimationIsComplete() const;
  void SetSpineAimationSpeed(float animationSpeed);
  // Switches the skin and puts every slot back to its setup pose.
  void SetSkin(const std::string& skinName);
  void SetSpineSortingLayer(const std::string& sortingLayer, int sortingOrder);
  // Starts the death fade-out.
  void TMD();
  eng::Routine FadeOutRoutine();

  // The event handler subscribed to the skeleton (public for tools that raise events by hand).
  void HandleSpineEvent(const std::string& eventName);

 private:
  struct Entry {
    int id = 0;
    Handler handler;
  };
  static size_t CountLive(const std::vector<Entry>& list) { return list.size(); }
  int Add(std::vector<Entry>& list, Handler handler);
  static void Remove(std::vector<Entry>& list, int id);
  static void Notify(const std::vector<Entry>& list);

  std::vector<Entry> AttackEventTriggered;
  std::vector<Entry> SkillEventTriggered;
  std::vector<Entry> PlaySFXTriggered;
  int nextId = 1;
  int listenerId = 0;
};

}  // namespace game
