// qv_server: the local game-server stand-in as a program.
//
//   qv_server [--port N] [--port-file FILE] [--samples DIR] [--packs DIR] [--sheets DIR] [--log FILE]
//             [--config FILE] [--now-ms N]
//
// Listens on 127.0.0.1 (port 0, the default, picks a free one), prints
// "qv_server: listening on http://127.0.0.1:<port>", writes the port number to the
// port file when one is given, and serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/server/game_server.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: qv_server [--port N] [--port-file FILE] [--samples DIR] [--packs DIR] [--sheets DIR] [--log FILE] "
               "[--config FILE] [--now-ms N]\n");
}

bool ParseNumber(const char* text, long long* out) {
  char* end = nullptr;
  *out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text;
}

bool ParseArgs(int argc, char** argv, qvtools::ServerOptions* o, std::string* portFile) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    long long n = 0;
    if (flag == "--port" && ParseNumber(value, &n) && n >= 0 && n <= 65535) {
      o->port = static_cast<int>(n);
    } else if (flag == "--now-ms" && ParseNumber(value, &n) && n >= 0) {
      o->fixedNowMs = n;
    } else if (flag == "--port-file") {
      *portFile = value;
    } else if (flag == "--samples") {
      o->samplesDir = value;
    } else if (flag == "--packs") {
      o->packsDir = value;
    } else if (flag == "--sheets") {
      o->sheetsDir = value;
    } else if (flag == "--log") {
      o->logFile = value;
    } else if (flag == "--config") {
      o->configFile = value;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qvtools::ServerOptions options;
  std::string portFile;
  if (!ParseArgs(argc, argv, &options, &portFile)) {
    Usage();
    return 2;
  }
  // Signals are taken by sigwait below, not by a handler, so stopping runs on an
  // ordinary thread. Blocked before any server thread starts, so they inherit it.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  qvtools::GameServer server(options);
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "qv_server: %s\n", error.c_str());
    return 1;
  }
  std::printf("qv_server: listening on %s\n", server.baseUrl().c_str());
  std::fflush(stdout);
  if (!portFile.empty()) {
    // Written whole under another name, then renamed, so a reader never sees half a number.
    std::string temp = portFile + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "w");
    bool ok = f && std::fprintf(f, "%d\n", server.port()) > 0;
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), portFile.c_str()) != 0)
      std::fprintf(stderr, "qv_server: cannot write the port file %s\n", portFile.c_str());
  }
  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
