/*
 * Moves the rows of a sound sheet to and from a web script over HTTP, and turns a row's file name
 * into loaded clips. Both directions run as coroutines that build their address with MakeURL and
 * pass the reply text through Deliver to a callback. A download parses that text, builds a
 * complete new row list, and only then swaps it into `data` and saves; an upload sorts the list in
 * `data`, serializes it and posts it. Awake fills empty addresses from the settings, so it has to
 * run before MakeURL, and `data` must be set before either exchange.
 */
#include "module/sound/google_sheet_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/data/json_record.h"
#include "engine/data/json_text.h"
#include "engine/net/http_client.h"
#include "module/sound/sound_clip_names.h"
#include "module/sound/sound_sheet.h"
#include "module/sound/sound_sheet_loader.h"

using Pavix::Module::Sound::ESoundType;
using Pavix::Module::Sound::SoundSheet;
using Pavix::Module::Sound::SoundSource;
using Pavix::Module::Sound::SoundSourceData;

namespace {

// Without a current engine a setting reads as empty; MakeURL then strips no prefix.
std::string Setting(std::string_view key) {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->settings().GetString(key) : std::string();
}

// A query value percent-encoded: letters, digits and "-._~" stay, every other byte
// becomes %XX, so a blank or "&" cannot break the address or add a key.
std::string EscapeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The byte is read as unsigned: a negative char, from 0x80 up, would index before the start of
  // kHex after the shift.
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: "&" is 0x26, so 2 and then 6 give "%26".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The result is a view into the caller's text and must not outlive it. Text made only of blanks
// gives an empty view.
std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A "~" anywhere makes the name a set, even a malformed one such as "~3", so it is reported as a
// bad set and not looked up as a plain clip.
bool IsClipSet(const std::string& fileName) { return fileName.find('~') != std::string::npos; }

// The reason a row's clip set cannot be read; empty when it can (or is no set).
std::string ClipSetError(const std::string& fileName) {
  if (!IsClipSet(fileName)) return {};
  return Pavix::Module::Sound::ExpandClipNames(fileName).error;
}

// No answer at all: the request never reached a server or was cut off.
bool NoAnswer(const engine::HttpRequest* request) {
  // HttpError counts as an answer because the server did reply; Deliver turns it into an empty
  // text, so the caller hears false instead of nothing.
  return !request || request->statusCode() == 0 ||
         (request->outcome() != engine::HttpOutcome::Success && request->outcome() != engine::HttpOutcome::HttpError);
}

}  // namespace

void GoogleSheetManager::Awake() {
  // An address already set on the component wins over the setting.
  if (GOOGLE_SHEET_URL.empty()) GOOGLE_SHEET_URL = Setting("soundsheet.sheet_url");
  if (GOOGLE_SCRIPT_APP_URL.empty()) GOOGLE_SCRIPT_APP_URL = Setting("soundsheet.script_url");
}

void GoogleSheetManager::Download() {
  DownloadSheetData([](bool result) { engine::Log(std::string("download result : ") + (result ? "True" : "False")); });
}

void GoogleSheetManager::Upload() {
  UploadSheetData([](bool result) { engine::Log(std::string("upload result : ") + (result ? "True" : "False")); });
}

bool GoogleSheetManager::FindAudioFile() {
  if (!data) {
    engine::LogError("SOUND: GoogleSheetManager has no sheet to look clips up for");
    return false;
  }
  for (const std::shared_ptr<SoundSource>& row : data->soundSourceList) {
    if (!row) continue;
    // Checked before the lookup because GetClipsByName drops the error text and would just return
    // no clips for a bad set.
    if (std::string why = ClipSetError(row->fileName); !why.empty()) {
      engine::LogError("SOUND: row \"" + row->key + "\" names the clip set \"" + row->fileName + "\": " + why);
      return false;
    }
    row->clips = GetClipsByName(row->type, row->fileName);
  }
  return true;
}

std::string GoogleSheetManager::MakeURL() const {
  std::string id = GOOGLE_SHEET_URL;
  const std::string prefix = Setting("soundsheet.doc_prefix");
  // An empty prefix has to be kept out of the loop: find would match it at once, erase would
  // remove nothing, and the loop would never end.
  if (!prefix.empty()) {
    // After an erase the search resumes at the same position, where the following text has moved
    // up, so a prefix pasted twice in a row is removed twice.
    for (size_t at = id.find(prefix); at != std::string::npos; at = id.find(prefix, at)) id.erase(at, prefix.size());
  }
  // Keeps what stands before the first "/": "DOC42/edit" gives "DOC42". Without a "/" find returns
  // npos and the whole text stays.
  id = id.substr(0, id.find('/'));
  return GOOGLE_SCRIPT_APP_URL + "?sheetName=" + EscapeQueryValue(sheetName) +
         "&category1=" + EscapeQueryValue(category1) + "&category2=" + EscapeQueryValue(category2) +
         "&sheetId=" + EscapeQueryValue(id);
}

