// The driver's `hash` command: the state hash of the battle as it stands.
#include "content/Registry.h"
#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "game/replay/StateHash.h"

namespace {
content::Registrar stateHash("state-hash", [] {
  eng::Driver::RegisterCommand("hash", "hash", [](const std::vector<std::string>& a) {
    if (!a.empty()) return std::string("expected: hash");
    std::ostream& out = eng::Driver::Output();
    out << "hash " << game::StateHash::Current() << " frame " << eng::Time::frameCount << "\n";
    out.flush();
    return std::string();
  });
});
}  // namespace
