#pragma once
#include <string>
#include <string_view>

namespace eng {

/// Writes bytes to path so that the target is either the whole new file or left as it was:
/// they go to a temporary file beside the target, every write, the flush to disk and the
/// close are checked, and only then is it renamed over the target. A device or pipe that
/// already exists (/dev/stdout, /dev/full) is written in place, with the same checks.
/// On failure returns false with error saying why: "cannot write PATH: the disk is full",
/// "... is a directory", "... no such folder DIR", ...
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace eng
