#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

// The battle's running numbers on screen: the wave under way, how long the defence has held
// and the score. The labels are rewritten only when a number changes.
class UI_BattleHud : public eng::Component {
 public:
  eng::Ref<eng::Text> text_Wave;
  eng::Ref<eng::Text> text_Time;
  eng::Ref<eng::Text> text_Score;

  void Update() override;

  // "第{level}波".
  static std::string WaveLabel(int32_t level);

 private:
  int32_t shownLevel = -1;
  int32_t shownScore = -1;
  // The clock's label changes once a second: it is made again only then.
  long long labelSeconds_ = -1;
  std::string timeLabel_;
};

}  // namespace game
