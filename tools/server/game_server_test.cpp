/*
 * Exercises the server over real loopback connections, with TestServer owning it and httplib
 * clients sending the requests. Each test starts its own server, so switches and logged requests
 * do not carry over, and asserts ok() before using the port. Results are judged both by the
 * replies and by the request log.
 */
#include "tools/server/game_server.h"

#include <httplib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "tools/server/test_server.h"

using qvtools::RouteSwitch;
using qvtools::TestServer;

namespace {

const char* kMoreApp = "/rpc/mobile/tavoli/main/more_app/v2/";

// No reply gives JSON null and an unparsable body a discarded value; neither passes is_object().
nlohmann::json PostJson(httplib::Client& c, const std::string& path, const std::string& form) {
  auto res = c.Post(path.c_str(), form, "application/x-www-form-urlencoded");
  if (!res) return nullptr;
  return nlohmann::json::parse(res->body, nullptr, false);
}

TEST(Server_Replies, TheSixPathsAnswerTheSamples) {
  // A fixed clock lets the init reply's time be compared exactly.
  TestServer server({.fixedNowMs = 1700000000000LL});
  ASSERT_TRUE(server.ok()) << server.error();
  httplib::Client c("127.0.0.1", server.port());
  for (const char* path : {"/rpc/mobile/tavoli/main/init/v2/", kMoreApp, "/rpc/mobile/tavoli/main/review",
                           "/rpc/mobile/advertise/show", "/rpc/mobile/advertise/click",
                           "/rpc/mobile/advertise/event"}) {
    auto j = PostJson(c, path, "package_name=x&os=android");
    ASSERT_TRUE(j.is_object()) << path;
    EXPECT_EQ(j["success"], "true") << path;
  }
  auto init = PostJson(c, "/rpc/mobile/tavoli/main/init/v2/", "");
  EXPECT_EQ(init["data"]["time"], 1700000000000LL);
  EXPECT_EQ(init["data"]["init"]["force_code"], 0);
  EXPECT_EQ(init["data"]["init"]["maintenance"], 0);
  EXPECT_TRUE(init["data"]["localpush"].empty());
  // Six requests from the loop plus the second init.
  EXPECT_EQ(server.Requests().size(), 7u);
}

TEST(Server_Replies, MoreAppPagesFollowLastKey) {
  TestServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  httplib::Client c("127.0.0.1", server.port());
  auto first = PostJson(c, kMoreApp, "count=20&last_key=0");
  ASSERT_EQ(first["data"]["last_key"], "page2");
  EXPECT_EQ(first["data"]["apps"].size(), 2u);
  // The URL contains the port picked at bind time, so this also shows that the samples receive the
  // base URL after binding.
  EXPECT_EQ(first["data"]["apps"][0]["img_url"], server.baseUrl() + "/images/app_icon.png");
  auto second = PostJson(c, kMoreApp, "count=20&last_key=page2");
  EXPECT_EQ(second["data"]["last_key"], "");
  EXPECT_EQ(second["data"]["apps"].size(), 1u);
  // "..%2Finit" decodes to "../init". It must give the empty end page, not the init sample, just
  // like an unknown key or none.
  for (const char* form : {"last_key=..%2Finit", "last_key=unknown", "count=20"}) {
    auto end = PostJson(c, kMoreApp, form);
    EXPECT_EQ(end["data"]["last_key"], "") << form;
    EXPECT_TRUE(end["data"]["apps"].empty()) << form;
  }
}

TEST(Server_Switches, SpoilRepliesPerPath) {
  TestServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  httplib::Client c("127.0.0.1", server.port());
  ASSERT_TRUE(server.SetSwitch("/rpc/mobile/advertise/*", {.notJson = true}));
  // Overlaps the wildcard above: event must answer with this status and body while show still gets
  // the HTML page.
  ASSERT_TRUE(server.SetSwitch("/rpc/mobile/advertise/event", {.status = 400, .body = "{\"data\":\"x\"}"}));
  auto show = c.Post("/rpc/mobile/advertise/show", "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(show);
  EXPECT_TRUE(nlohmann::json::parse(show->body, nullptr, false).is_discarded());
  auto event = c.Post("/rpc/mobile/advertise/event", "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->status, 400);
  EXPECT_EQ(event->body, "{\"data\":\"x\"}");
  // 7 is refused as a status, so the control call itself fails.
  EXPECT_FALSE(c.Post("/control/switch", "{\"path\":\"/a\",\"status\":7}", "application/json")->status == 200);
  ASSERT_TRUE(server.ClearSwitches());
  EXPECT_EQ(c.Post("/rpc/mobile/advertise/event", "", "text/plain")->status, 200);
  // Control requests stay out of the log.
  for (auto& line : server.Requests()) EXPECT_NE(line["path"].get<std::string>().rfind("/control", 0), 0u);
}

TEST(Server_Switches, ConfigFileSetsThemAtStart) {
  // The process id keeps parallel runs from sharing the file.
  auto config = std::filesystem::temp_directory_path() / ("qv_server_config_" + std::to_string(::getpid()));
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // server reads it.
  std::ofstream(config) << R"({"switches": {"/probe/1": {"status": 503}}})";
  TestServer server({.configFile = config.string()});
  // Can go already, since the config is read while the server starts.
  std::filesystem::remove(config);
  ASSERT_TRUE(server.ok()) << server.error();
  httplib::Client c("127.0.0.1", server.port());
  // HEAD is answered by the GET route, switch included; /probe/2 shows that the switch stays on
  // its own path.
  EXPECT_EQ(c.Head("/probe/1")->status, 503);
  EXPECT_EQ(c.Get("/probe/2")->status, 200);
}

// Repeats the basic request and log checks with the server in a separate process.
TEST(Server_Child, RunsAsAProgramAndStopsOnSignal) {
  TestServer server({.mode = TestServer::Mode::Child});
  ASSERT_TRUE(server.ok()) << server.error();
  httplib::Client c("127.0.0.1", server.port());
  auto res = c.Get("/probe/x");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, "ok");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0]["method"], "GET");
  // Saved before Stop so the last check can try the same port, where a refused connection yields
  // an empty result.
  int port = server.port();
  server.Stop();
  EXPECT_FALSE(httplib::Client("127.0.0.1", port).Get("/probe/x"));
}

}  // namespace
