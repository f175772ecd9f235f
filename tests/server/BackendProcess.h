#pragma once
// The real lumora-backend executable as a child process, for tests that need its whole life.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace server::test {

// One child process running lumora-backend with its standard output on a pipe.
class BackendProcess {
 public:
  explicit BackendProcess(std::vector<std::string> args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
      std::vector<char*> argv;
      std::string exe = LUMORA_BACKEND_EXE;
      argv.push_back(exe.data());
      for (auto& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    output_ = fdopen(pipeEnds[0], "r");
  }

  ~BackendProcess() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (output_) fclose(output_);
  }

  // The next line of standard output, without its newline; empty at the end.
  std::string ReadLine() {
    char line[512];
    if (!output_ || !fgets(line, sizeof line, output_)) return "";
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  // The port from the "listening on" line.
  int Port() {
    std::string line = ReadLine();
    auto colon = line.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
  }

  void Signal(int signal) { kill(pid_, signal); }

  // Waits for the exit and returns the wait status.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  FILE* output_ = nullptr;
};

}  // namespace server::test
