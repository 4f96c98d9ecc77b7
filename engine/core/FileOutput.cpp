/*
 * Writes a whole buffer to a path, reporting failure as a readable message. A regular or new
 * target goes through a hidden temporary file in the same folder, which is renamed over the target
 * once its data is flushed. An existing target of another kind, such as a device, is opened and
 * written directly. Failing steps leave their cause in errno, which Reason turns into text.
 */
#include "engine/core/FileOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// A failure's reason as a person reads it, with the system's own words where they help.
std::string Reason(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EFBIG:
      return "the file would be larger than this system allows";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "the file system is read-only";
    case EISDIR:
      return "it is a directory";
    default:
      return std::strerror(code);
  }
}

// On false, errno holds the cause, so callers must read it before another system call.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A signal interrupted the call before any byte was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // not an error the system names; a full device behaves so
      errno = ENOSPC;
      return false;
    }
    // write may take fewer bytes than asked; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// "a.txt" gives ".", "/a.txt" gives "/", and "out/a.txt" gives "out".
std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mask can only be read by setting it, hence the second call to restore it. A mask of 022
// gives 0644.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = "cannot write " + path + ": " + why;
    return false;
  };
  if (path.empty()) {
    error = "no file name given";
    return false;
  }
  if (path.back() == '/') return fail("it names a folder, not a file");
  struct stat target {};
  const bool exists = ::stat(path.c_str(), &target) == 0;
  if (exists && S_ISDIR(target.st_mode)) return fail("it is a directory");
  if (exists && !S_ISREG(target.st_mode)) {
    // A device or pipe cannot be replaced by renaming; it is written as it is.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return fail(Reason(errno));
    if (!WriteAll(fd, bytes)) {
      // close can overwrite errno, so the write's code is saved first.
      const int code = errno;
      ::close(fd);
      return fail(Reason(code));
    }
    if (::close(fd) != 0) return fail(Reason(errno));
    return true;
  }

  const std::string folder = Folder(path);
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return fail(errno == ENOENT ? "no such folder " + folder : Reason(errno));
  if (!S_ISDIR(dir.st_mode)) return fail(folder + " is not a folder");

  const std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  // "out/a.txt" gives "out/.a.txt.tmp-XXXXXX"; sharing the target's folder keeps the rename within
  // one directory.
  std::string temp = (folder == "/" ? "" : folder) + "/." + base + ".tmp-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  // mkstemp replaces the X's in place, so it needs a writable, null-terminated buffer.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return fail(Reason(errno));
  temp.assign(name.data());
  auto abandon = [&](int code) {
    ::unlink(temp.c_str());
    return fail(Reason(code));
  };
  // mkstemp creates the file with owner-only access, so the usual mode is set before the rename.
  if (!WriteAll(fd, bytes) || ::fchmod(fd, NewFileMode()) != 0 || ::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    return abandon(code);
  }
  if (::close(fd) != 0) return abandon(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);
  return true;
}

}  // namespace eng
