/*
 * Checks the three decoders and the resource lookup that uses them, with sample files from the
 * test data directory and with inputs built in memory. The broken-input tests pair each case with
 * a log fragment and an expected result, using a negative number where the decoder must return
 * null. Each such case opens its own LogCapture, so a message from an earlier case cannot satisfy
 * a later check. The last test runs a whole engine, since placeholders and caching need the audio
 * part installed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_decoders.h"
#include "engine/audio/install.h"
#include "engine/core/core.h"

using namespace engine;

namespace {

// A file that cannot be opened gives an empty or useless string rather than an error here, so a
// missing sample shows up as a refused clip in the test.
std::string Data(const std::string& file) {
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/testdata/" + file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A WAV file built in memory, so each broken header differs by one field.
struct Wav {
  uint16_t format = 1, channels = 1, bits = 16;
  uint32_t rate = 8000, dataBytes = 8, declaredData = 8;
  std::string Build() const {
    // The underscores fill the RIFF size field, which DecodeWav does not read.
    std::string b = "RIFF____WAVEfmt ";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
    u32(16), u16(format), u16(channels), u32(rate);
    u32(rate * channels * bits / 8), u16(static_cast<uint16_t>(channels * bits / 8)), u16(bits);
    b += "data";
    u32(declaredData);
    // Bytes run 0, 16, 32 and so on, so each sample has a different, predictable value.
    for (uint32_t i = 0; i < dataBytes; ++i) b.push_back(static_cast<char>(i * 16));
    return b;
  }
};

TEST(Audio_Clip, LengthsMatchWhatSoxReports) {
  // samples and seconds as `soxi -s` and `soxi -D` give them (see testdata/README.md).
  struct Case { const char* file; int samples; double seconds; int channels, rate; };
  const Case cases[] = {
      {"tone_u8_mono_8000.wav", 4000, 0.500000, 1, 8000},
      {"tone_s16_stereo_11025.wav", 3307, 0.299955, 2, 11025},
      {"tone_s16_mono_22050.wav", 9923, 0.450023, 1, 22050},
      {"tone_mono_22050.ogg", 16538, 0.750023, 1, 22050},
      {"tone_stereo_44100.ogg", 17640, 0.400000, 2, 44100},
  };
  for (const Case& c : cases) {
    std::string f = c.file;
    auto clip = f.ends_with(".ogg") ? DecodeOgg(Data(f), f) : DecodeWav(Data(f), f);
    ASSERT_TRUE(clip) << f;
    EXPECT_EQ(clip->samples(), c.samples) << f;
    // The tolerance matches the six decimals in the table: 3307 / 11025 is 0.29995465, listed as
    // 0.299955.
    EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 1e-6) << f;
    EXPECT_EQ(clip->channels(), c.channels) << f;
    EXPECT_EQ(clip->frequency(), c.rate) << f;
    EXPECT_FALSE(clip->silent()) << f;
  }
}

TEST(Audio_Clip, SampleValuesOfEightAndSixteenBitPcm) {
  Wav w;
  w.bits = 8, w.dataBytes = 4, w.declaredData = 4;  // bytes 0, 16, 32, 48 unsigned
  auto c8 = DecodeWav(w.Build(), "u8");
  ASSERT_TRUE(c8);
  EXPECT_FLOAT_EQ(c8->Sample(0, 0), -1.0f);
  // The fourth byte is 48, giving -0.625; treating the bytes as signed would give a positive
  // value.
  EXPECT_FLOAT_EQ(c8->Sample(3, 0), (48 - 128) / 128.0f);
  Wav s;  // 16-bit little endian: frames 0x1000, 0x3020, ...
  auto c16 = DecodeWav(s.Build(), "s16");
  ASSERT_TRUE(c16);
  EXPECT_EQ(c16->samples(), 4);
  // The second frame is made of bytes 0x20 and 0x30, low byte first; swapped bytes would read as
  // 0x2030.
  EXPECT_FLOAT_EQ(c16->Sample(1, 0), 0x3020 / 32768.0f);
  EXPECT_FLOAT_EQ(c16->Sample(9, 0), 0.0f);  // outside the clip
}

// Each case changes one header field of an otherwise valid file, so the expected message can be
// tied to that field. The two oversized declarations must still give the 4 frames that the 8 real
// bytes hold.
TEST(Audio_Clip, BrokenWavFilesAreRefusedOrCutSafely) {
  struct Case { const char* what; Wav wav; const char* log; int samples; };  // samples -1: refused
  Wav stereo24; stereo24.bits = 24;
  Wav six; six.channels = 6;
  Wav floating; floating.format = 3;
  Wav cut; cut.declaredData = 4000;            // says 4000 bytes, has 8
  Wav huge; huge.declaredData = 0xFFFFFFF0u;   // a size that would overrun
  Wav rate; rate.rate = 0;
  const Case cases[] = {
      {"24-bit", stereo24, "24-bit samples; 8 and 16 are read", -1},
      {"6 channels", six, "6 channels; mono and stereo are read", -1},
      {"float", floating, "only PCM WAV is read", -1},
      {"cut", cut, "data chunk cut short", 4},
      {"huge", huge, "data chunk cut short", 4},
      {"rate 0", rate, "sample rate out of range", -1},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto clip = DecodeWav(c.wav.Build(), "w");
    EXPECT_TRUE(log.Contains(c.log)) << c.what;
    EXPECT_EQ(clip ? clip->samples() : -1, c.samples) << c.what;
  }
  LogCapture log;
  // Four bytes are fewer than the 12 that the RIFF and WAVE tags need, so this checks that the
  // length is tested before the tags are compared.
  EXPECT_FALSE(DecodeWav("RIFF", "x"));
  // The first 30 bytes leave 10 for the format body, under the 16 it needs, so the chunk counts as
  // not found.
  EXPECT_FALSE(DecodeWav(Wav{}.Build().substr(0, 30), "x"));  // format chunk cut off
  EXPECT_FALSE(DecodeOgg("OggS not really", "x"));
  EXPECT_TRUE(log.Contains("AUDIO: clip \"x\" not read: not a readable Ogg Vorbis stream"));
}

TEST(Audio_Clip, CutAndDamagedOggFilesPlayWhatDecodesOrAreRefused) {
  const std::string ogg = Data("tone_mono_22050.ogg");
  // The third page starts the audio: the header pages (identification, then
  // comment and setup) come before it.
  size_t audio = ogg.find("OggS", ogg.find("OggS", 1) + 1);
  ASSERT_NE(audio, std::string::npos);
  std::string lyingComment = ogg;
  // The identification header has the same word at offset 29, after a 28-byte page header and a
  // type byte. Starting at 30 skips it and lands on the comment header.
  size_t comment = lyingComment.find("vorbis", 30);  // the comment header's vendor length follows its name
  ASSERT_NE(comment, std::string::npos);
  // Sets the four length bytes to 0x7F7F7F7F, over two billion, far more than the file holds.
  for (size_t i = comment + 6; i < comment + 10; ++i) lyingComment[i] = static_cast<char>(0x7F);
  const struct {
    const char* what;
    std::string bytes;
    // A value of -2 means that the exact count is not fixed: the clip must exist and be shorter
    // than the full 16538 samples.
    int samples;  // -1: refused
    const char* log;
  } cases[] = {
      {"cut after the headers", ogg.substr(0, audio), 0, "cut short and decodes to no frames"},
      {"cut in the audio", ogg.substr(0, audio + (ogg.size() - audio) / 2), -2, ""},
      {"cut in the headers", ogg.substr(0, 40), -1, "not a readable Ogg Vorbis stream"},
      {"a comment header that lies about its length", lyingComment, -1, "not a readable Ogg Vorbis stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    auto started = std::chrono::steady_clock::now();
    auto clip = DecodeOgg(c.bytes, "cut");
    // The time limit catches a decoder that keeps retrying on damaged input or works through a
    // false length.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    if (c.samples == -2) {  // what the whole pages before the cut hold (a page cut short is dropped)
      ASSERT_TRUE(clip);
      EXPECT_LT(clip->samples(), 16538);
    } else {
      EXPECT_EQ(clip ? clip->samples() : -1, c.samples);
      EXPECT_TRUE(log.Contains(c.log));
    }
  }
}

TEST(Audio_Clip, RecipesGiveToneSilenceAndMelodyOfTheirLength) {
  auto tone = DecodeClipRecipe(R"({"kind":"tone","length":0.5,"frequency":440,"rate":8000})", "t");
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->samples(), 4000);
  EXPECT_FALSE(tone->silent());
  float peak = 0;
  for (int i = 0; i < tone->samples(); ++i) peak = std::max(peak, std::abs(tone->Sample(i, 0)));
  // The fades take only 40 frames at each end at this rate, so the middle of the tone reaches the
  // full volume.
  EXPECT_NEAR(peak, 0.25f, 0.01f);  // the default volume

  auto quiet = DecodeClipRecipe(R"({"kind":"silence","length":2})", "s");
  EXPECT_TRUE(quiet->silent());
  EXPECT_FLOAT_EQ(quiet->length(), 2.0f);

  auto melody = DecodeClipRecipe(
      R"({"notes":[{"frequency":523,"length":0.25},{"frequency":0,"length":0.125},{"frequency":659,"length":0.25}],"rate":8000})",
      "m");
  EXPECT_FLOAT_EQ(melody->length(), 0.625f);
  // At 8000 Hz the first note takes frames 0 to 1999 and the rest 2000 to 2999, so 2500 falls in
  // the middle of the rest.
  EXPECT_FLOAT_EQ(melody->Sample(2500, 0), 0.0f);  // inside the rest
  // At the default 22050 Hz the note rounds to 5513 frames. Four of them make 22052, so the last
  // repeat is cut by 2 frames and the clip still lasts exactly 1 s.
  auto repeated = DecodeClipRecipe(R"({"length":1,"notes":[{"frequency":523,"length":0.25}]})", "r");
  EXPECT_FLOAT_EQ(repeated->length(), 1.0f);
}

// Shows which faults cost only a field and which cost the clip. A rejected length without notes
// ends at 1 s, a rejected rate leaves the length alone, and a skipped entry in the notes does not
// stop the ones after it from counting.
TEST(Audio_Clip, BadRecipeFieldsLogAndFallBack) {
  struct Case { const char* json; const char* log; float length; };  // length -1: refused
  const Case cases[] = {
      {R"({"kind":"tone"})", "has no length; 1 s is used", 1.0f},
      {R"({"length":-3})", "\"length\" must be a number", 1.0f},
      {R"({"length":0.5,"rate":5})", "\"rate\" must be a number", 0.5f},
      {R"({"length":99999})", "\"length\" must be a number", 1.0f},
      {R"({"kind":"noise","length":1})", "unknown recipe kind \"noise\"", -1},
      {"[1,2]", "the recipe is not a JSON object", -1},
      {R"({"kind":5,"length":0.5})", "\"kind\" must be a string, not 5; skipped", 0.5f},
      {R"({"length":"long"})", "\"length\" must be a number", 1.0f},
      {R"({"length":1e300})", "\"length\" must be a number", 1.0f},
      {R"({"notes":{"a":1},"length":0.5})", "\"notes\" must be an array, not an object", 0.5f},
      {R"({"notes":[5,{"length":0.5}]})", "\"notes[0]\" must be an object, not 5; skipped", 0.5f},
      {R"({"notes":[{"frequency":"high","length":0.5}]})", "\"frequency\" must be a number", 0.5f},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
       "nesting deeper than 512 levels", -1},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto clip = DecodeClipRecipe(c.json, "bad");
    EXPECT_TRUE(log.Contains(c.log)) << c.json;
    // A refused clip is mapped to -1, which no real length can equal, so one comparison covers
    // both outcomes.
    EXPECT_FLOAT_EQ(clip ? clip->length() : -1.0f, c.length) << c.json;
  }
}

TEST(Audio_Clip, ResourcesPreferRealFilesAndMissingClipsGetAPlaceholderOnce) {
  EngineConfig cfg;
  cfg.assetsDir = std::string(QV_TEST_DATA_DIR) + "/testdata";
  Engine e(cfg);
  InstallAudio(e);
  auto both = Resources::Load<AudioClip>("Sound/both");
  // The sound folder offers both a WAV and a recipe under this name, and the sample count tells
  // which was loaded.
  ASSERT_TRUE(both);
  EXPECT_EQ(both->samples(), 4000);  // the WAV, not the 3 s recipe
  EXPECT_EQ(both->name(), "both");
  EXPECT_FLOAT_EQ(Resources::Load<AudioClip>("Sound/beep")->length(), 0.5f);

  // Set after the engine is running and before the missing clip is first requested, because the
  // placeholder reads the setting when it is made.
  e.settings().Set("audio.placeholder_seconds", 2.5);
  LogCapture log;
  auto missing = Resources::Load<AudioClip>("Sound/NoSuchClip");
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->silent());
  EXPECT_FLOAT_EQ(missing->length(), 2.5f);
  EXPECT_EQ(missing->name(), "NoSuchClip");
  // Compares pointers: the second load must return the same placeholder, not build another of
  // equal length.
  EXPECT_EQ(Resources::Load<AudioClip>("Sound/NoSuchClip"), missing);
  // Counted after both loads, so a warning repeated by the second would make this 2.
  EXPECT_EQ(log.Count("AUDIO: clip \"Sound/NoSuchClip\" is missing"), 1);
}

}  // namespace
