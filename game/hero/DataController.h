#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/data/CardData.h"

namespace game {

class Controller_Hero;
class SOData_CardData;

// Live numbers of a placed hero or of the champion. Damage to heroes enters only through
// BeHit, so the wall's armour rule and the champion's immunity to dying live here.
class DataController : public eng::Component {
 public:
  std::string HeroName;                               // the champion's phase key (InitializeCardData)
  const SOData_CardData* cardData = nullptr;          // set on the template
  CardData OriginalCardData;                          // the table's record, never changed
  CardData CurrentCardData;                           // private copy; its Hp is the live health
  eng::Ref<eng::Transform> NearestEnemy;              // champion only
  bool IsFristState = false;                          // champion phase one
  bool IsSecondState = false;                         // champion phase two
  std::vector<eng::Ref<eng::GameObject>> targetList;  // homing targets, nearest first, at most two
  // The champion's effects: scene objects shown by its attacks, and the third hit's templates.
  eng::Ref<eng::GameObject> HalvraVFXF_1, HalvraVFXF_2;
  const eng::Prefab* HalvraVFXF_3 = nullptr;
  eng::Ref<eng::GameObject> HalvraVFXS_1, HalvraVFXS_2;
  const eng::Prefab* HalvraVFXS_3 = nullptr;

  void Awake() override;

  // Keeps the record and takes a private clone of it as the live stats.
  void SetData(const CardData& originalCardData);
  // Champion: picks the phase key, then the last record of cardData with that name.
  void InitializeCardData();
  // One hit on this hero: lowers Hp and asks for Die once it reaches 0.
  void BeHit(float damage);

 private:
  eng::Ref<Controller_Hero> myController;
};

}  // namespace game
