// GoogleSheetManager: keeps a scene's sound sheet in step with a tab of an online
// spreadsheet, through the web script published with it. A development tool: no
// game code calls it; qv_soundsheet (app/) runs it on a headless engine.
//
//   Download(): the tab's rows replace the sheet's rows, each with its clips from
//               the channel's resource folder; the sheet is saved.
//   Upload():   the sheet's rows, sorted by idx, are posted to the tab.
//   FindAudioFile(): every row's clips are looked up again.
//
// Both exchanges speak the sheet exchange form ({"datas": [...]}, sound_sheet.h)
// and run as routines on this component, side by side when started together; their
// callbacks run on the main thread, and never once the component is gone.
//
// The request carries its values percent-encoded (a blank or "&" in a tab name
// would otherwise break the address or change the query). A reply with an HTTP
// error status, one without a "datas" member, or one whose rows cannot all be read
// reports false and leaves the sheet as it was: the reply is read and every row
// checked before the sheet changes. No answer at all logs the error and reports
// nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "module/sound/sound_source_data.h"
#include "module/sound/sound_types.h"

class GoogleSheetManager : public engine::Component {
 public:
  using ESoundType = Pavix::Module::Sound::ESoundType;

  std::string GOOGLE_SHEET_URL;       // the document link; empty: setting "soundsheet.sheet_url"
  std::string GOOGLE_SCRIPT_APP_URL;  // the web script; empty: setting "soundsheet.script_url"
  std::string sheetName;
  std::string category1;
  std::string category2;
  std::shared_ptr<Pavix::Module::Sound::SoundSourceData> data;
  std::string BGM_PATH_ROOT = "Sound/BGM/";
  std::string EFFECT_PATH_ROOT = "Sound/Effect/";
  std::string NARRATION_PATH_ROOT = "Sound/Narration/";
  std::string UI_PATH_ROOT = "Sound/UI/";

  void Awake() override;

  void Download();  // logs "download result : True" / "... : False"
  void Upload();    // logs "upload result : True" / "... : False"
  // Every row's clips again, in list order; stops at the first row whose clip set
  // cannot be read (the rows before it keep their new clips). False when it stopped.
  bool FindAudioFile();

  void DownloadSheetData(std::function<void(bool)> onEnded);
  void UploadSheetData(std::function<void(bool)> onEnded);

  // The web script's address with the tab, the two categories and the document id.
  std::string MakeURL() const;
  // Not empty, "{" first and "}" last; nothing is trimmed.
  static bool ValidJson(const std::string& json);
  // The clips `fileName` names under the channel's root; missing ones are skipped.
  std::vector<std::shared_ptr<engine::AudioClip>> GetClipsByName(ESoundType type, const std::string& fileName) const;

  // The two requests. `cbResult` gets the reply text; a reply with an error status
  // is logged and handed on as "" (no sheet). No answer: logged, no call.
  engine::Routine CWebGetRequest(std::function<void(std::string)> cbResult);
  engine::Routine CWebPostRequest(std::shared_ptr<Pavix::Module::Sound::SoundSourceData> soundSourceData,
                                  std::function<void(std::string)> cbResult);

  // A sheet type as the tab writes it: a member name in its exact case with blanks
  // around allowed, or a member's decimal value; nothing for anything else.
  static std::optional<ESoundType> ParseSoundType(const std::string& text);

 private:
  std::string RootOf(ESoundType type) const;
  bool ApplyDownloadedSheet(const std::string& reply);
};
