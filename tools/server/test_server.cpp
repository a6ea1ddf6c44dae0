/*
 * Runs a game server for a test, either inside this process or as a child program, and gives the
 * test its port and request log. The constructor makes a temporary folder, starts the server and
 * sets port_; a failure leaves port_ at 0 and a message in error_. Switches are sent over HTTP and
 * requests are read back from the log file, so both work alike in either mode. The log can still
 * be read after Stop, until the destructor removes the folder.
 */
#include "tools/server/test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace qvtools {
namespace {

std::string MakeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/qv_server_XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Reads one line from `fd` within `timeoutMs`; empty on timeout or end of file.
std::string ReadLine(int fd, int timeoutMs) {
  std::string line;
  char c = 0;
  while (true) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return {};
    // A read of 0 bytes means the child closed its output, for instance by exiting early; a
    // partial line is discarded.
    if (read(fd, &c, 1) != 1) return {};
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace

TestServer::TestServer(Options options) {
  tempDir_ = MakeTempDir();
  if (tempDir_.empty()) {
    error_ = "cannot make a temporary folder";
    return;
  }
  logPath_ = tempDir_ + "/requests.jsonl";
  if (options.mode == Mode::Child) {
    StartChild(options);
    return;
  }
  ServerOptions so;
  so.samplesDir = options.samplesDir;
  so.packsDir = options.packsDir;
  so.sheetsDir = options.sheetsDir;
  so.configFile = options.configFile;
  so.fixedNowMs = options.fixedNowMs;
  so.logFile = logPath_;
  inProcess_ = std::make_unique<GameServer>(so);
  if (!inProcess_->Start(&error_)) {
    inProcess_.reset();
    return;
  }
  port_ = inProcess_->port();
}

TestServer::~TestServer() {
  // The server must be down first, as its log lies in the folder about to be removed.
  Stop();
  if (!tempDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
  }
}

bool TestServer::StartChild(const Options& options) {
  std::vector<std::string> args = {QV_SERVER_EXE, "--port", "0", "--log", logPath_};
  auto add = [&](const char* flag, const std::string& value) {
    // Leaving the flag out lets the child use its own default instead of an empty value.
    if (value.empty()) return;
    args.push_back(flag);
    args.push_back(value);
  };
  add("--samples", options.samplesDir);
  add("--packs", options.packsDir);
  add("--sheets", options.sheetsDir);
  add("--config", options.configFile);
  if (options.fixedNowMs > 0) add("--now-ms", std::to_string(options.fixedNowMs));
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change or go away before the
  // spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that dup2 makes on
  // standard output stays open there.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  int rc = posix_spawn(&child_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, ReadLine would see no end of file if the child died, and
  // would wait out its timeout.
  close(fds[1]);
  if (rc != 0) {
    // Stop signals any child_ above 0, so no leftover value may remain after a failed spawn.
    child_ = -1;
    close(fds[0]);
    error_ = std::string("cannot start ") + QV_SERVER_EXE;
    return false;
  }
  // The child prints this line after its server has started, so reading it also shows that the
  // server is up.
  std::string line = ReadLine(fds[0], 10000);
  close(fds[0]);
  const std::string marker = "listening on http://127.0.0.1:";
  size_t at = line.find(marker);
  if (at == std::string::npos) {
    error_ = "qv_server did not report its port (\"" + line + "\")";
    Stop();
    return false;
  }
  // atoi starts just behind the marker: "...127.0.0.1:40213" gives 40213.
  port_ = std::atoi(line.c_str() + at + marker.size());
  return port_ > 0;
}

void TestServer::Stop() {
  if (inProcess_) inProcess_->Stop();
  inProcess_.reset();
  if (child_ > 0) {
    kill(child_, SIGTERM);
    int status = 0;
    // Waiting reaps the child and ensures it has finished with the log before the caller goes on.
    waitpid(child_, &status, 0);
    child_ = -1;
  }
  // Makes ok() false, so Control refuses to send from here on. A second Stop finds nothing to do.
  port_ = 0;
}

bool TestServer::Control(const std::string& path, const std::string& body) {
  if (!ok()) return false;
  httplib::Client client("127.0.0.1", port_);
  auto res = client.Post(path.c_str(), body, "application/json");
  // res is empty when no reply came, for example on a refused connection.
  return res && res->status == 200;
}

bool TestServer::SetSwitch(const std::string& path, const RouteSwitch& s) {
  nlohmann::json j = s.ToJson();
  // The path sits beside the switch's own members in one flat object.
  j["path"] = path;
  return Control("/control/switch", j.dump());
}

bool TestServer::ClearSwitches() { return Control("/control/reset", "{}"); }

std::vector<nlohmann::json> TestServer::Requests() const {
  std::vector<nlohmann::json> out;
  std::ifstream in(logPath_);
  std::string line;
  while (std::getline(in, line)) {
    // Without exceptions, a line that does not parse, such as one still being written, comes back
    // as discarded and is skipped.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded()) out.push_back(std::move(j));
  }
  return out;
}

std::vector<nlohmann::json> TestServer::RequestsTo(const std::string& path) const {
  std::vector<nlohmann::json> out;
  for (auto& j : Requests())
    if (j.value("path", "") == path) out.push_back(j);
  return out;
}

}  // namespace qvtools
