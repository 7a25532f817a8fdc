// velmora-child-usage COMMAND [ARG ...]: runs the command and prints what the
// system counted for it when it ended: "<cpu ms> <peak resident kB> <exit status>".
//
// The benchmarks start the program through this small process rather than
// directly: a process started from a large one inherits that one's peak
// resident size in its own count, so the program's peak is only its own when
// its parent is small.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velmora-child-usage COMMAND [ARG ...]\n");
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 2;
  const double cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  std::printf("%.3f %ld %d\n", cpuMs, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}
