#pragma once
// The how-to-play page that ships beside the executable (folder "how-to-play/"), which the
// main menu's link button opens by default.
#include <string>

namespace content {

// The folder of the shipped page, beside the executable ("" when the system cannot say).
std::string HowToPlayFolder();
// The file:// address of the page's index.html.
std::string HowToPlayURL();

}  // namespace content
