#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

// Shows the last error, assertion failure or exception of the engine's log, with its stack
// trace, on a label, so that testers see it on the device's screen. A label created later in
// the run starts with the latest failure since the program started, so nothing logged while
// a scene was being built (before its label existed) is lost.
class Exception_handle : public eng::Component {
 public:
  bool IsHandler = false;  // listen to the log; read once, at creation
  bool IsQuitWhenException = true;
  eng::Ref<eng::Text> exepat_txt;

  // The log listener: errors, assertions and exceptions replace the label's text.
  void handler_2(const std::string& logString, const std::string& stackTrace, eng::LogType type);

  // The label text for one failure.
  static std::string Format(const std::string& logString, const std::string& stackTrace, eng::LogType type);

  void Awake() override;
  void OnDestroy() override;

 private:
  int callback_ = 0;
};

}  // namespace game
