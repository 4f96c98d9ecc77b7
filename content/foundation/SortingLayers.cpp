// The sorting layers of the whole game, back to front: the battlefield, then each row from the
// back (row 5, top of the screen) to the front (row 0), heroes under the enemies of their row,
// then effects and the interface.
#include "content/Registry.h"
#include "content/foundation/Foundation.h"
#include "engine/render/SortingLayer.h"

namespace content {

void RegisterSortingLayers() {
  std::vector<std::string> names = {"Background"};
  for (int row = 5; row >= 0; --row) {
    names.push_back("Plant_" + std::to_string(row));
    names.push_back("Zombie_" + std::to_string(row));
  }
  names.push_back("Effect");
  names.push_back("UI");
  eng::SortingLayer::Merge(names);
}

namespace {
Registrar sortingLayers("sortinglayers", [] { RegisterSortingLayers(); });
}  // namespace

}  // namespace content
