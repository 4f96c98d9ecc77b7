/*
 * Stands between a hero and its skeleton: it passes on playback settings and turns named animation
 * events into attack, skill and sound notifications. Awake finds the skeleton in a child object.
 * OnEnable puts one listener on it, which hands each event name to HandleSpineEvent, and that
 * calls the handlers subscribed to the matching notification. OnDisable removes the listener but
 * keeps the subscriptions, so they work again after the next enable.
 */
#include "game/hero/HeroSpineAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void HeroSpineAnimation::Awake() {
  if (eng::Transform* child = transform().Find("New SkeletonAnimation"))
    skeletonAnimation = child->gameObject().GetComponent<eng::SkeletonAnimation>();
  // Without it the hero never animates, so it never attacks or uses its skill.
  if (!skeletonAnimation)
    eng::Log::Warning("HeroSpineAnimation: '" + gameObject().name +
                      "' has no child \"New SkeletonAnimation\" with a skeleton");
}

void HeroSpineAnimation::OnEnable() {
  eng::SkeletonAnimation* sk = skeletonAnimation.Get();
  if (!sk) return;
  // An id of 0 means no listener is registered. Without this test a second enable could add
  // another, and each attack event would then be reported twice.
  if (listenerId == 0) {
    eng::Ref<HeroSpineAnimation> self(this);
    listenerId = sk->AnimationState().AddEventListener([self](const eng::TrackEntry&, const eng::Event& e) {
      if (HeroSpineAnimation* me = self.Get()) me->HandleSpineEvent(e.name);
    });
  }
  sk->timeScale = animationSpeed_Spine;
}

void HeroSpineAnimation::OnDisable() {
  if (eng::SkeletonAnimation* sk = skeletonAnimation.Get(); sk && listenerId != 0)
    sk->AnimationState().RemoveEventListener(listenerId);
  // Cleared even when the skeleton is gone, so the next OnEnable registers afresh.
  listenerId = 0;
}

int HeroSpineAnimation::Add(std::vector<Entry>& list, Handler handler) {
  // One counter serves all three lists, so an id has to go back to the Remove method that matches
  // its Add; the others find nothing to erase.
  int id = nextId++;
  list.push_back({id, std::move(handler)});
  return id;
}

void HeroSpineAnimation::Remove(std::vector<Entry>& list, int id) {
  std::erase_if(list, [id](const Entry& e) { return e.id == id; });
}

void HeroSpineAnimation::Notify(const std::vector<Entry>& list) {
  // A copy: a handler may subscribe or unsubscribe while being told.
  std::vector<Entry> copy = list;
  // Because of the copy, a handler removed during this round is still called in it, and one added
  // now waits for the next event.
  for (const Entry& e : copy)
    if (e.handler) e.handler();
}

int HeroSpineAnimation::AddAttackEventTriggered(Handler h) { return Add(AttackEventTriggered, std::move(h)); }
int HeroSpineAnimation::AddSkillEventTriggered(Handler h) { return Add(SkillEventTriggered, std::move(h)); }
int HeroSpineAnimation::AddPlaySFXTriggered(Handler h) { return Add(PlaySFXTriggered, std::move(h)); }
void HeroSpineAnimation::RemoveAttackEventTriggered(int id) { Remove(AttackEventTriggered, id); }
void HeroSpineAnimation::RemoveSkillEventTriggered(int id) { Remove(SkillEventTriggered, id); }
void HeroSpineAnimation::RemovePlaySFXTriggered(int id) { Remove(PlaySFXTriggered, id); }

void HeroSpineAnimation::HandleSpineEvent(const std::string& eventName) {
  // Each name is tested on its own, so one event may serve two notifications.
  if (eventName == event_Attack) Notify(AttackEventTriggered);
  if (eventName == event_Skill) Notify(SkillEventTriggered);
  if (eventName == event_PlaySFX) Notify(PlaySFXTriggered);
}

void HeroSpineAnimation::PlayAnimaton(std::string_view animationName) {
  if (eng::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->SetAnimationName(animationName);
}

void HeroSpineAnimation::SetAnimationLoop(bool isLoop) {
  if (eng::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->loop = isLoop;
}

bool HeroSpineAnimation::SpineAnimationIsComplete() const {
  eng::SkeletonAnimation* sk = skeletonAnimation.Get();
  // Without a skeleton the answer stays false, so code waiting for the end of an animation would
  // keep waiting.
  if (!sk) return false;
  return std::as_const(*sk).AnimationState().IsComplete(0);
}

void HeroSpineAnimation::SetSpineAimationSpeed(float animationSpeed) {
  // Kept even when there is no skeleton to apply it to; OnEnable applies the stored value again.
  animationSpeed_Spine = animationSpeed;
  if (eng::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->timeScale = animationSpeed;
}

void HeroSpineAnimation::SetSkin(const std::string& skinName) {
  eng::SkeletonAnimation* sk = skeletonAnimation.Get();
  if (!sk) return;
  sk->Skeleton().SetSkin(skinName);
  // Slots keep their old attachments after a skin change; going back to the setup pose makes them
  // take those of the new skin.
  sk->Skeleton().SetSlotsToSetupPose();
}

void HeroSpineAnimation::SetSpineSortingLayer(const std::string& sortingLayer, int sortingOrder) {
  eng::SkeletonAnimation* sk = skeletonAnimation.Get();
  if (!sk) return;
  sk->sortingLayerName = sortingLayer;
  sk->sortingOrder = sortingOrder;
}

// Only starts the fade and returns; the object stays active afterwards.
void HeroSpineAnimation::TMD() { StartRoutine(FadeOutRoutine()); }

eng::Routine HeroSpineAnimation::FadeOutRoutine() {
  float time = 0;
  // Read once, so the tint stays the same through the fade and only alpha changes.
  eng::Color start = skeletonAnimation ? skeletonAnimation->SkeletonColor() : eng::Color::White();
  // Always from opaque to clear, whatever alpha the skeleton had.
  while (time < fadeDuration) {
    time += eng::Time::deltaTime;
    // With a duration of 2, alpha is 0.75 after 0.5 s. The clamp keeps it at 0 when the last frame
    // overshoots.
    float alpha = 1 - eng::Mathf::Clamp01(fadeDuration > 0 ? time / fadeDuration : 1);
    // Looked up again each frame, as the skeleton may go away between waits.
    if (eng::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->SetSkeletonColor({start.r, start.g, start.b, alpha});
    co_await eng::WaitForNextFrame{};
  }
  // With a duration of 0 the loop never runs, and this line alone makes the skeleton clear.
  if (eng::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->SetSkeletonColor({start.r, start.g, start.b, 0});
}

}  // namespace game
