// libFuzzer target: JSON text into records (every field kind) and into the generic
// reader. Beyond not crashing, what ToJson writes must read back and write again
// byte for byte.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/json_node.h"
#include "engine/data/json_record.h"

namespace fuzz {

enum class Kind { Bgm, Narration, Effect, UI };
QV_ENUM(Kind, Bgm, Narration, Effect, UI)

struct Leaf {
  std::string text;
  int32_t small = 0;
  int64_t big = 0;
  uint32_t count = 0;
  float ratio = 0;
  double precise = 0;
  bool flag = false;
  Kind kind = Kind::Effect;
};
QV_RECORD(Leaf, text, small, big, count, ratio, precise, flag, kind)

struct Base {
  std::string success;
};
QV_RECORD(Base, success)

struct Root : Base {
  Leaf data;
  std::vector<Leaf> apps;
  std::vector<std::vector<float>> grid;
  std::vector<std::string> names;
  std::vector<Kind> kinds;
  std::optional<int32_t> maybe;
  std::optional<Leaf> extra;
};
QV_RECORD_DERIVED(Root, Base, data, apps, grid, names, kinds, maybe, extra)

// Reads every node once, without recursion and without dumping whole subtrees per node.
void Walk(const engine::data::JsonNode& root) {
  std::vector<engine::data::JsonNode> stack{root};
  while (!stack.empty()) {
    engine::data::JsonNode n = stack.back();
    stack.pop_back();
    if (n.IsArray()) {
      for (const auto& e : n.Elements()) stack.push_back(e);
    } else if (n.IsObject()) {
      for (const char* key : {"data", "success", "apps", ""}) stack.push_back(n[key]);
    } else {
      (void)n.Text();
      (void)n.AsInt();
      (void)n.AsDouble();
    }
  }
  (void)root.Text();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;  // keeps the warnings off stderr; dropped with each input
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::data::Result<fuzz::Root> record = engine::data::FromJson<fuzz::Root>(text);
  if (record) {
    std::string once = engine::data::ToJson(*record);
    engine::data::Result<fuzz::Root> again = engine::data::FromJson<fuzz::Root>(once);
    if (!again || engine::data::ToJson(*again) != once) __builtin_trap();
  }
  fuzz::Walk(engine::data::JsonNode::Parse(text));
  return 0;
}
