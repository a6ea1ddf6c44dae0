/*
 * Runs the HTTP client against a test server and checks both ends: the outcome the caller sees and
 * the requests the server recorded. The fixture gives each test its own server and client. A test
 * usually sets a switch that makes a route slow, broken or endless, starts its requests, polls
 * until they have completed and then looks at outcomes, bodies and callback counts. Transfers move
 * only while the client is polled, so a test that stops polling stops its requests too.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/net/net_test_support.h"
#include "engine/render/texture.h"
#include "tools/server/test_server.h"

using namespace engine;
using engine::testing::PollUntil;

namespace {

const char* kInit = "/rpc/mobile/tavoli/main/init/v2/";

// A loopback port with nothing listening on it.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The address still has port 0 here, which lets the system pick a free one; getsockname then
  // reads the choice. The socket never listens and is closed again, so a connection to that port
  // is refused.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

// Read in binary so that downloads can be compared byte for byte. A file that can't be opened
// gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Net_Http : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a server that did not start.
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }
  std::string Url(const std::string& path) const { return server.baseUrl() + path; }
  // Starts nothing; waits for `r` and counts its callback through `calls`.
  bool Wait(const std::shared_ptr<HttpRequest>& r, double seconds = 10.0) {
    // IsDone alone would be too early: an aborted request is done while its callback is still
    // queued. InFlight counts queued requests as well, so zero means Poll has taken them over.
    return PollUntil(client, [&] { return r->IsDone() && client.InFlight() == 0; }, seconds);
  }
  // The counter is held by pointer, so it has to outlive the last Poll that may run the callback.
  HttpOptions Counting(int* calls, float timeout = 5.0f) {
    HttpOptions o;
    o.timeoutSeconds = timeout;
    o.onComplete = [calls](HttpRequest&) { ++*calls; };
    return o;
  }

  // Members are destroyed in reverse order: the client drops its transfers first, then the server
  // stops, and the log capture lasts through both.
  LogCapture log;
  qvtools::TestServer server;
  HttpClient client;
};

TEST_F(Net_Http, FormPostSendsFieldsInOrderWithTheirTextIntact) {
  HttpForm form;
  form.AddField("package_name", "com.example.game");
  form.AddField("text", "two words");
  form.AddField("language", "한국어");
  // These characters have a meaning in form encoding. Sent raw, the field would read as tricky =
  // "a" plus a second field b, and the plus sign as a space.
  form.AddField("tricky", "a&b=c+d%");
  form.AddField("code", 7);
  int calls = 0;
  auto r = client.PostForm(Url(kInit), form, Counting(&calls));
  ASSERT_TRUE(Wait(r));
  EXPECT_EQ(r->outcome(), HttpOutcome::Success) << r->error();
  EXPECT_EQ(r->statusCode(), 200);
  EXPECT_TRUE(r->error().empty());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(nlohmann::json::parse(r->body())["success"], "true");

  auto sent = server.RequestsTo(kInit);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["method"], "POST");
  // A list of pairs, not a map, so the comparison covers the order of the fields too. The number 7
  // arrives as text.
  std::vector<std::pair<std::string, std::string>> expected = {
      {"package_name", "com.example.game"}, {"text", "two words"}, {"language", "한국어"},
      {"tricky", "a&b=c+d%"}, {"code", "7"}};
  EXPECT_EQ(sent[0]["form"].get<decltype(expected)>(), expected);
}

TEST_F(Net_Http, OutcomesTellFailuresApart) {
  ASSERT_TRUE(server.SetSwitch("/probe/slow", {.delayMs = 3000}));
  ASSERT_TRUE(server.SetSwitch("/probe/broken", {.status = 500, .body = "{\"data\":\"request app is not found\"}"}));
  ASSERT_TRUE(server.SetSwitch("/probe/cut", {.close = true}));
  // One failure and what it must look like. Status is 0 where no reply arrived. An empty errorPart
  // is found in any string, so those rows ask only for some error text; "imed out" fits either
  // case of the first letter.
  struct Case { std::string url; HttpOutcome outcome; long status; std::string errorPart; };
  const Case cases[] = {
      {Url("/probe/slow"), HttpOutcome::Timeout, 0, "imed out"},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", HttpOutcome::NetworkError, 0, ""},
      {Url("/probe/broken"), HttpOutcome::HttpError, 500, "HTTP/1.1 500 Internal Server Error"},
      {Url("/probe/cut"), HttpOutcome::NetworkError, 0, ""},
      {Url("/nothing/here"), HttpOutcome::HttpError, 404, "404"},
      {"", HttpOutcome::NetworkError, 0, ""},
  };
  std::vector<std::shared_ptr<HttpRequest>> requests;
  // Sized before any request starts, because the callbacks keep pointers to the elements and
  // growth would move them.
  std::vector<int> calls(std::size(cases), 0);
  auto started = std::chrono::steady_clock::now();
  for (size_t i = 0; i < std::size(cases); ++i) requests.push_back(client.Get(cases[i].url, Counting(&calls[i], 0.5f)));
  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }));
  // The slow route answers after 3000 ms and each request may take 500 ms. The 2500 ms bound lies
  // between, so waiting for the reply would fail the test.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2500));  // the timeout held
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& r = *requests[i];
    SCOPED_TRACE(cases[i].url);
    EXPECT_EQ(r.outcome(), cases[i].outcome) << HttpOutcomeName(r.outcome()) << " " << r.error();
    EXPECT_EQ(r.statusCode(), cases[i].status);
    EXPECT_FALSE(r.error().empty());
    EXPECT_NE(r.error().find(cases[i].errorPart), std::string::npos) << r.error();
    EXPECT_EQ(calls[i], 1);
  }
  // Index 2 is the status 500 case: an error reply keeps its body for the caller to read.
  EXPECT_EQ(requests[2]->body(), "{\"data\":\"request app is not found\"}");
}

TEST_F(Net_Http, HeadProbeAnswersWithoutABody) {
  auto r = client.Head(Url("/probe/1"), {.timeoutSeconds = 5.0f});
  ASSERT_TRUE(Wait(r));
  EXPECT_EQ(r->outcome(), HttpOutcome::Success);
  EXPECT_TRUE(r->body().empty());
  auto sent = server.RequestsTo("/probe/1");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["method"], "HEAD");
}

TEST_F(Net_Http, ImageDownloadKeepsTheBytesAndRefusesOtherContent) {
  std::string png = ReadFile(QV_SOURCE_DIR "/tools/server/samples/images/app_icon.png");
  auto image = client.GetImage(Url("/images/app_icon.png"));
  auto text = client.GetImage(Url("/probe/1"));
  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }));
  EXPECT_EQ(image->outcome(), HttpOutcome::Success) << image->error();
  EXPECT_EQ(image->body(), png);
  EXPECT_EQ(image->downloadProgress(), 1.0f);
  ASSERT_TRUE(image->texture());
  EXPECT_EQ(image->texture()->width(), 16);
  EXPECT_EQ(image->texture()->height(), 16);
  // The sample is red on its right half and blue on its lower half; rows count
  // from the bottom, so pixel 0 is the bottom-left one.
  auto pixels = image->texture()->GetPixels32();
  // With 16 pixels a row, index 15 is the last column of row 0 and index 240 the first column of
  // row 15. The first corner has both red and blue at 255, the second neither, so an image flipped
  // in either direction fails.
  EXPECT_EQ(pixels[15], (Color32{255, 120, 255, 255}));        // bottom right
  EXPECT_EQ(pixels[15 * 16], (Color32{0, 120, 0, 255}));       // top left
  // The same route answers a HEAD request with Success, so what fails here is the decoding and not
  // the transfer.
  EXPECT_EQ(text->outcome(), HttpOutcome::DataError);
  EXPECT_FALSE(text->texture());
}

TEST_F(Net_Http, DownloadToFileKeepsOnlySuccessfulBodies) {
  std::string dir = server.tempDir();
  auto good = client.Get(Url("/images/app_icon.png"), {.saveToFile = dir + "/icon.png"});
  auto bad = client.Get(Url("/images/missing.png"), {.saveToFile = dir + "/missing.png"});
  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }));
  EXPECT_EQ(good->outcome(), HttpOutcome::Success);
  // The bytes went to the file, so none are kept in memory.
  EXPECT_TRUE(good->body().empty());
  EXPECT_EQ(ReadFile(dir + "/icon.png"), ReadFile(QV_SOURCE_DIR "/tools/server/samples/images/app_icon.png"));
  EXPECT_EQ(bad->outcome(), HttpOutcome::HttpError);
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing.png"));
}

TEST_F(Net_Http, RawPostCarriesItsHeaderAndUtf8Body) {
  std::string body = "{\"datas\":[{\"key\":\"인사\"}]}";
  auto r = client.Post(Url("/sheet"), body, {.headers = {{"Content-Type", "application/json"}}});
  ASSERT_TRUE(Wait(r));
  auto sent = server.RequestsTo("/sheet");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["content_type"], "application/json");
  EXPECT_EQ(sent[0]["body"], body);
}

TEST_F(Net_Http, TenRequestsInFlightEachCompleteOnce) {
  ASSERT_TRUE(server.SetSwitch(kInit, {.delayMs = 200}));
  std::vector<int> calls(10, 0);
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < 10; ++i) {
    HttpForm form;
    form.AddField("n", i);
    requests.push_back(client.PostForm(Url(kInit), form, Counting(&calls[i])));
  }
  // Nothing has been polled yet, so no request can have left the count.
  EXPECT_EQ(client.InFlight(), 10u);
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }));
  // Served side by side: ten 200 ms replies in well under ten times that.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
  // Further polls give a callback that would run twice the chance to show up in the counts.
  for (int i = 0; i < 10; ++i) client.Poll();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(calls[i], 1) << i;
    EXPECT_EQ(requests[i]->outcome(), HttpOutcome::Success) << requests[i]->error();
  }
  EXPECT_EQ(server.RequestsTo(kInit).size(), 10u);
}

TEST_F(Net_Http, AbortEndsAtOnceAndCallsBackInTheNextPoll) {
  ASSERT_TRUE(server.SetSwitch("/probe/slow", {.delayMs = 2000}));
  int calls = 0;
  HttpOutcome seen = HttpOutcome::InProgress;
  HttpOptions o;
  o.onComplete = [&](HttpRequest& r) { ++calls; seen = r.outcome(); };
  auto r = client.Get(Url("/probe/slow"), o);
  // One poll first, so that the abort meets a transfer already handed to curl and moving.
  client.Poll();
  r->Abort();
  EXPECT_TRUE(r->IsDone());
  EXPECT_EQ(r->outcome(), HttpOutcome::Aborted);
  // The outcome is set at once, but the callback waits in the completed list until the next poll.
  EXPECT_EQ(calls, 0);
  client.Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, HttpOutcome::Aborted);
  // Aborting a request that has already completed must not queue it again, so the count stays at
  // 1.
  r->Abort();
  client.Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(Net_Http, OnlyHttpAddressesAreFetched) {
  // The first address names a file that Unix systems have, so the empty body shows that it was not
  // read.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
    auto r = client.Get(url);
    ASSERT_TRUE(Wait(r));
    EXPECT_EQ(r->outcome(), HttpOutcome::NetworkError) << url;
    EXPECT_TRUE(r->body().empty());
  }
}

TEST_F(Net_Http, HeadersWithLineBreaksAreRefused) {
  // Put on the wire as it stands, the line break would end X-Test and begin a second header. The
  // whole request is refused, not just the header, so the server records nothing.
  auto r = client.Get(Url("/probe/1"), {.headers = {{"X-Test", "a\r\nX-Injected: 1"}}});
  ASSERT_TRUE(Wait(r));
  EXPECT_EQ(r->outcome(), HttpOutcome::NetworkError);
  EXPECT_TRUE(log.Contains("NET: header refused"));
  EXPECT_TRUE(server.RequestsTo("/probe/1").empty());
}

TEST_F(Net_Http, CallbacksMayStartNewRequests) {
  std::shared_ptr<HttpRequest> second;
  HttpOptions o;
  // Runs inside Poll's callback loop, so the new request joins the client while that loop is still
  // going. Until then `second` is null, which is why the wait below tests it first.
  o.onComplete = [&](HttpRequest&) { second = client.Get(Url("/probe/2")); };
  auto first = client.Get(Url("/probe/1"), o);
  ASSERT_TRUE(PollUntil(client, [&] { return second && second->IsDone(); }));
  EXPECT_EQ(second->outcome(), HttpOutcome::Success);
}

TEST_F(Net_Http, EveryReplyEndsOnceWithinItsBoundAndItsTime) {
  HttpLimits limits;
  // Each kind of body gets a different limit, so the amount kept tells which one was applied.
  limits.replyBytes = 1 << 20;
  limits.imageBytes = 2 << 20;
  limits.fileBytes = 3 << 20;
  limits.errorBytes = 100;
  client.SetLimits(limits);
  // The process id keeps test runs side by side from sharing the file.
  const std::string file = (std::filesystem::temp_directory_path() / ("qv_bound_" + std::to_string(::getpid()))).string();
  struct Case {
    const char* what;
    const char* path;
    qvtools::RouteSwitch fault;
    int kind;  // 0 reply, 1 image, 2 to a file
    // A bound for this request alone; -1 leaves it to the client's limits set above.
    int64_t maxBody;
    HttpOutcome outcome;
    int64_t maxKept;  // body bytes kept at most
  };
  // An endless body ends as DataError at its bound, and a length of 2^40 is refused with no byte
  // kept. A reply that stops short of its announced 100 bytes is a NetworkError, while one
  // announced as 1 byte succeeds with at most that byte. Error pages stay HttpError even when cut
  // at 100 bytes, and also when the request was to save to a file.
  const Case cases[] = {
      {"endless reply", "/probe/a", {.endless = true}, 0, -1, HttpOutcome::DataError, 1 << 20},
      {"endless image", "/images/app_icon.png", {.endless = true}, 1, -1, HttpOutcome::DataError, 2 << 20},
      {"endless download", "/probe/b", {.endless = true}, 2, -1, HttpOutcome::DataError, 0},
      {"endless under its own bound", "/probe/c", {.endless = true}, 0, 5000, HttpOutcome::DataError, 5000},
      {"announces a huge length", "/probe/d", {.contentLength = int64_t{1} << 40}, 0, -1, HttpOutcome::DataError, 0},
      {"announces more than it sends", "/probe/e", {.contentLength = 100}, 0, -1, HttpOutcome::NetworkError, 100},
      {"announces less than it sends", "/probe/f", {.contentLength = 1}, 0, -1, HttpOutcome::Success, 1},
      {"an endless error page", "/probe/g", {.status = 500, .endless = true}, 0, -1, HttpOutcome::HttpError, 100},
      {"an error page into a file", "/probe/h", {.status = 404, .body = std::string(5000, 'e')}, 2, -1,
       HttpOutcome::HttpError, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The server is shared by all rows, so the switch of the row before has to go first.
    server.ClearSwitches();
    ASSERT_TRUE(server.SetSwitch(c.path, c.fault));
    int calls = 0;
    HttpOptions o = Counting(&calls, 5.0f);
    o.maxBodyBytes = c.maxBody;
    if (c.kind == 2) o.saveToFile = file;
    auto started = std::chrono::steady_clock::now();
    auto r = c.kind == 1 ? client.GetImage(Url(c.path), std::move(o)) : client.Get(Url(c.path), std::move(o));
    ASSERT_TRUE(Wait(r));
    // Well under the 5 second timeout, so it is the size bound or the server's reply that ended
    // the request, not the clock.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(r->outcome(), c.outcome) << r->error();
    EXPECT_EQ(calls, 1);
    EXPECT_LE(static_cast<int64_t>(r->body().size()), c.maxKept);
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing kept of a failed download
  }
}

TEST_F(Net_Http, TheTimeoutBoundsTheWholeTransfer) {
  HttpLimits limits;
  limits.replyBytes = int64_t{1} << 40;  // only the time limit can end this one
  client.SetLimits(limits);
  // A chunk every 20 ms keeps data flowing, so a limit on idle time would never strike; only one
  // on the total time ends this.
  server.SetSwitch("/probe/slow", {.endless = true, .chunkDelayMs = 20});
  int calls = 0;
  auto started = std::chrono::steady_clock::now();
  auto r = client.Get(Url("/probe/slow"), Counting(&calls, 0.5f));
  // A frame loop that polls rarely still sees the callback in the first poll after the limit.
  ASSERT_TRUE(PollUntil(client, [&] { return calls > 0; }, 10.0));
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(r->outcome(), HttpOutcome::Timeout) << r->error();
  // The limit is 500 ms: 450 allows for a little clock slack while catching an early end, and 1500
  // leaves room for slow polling.
  EXPECT_GE(took, std::chrono::milliseconds(450));
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  EXPECT_EQ(calls, 1);
}

TEST_F(Net_Http, ADestroyedClientAbortsWithoutCallingBack) {
  ASSERT_TRUE(server.SetSwitch("/probe/slow", {.delayMs = 2000}));
  int calls = 0;
  std::shared_ptr<HttpRequest> r;
  {
    // The inner scope destroys the client with the transfer under way, while `r` keeps the request
    // itself alive for the checks after it.
    HttpClient local;
    r = local.Get(Url("/probe/slow"), Counting(&calls));
    local.Poll();
  }
  EXPECT_EQ(r->outcome(), HttpOutcome::Aborted);
  EXPECT_EQ(calls, 0);
  r->Abort();  // safe on a detached request
}

}  // namespace
