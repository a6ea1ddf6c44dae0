// Every component type that the scene data and templates name must be registered,
// every scene and template must build without a "CORE:" warning or error (unknown
// field, value of the wrong kind, unknown enum member, missing target or method),
// and every scene must load and run without an error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/scene_builder.h"
#include "engine/core/scene_check.h"
#include "engine/player/harness.h"
#include "register_game.h"
#include "tools/server/test_server.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Scenes that talk to the game server at start (the server sample) reach the
// local stand-in, as they do when played.
HarnessConfig GameConfig() {
  static qvtools::TestServer server;
  HarnessConfig c;
  c.registerTypes = RegisterGameTypes;
  if (server.ok()) c.settings.push_back("server.base_url=" + server.baseUrl());
  return c;
}

void CollectTypes(const Json& obj, std::set<std::string>& out) {
  if (obj.contains("components"))
    for (const Json& c : obj["components"]) out.insert(c.value("type", std::string()));
  if (obj.contains("children"))
    for (const Json& ch : obj["children"]) CollectTypes(ch, out);
}

std::vector<fs::path> Files(const std::string& dir, const std::string& ending) {
  std::vector<fs::path> out;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().string().ends_with(ending)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(App_Assets, EveryTypeNamedByScenesAndTemplatesIsRegistered) {
  Harness h(GameConfig());
  auto files = Files(std::string(QV_ASSETS_DIR) + "/Scenes", ".json");
  auto templates = Files(std::string(QV_ASSETS_DIR) + "/Resources", ".prefab.json");
  files.insert(files.end(), templates.begin(), templates.end());
  for (const fs::path& f : files) {
    std::string text;
    ASSERT_TRUE(ReadTextFile(f.string(), text)) << f;
    Json doc = Json::parse(text, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << f << " is not valid JSON";
    std::set<std::string> types;
    if (doc.contains("objects")) for (const Json& o : doc["objects"]) CollectTypes(o, types);
    else CollectTypes(doc.contains("object") ? doc["object"] : doc, types);
    for (const std::string& t : types) EXPECT_NE(h.engine().types().Find(t), nullptr) << f << " names " << t;
  }
}

TEST(App_Assets, EverySceneAndTemplateBuildsWithoutACoreWarning) {
  for (const fs::path& f : Files(std::string(QV_ASSETS_DIR) + "/Scenes", ".json")) {
    Harness h(GameConfig());
    for (const std::string& line : CheckScene(h.engine(), f.stem().string())) ADD_FAILURE() << f.filename() << ": " << line;
  }
  const fs::path resources = fs::path(QV_ASSETS_DIR) / "Resources";
  for (const fs::path& f : Files(resources.string(), ".prefab.json")) {
    Harness h(GameConfig());
    std::string path = fs::relative(f, resources).generic_string();
    path.resize(path.size() - std::string(".prefab.json").size());
    for (const std::string& line : CheckTemplate(h.engine(), path)) ADD_FAILURE() << path << ": " << line;
  }
}

TEST(App_Assets, EverySceneBuildsWithoutErrors) {
  for (const fs::path& f : Files(std::string(QV_ASSETS_DIR) + "/Scenes", ".json")) {
    Harness h(GameConfig());
    std::string name = f.stem().string();
    EXPECT_TRUE(h.LoadScene(name)) << name;
    h.Step(30);
    for (const LogRecord& r : h.log().Records())
      EXPECT_NE(r.level, LogLevel::Error) << name << ": " << r.text;
  }
}

}  // namespace