bool GoogleSheetManager::ValidJson(const std::string& json) {
  // The empty test comes first because front() and back() need at least one character. This looks
  // at the shape only; a download still parses the text afterwards.
  return !json.empty() && json.front() == '{' && json.back() == '}';
}

std::optional<ESoundType> GoogleSheetManager::ParseSoundType(const std::string& text) {
  std::string_view name = Trim(text);
  if (auto member = engine::data::EnumFromName<ESoundType>(name)) return member;
  int value = 0;
  const char* end = name.data() + name.size();
  // from_chars takes no leading "+", so the bool moves the start on by 0 or 1 to skip one.
  auto [ptr, ec] = std::from_chars(name.data() + (!name.empty() && name.front() == '+'), end, value);
  // Comparing ptr with end refuses trailing text: "1x" stops at the "x". A number too large for
  // int sets ec.
  if (name.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  // The cast checks nothing, so the name lookup after it decides: "2" is Effect, while 7 has no
  // name and is refused.
  auto member = static_cast<ESoundType>(value);
  if (engine::data::EnumToName(member).empty()) return std::nullopt;  // a number naming no member
  return member;
}

std::string GoogleSheetManager::RootOf(ESoundType type) const {
  std::string root;
  switch (type) {
    case ESoundType::Bgm: root = BGM_PATH_ROOT; break;
    case ESoundType::Narration: root = NARRATION_PATH_ROOT; break;
    case ESoundType::Effect: root = EFFECT_PATH_ROOT; break;
    case ESoundType::UI: root = UI_PATH_ROOT; break;
  }
  // An empty root stays empty; adding "/" to it would put a slash in front of the clip name.
  if (!root.empty() && root.back() != '/') root += '/';
  return root;
}

std::vector<std::shared_ptr<engine::AudioClip>> GoogleSheetManager::GetClipsByName(ESoundType type,
                                                                                   const std::string& fileName) const {
  std::vector<std::string> names{fileName};
  // A malformed set expands to no names and so to no clips, with no log here; callers that must
  // report it ask ClipSetError first.
  if (IsClipSet(fileName)) names = Pavix::Module::Sound::ExpandClipNames(fileName).names;
  // The file name stands in for the row key, so log lines from the loader name the file and not
  // the row's key.
  return Pavix::Module::Sound::LoadClipsAt(RootOf(type), names, fileName);
}

void GoogleSheetManager::DownloadSheetData(std::function<void(bool)> onEnded) {
  engine::Log("<color=blue>Downloading..</color> : " + sheetName);
  // The component can be gone by the time the reply comes, so the callback holds a Ref and tests
  // it before touching members.
  engine::Ref<GoogleSheetManager> self(this);
  StartCoroutine(CWebGetRequest([self, onEnded = std::move(onEnded)](std::string reply) {
    if (!self) return;
    engine::Log("<color=green>Response</color> : " + self->sheetName + "\n" + reply);
    // The empty text Deliver hands on for an HTTP error fails ValidJson, so it ends as false
    // without being parsed.
    const bool ok = ValidJson(reply) && self->ApplyDownloadedSheet(reply);
    if (onEnded) onEnded(ok);
  }));
}

bool GoogleSheetManager::ApplyDownloadedSheet(const std::string& reply) {
  if (!data) {
    engine::LogError("SOUND: GoogleSheetManager has no sheet to download into");
    return false;
  }
  engine::data::Result<nlohmann::json> doc = engine::data::ParseJson(reply);
  // An error object such as {"error":"boom"} passes ValidJson and is stopped here. {"datas":[]}
  // goes through and empties the sheet.
  if (!doc || !doc->is_object() || !doc->contains("datas")) {
    engine::LogError("SOUND: the reply for \"" + sheetName + "\" is no sheet (no \"datas\"); the sheet is unchanged");
    return false;
  }
  engine::data::Result<SoundSheet> sheet = engine::data::FromJsonValue<SoundSheet>(*doc);
  if (!sheet) {
    engine::LogError("SOUND: the reply for \"" + sheetName + "\" cannot be read as a sheet: " + sheet.error());
    return false;
  }
  // Every row is checked before the sheet changes.
  std::vector<std::shared_ptr<SoundSource>> rows;
  for (const auto& in : sheet->datas) {
    // A row without a key or with an unreadable type is skipped silently and the download goes on;
    // a bad clip set further down fails the whole download.
    if (in.key.empty()) continue;
    std::optional<ESoundType> type = ParseSoundType(in.type);
    if (!type) continue;
    if (std::string why = ClipSetError(in.file_name); !why.empty()) {
      engine::LogError("SOUND: row \"" + in.key + "\" names the clip set \"" + in.file_name + "\": " + why +
                       "; the sheet is unchanged");
      return false;
    }
    std::shared_ptr<SoundSource> row = Pavix::Module::Sound::RowFromSheet(in, *type);
    // Numbered by the rows kept so far, so a skipped row leaves no gap in idx.
    row->idx = static_cast<int>(rows.size());
    row->clips = GetClipsByName(*type, in.file_name);
    rows.push_back(std::move(row));
  }
  data->soundSourceList = std::move(rows);
  // Save decides the result: good rows still report false when the file cannot be written.
  return data->Save();
}

void GoogleSheetManager::UploadSheetData(std::function<void(bool)> onEnded) {
  if (!data) {
    engine::LogError("SOUND: GoogleSheetManager has no sheet to upload");
    // Reported at once, before this call returns, unlike the result of a request.
    if (onEnded) onEnded(false);
    return;
  }
  // A reference, so the sort reorders the sheet itself and the new order stays after the upload.
  // The idx values are not rewritten, and a null row sorts as idx 0.
  auto& list = data->soundSourceList;
  std::sort(list.begin(), list.end(), [](const std::shared_ptr<SoundSource>& a, const std::shared_ptr<SoundSource>& b) {
    return (a ? a->idx : 0) < (b ? b->idx : 0);
  });
  engine::Log("<color=blue>Uploading..</color> : " + sheetName);
  engine::Ref<GoogleSheetManager> self(this);
  StartCoroutine(CWebPostRequest(data, [self, onEnded = std::move(onEnded)](std::string reply) {
    if (!self) return;
    engine::Log("<color=green>Response</color> : " + self->sheetName + "\n" + reply);
    // The reply's content is not read; a text from "{" to "}" counts as success.
    if (onEnded) onEnded(ValidJson(reply));
  }));
}

namespace {

// Hands the reply on, or logs why there is none to hand on.
void Deliver(const engine::HttpRequest* request, const std::function<void(std::string)>& cbResult) {
  if (NoAnswer(request)) {
    engine::LogError(request ? request->error() : std::string("SOUND: no HTTP client is installed"));
    return;
  }
  if (request->statusCode() >= 400) {
    engine::LogError("SOUND: the sheet script answered " + request->error());
    // The empty text is what lets the exchange report false; returning without the call would
    // leave the caller with no result.
    if (cbResult) cbResult(std::string());
    return;
  }
  if (cbResult) cbResult(request->text());
}

}  // namespace

engine::Routine GoogleSheetManager::CWebGetRequest(std::function<void(std::string)> cbResult) {
  auto* client = engine::Engine::Current()->TryGet<engine::HttpClient>();
  // `request` is a local of the coroutine, so it stays alive across the wait. With no client it is
  // null, which Deliver logs.
  std::shared_ptr<engine::HttpRequest> request = client ? client->Get(MakeURL()) : nullptr;
  engine::WaitFor received(request);
  co_await received;
  Deliver(request.get(), cbResult);
}

engine::Routine GoogleSheetManager::CWebPostRequest(std::shared_ptr<SoundSourceData> soundSourceData,
                                                    std::function<void(std::string)> cbResult) {
  // Serialized before the wait, so row changes made while the request is under way do not reach
  // it. A null sheet is posted as an empty one.
  std::string body = engine::data::ToJson(soundSourceData ? soundSourceData->ToSoundSheet() : SoundSheet{});
  engine::Log(body);
  auto* client = engine::Engine::Current()->TryGet<engine::HttpClient>();
  engine::HttpOptions options;
  options.headers.emplace_back("Content-Type", "application/json");
  std::shared_ptr<engine::HttpRequest> request = client ? client->Post(MakeURL(), std::move(body), options) : nullptr;
  engine::WaitFor received(request);
  co_await received;
  Deliver(request.get(), cbResult);
}
