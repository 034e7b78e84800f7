#include "report/desktop_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace kuku {

// Hands the page to the desktop's browser; the path goes as one argument, never through a
// shell.
bool OpenInDesktopBrowser(const std::filesystem::path& path, std::string& error) {
  const std::string file = path.string();
  char* const arguments[] = {const_cast<char*>("xdg-open"), const_cast<char*>(file.c_str()),
                             nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ);
  if (spawned != 0) {
    error = std::string("cannot start xdg-open: ") + std::strerror(spawned);
    return false;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "xdg-open could not open " + file;
    return false;
  }
  return true;
}

}  // namespace kuku
