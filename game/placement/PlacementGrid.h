#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// One cell of the battlefield: shows a ghost of the dragged hero while hovered, creates the
// hero when a card is dropped on it, remembers who stands on it, and can be destroyed for
// the rest of the battle. Heroes free the cell themselves (CurrentHero, IsPlacement).
class PlacementGrid : public eng::Component {
 public:
  int row = 0;                                   // grid row 0..5; set in the scene
  int col = 0;                                   // grid column; also the sorting order
  eng::Ref<eng::SpriteRenderer> spriteRenderer;  // the hover ghost; set in the scene
  bool IsPlacement = false;                      // a hero stands here or is being created
  eng::Ref<eng::GameObject> CurrentHero;         // the hero standing here, or none
  bool isMouseIn = false;                        // the pointer is over the cell's collider
  bool IsDestroyed = false;                      // never cleared once set
  eng::Ref<eng::GameObject> _destroyedImage;     // child "DestroyedImage", hidden until destroyed
  bool _isS = false;                             // destroyed look: "S" when set, else "Q"
  eng::Ref<eng::GameObject> _crumbleImage;       // child "CrumbleImage": the warning look, hidden

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;

  // Places the selected hero here when the cell is free and a card is being dragged.
  void SeceltCard();
  // Destroys the cell: shows the ruin, and a hero standing here takes a deadly hit.
  void DestroyedCell();
  // The cell will be destroyed in `seconds`: it shows its crumbling look (it shakes, rubble
  // falls) and plays the crumbling sound until then. Destroying it ends the look.
  void WarnDestruction(float seconds);
  bool IsCrumbling() const;

  // The sorting layer of this cell's row ("Plant_" + row); heroes placed here draw on it.
  std::string SortingLayerName() const;

 private:
  void PlacementHero(const std::string& heroName);
  bool IsDragging() const;
  // A card is dragged whose key has a hero template (it could stand on a cell).
  bool DraggingAHero() const;
};

}  // namespace game
