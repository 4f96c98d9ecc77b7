#include "content/menu/HowToPlay.h"

#include "content/Registry.h"
#include "engine/app/Application.h"

namespace content {

std::string HowToPlayFolder() {
  std::string base = eng::Application::ExecutableFolder();
  return base.empty() ? std::string() : base + "how-to-play";
}

std::string HowToPlayURL() {
  std::string folder = HowToPlayFolder();
  return folder.empty() ? std::string() : eng::Application::FileURL(folder + "/index.html");
}

namespace {
// The game's own pages are the only local files the browser may be asked to open.
Registrar localPages("how-to-play", [] { eng::Application::AllowLocalPages(HowToPlayFolder()); });
}  // namespace

}  // namespace content
