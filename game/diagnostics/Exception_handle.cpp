#include "game/diagnostics/Exception_handle.h"

#include "engine/ui/Text.h"

namespace game {

void Exception_handle::Awake() {
  if (!IsHandler) return;
  // Failures logged before this label existed (while this scene or an earlier one was being
  // built, say) would otherwise never reach a tester: show the latest of the run at once.
  if (auto last = eng::Log::Latest({eng::LogType::Error, eng::LogType::Assert, eng::LogType::Exception}))
    handler_2(last->message, last->stackTrace, last->type);
  callback_ = eng::Log::AddCallback(
      [h = eng::Ref<Exception_handle>(this)](const std::string& message, const std::string& stack, eng::LogType type) {
        if (Exception_handle* self = h.Get()) self->handler_2(message, stack, type);
      });
}

void Exception_handle::OnDestroy() {
  if (callback_) eng::Log::RemoveCallback(callback_);
  callback_ = 0;
}

std::string Exception_handle::Format(const std::string& logString, const std::string& stackTrace, eng::LogType type) {
  return std::string("LogType:") + eng::LogTypeName(type) + "\n[exception message]:" + logString +
         "\n[stack trace]\uFFFD\uFFFD" + stackTrace;
}

void Exception_handle::handler_2(const std::string& logString, const std::string& stackTrace, eng::LogType type) {
  if (type != eng::LogType::Error && type != eng::LogType::Assert && type != eng::LogType::Exception) return;
  if (eng::Text* label = exepat_txt.Get()) label->text = Format(logString, stackTrace, type);
}

}  // namespace game
