/*
 * Keeps one shared list of open pop-ups, newest last. Entries whose owner is gone are dropped
 * before the list is read.
 */
#include "game/ui/TransientUI.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace game {
namespace {
struct Open {
  eng::Ref<eng::Component> owner;
  std::function<void()> close;
};
std::vector<Open>& Stack() {
  static std::vector<Open> stack;
  return stack;
}
void DropGone() {
  std::erase_if(Stack(), [](const Open& o) { return !o.owner; });
}
}  // namespace

void TransientUI::Opened(eng::Component* owner, std::function<void()> close) {
  if (!owner) return;
  // Removing the old entry first keeps one entry per owner and moves a reopened one to the end.
  Closed(owner);
  Stack().push_back({owner, std::move(close)});
}

void TransientUI::Closed(const eng::Component* owner) {
  std::erase_if(Stack(), [owner](const Open& o) { return !o.owner || o.owner.Get() == owner; });
}

bool TransientUI::CloseNewest() {
  DropGone();
  if (Stack().empty()) return false;
  // Taken off the list before close runs, so a close that itself calls Closed or Opened does not
  // disturb this entry.
  Open top = std::move(Stack().back());
  Stack().pop_back();
  if (top.close) top.close();
  return true;
}

bool TransientUI::AnyOpen() {
  DropGone();
  return !Stack().empty();
}

void TransientUI::Reset() { Stack().clear(); }

}  // namespace game
