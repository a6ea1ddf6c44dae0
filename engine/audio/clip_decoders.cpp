#include "engine/audio/clip_decoders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_vorbis.h>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kMaxRate = 384000;
constexpr double kMaxRecipeSeconds = 600.0;

uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::shared_ptr<AudioClip> Refuse(const std::string& name, const std::string& why) {
  LogError("AUDIO: clip \"" + name + "\" not read: " + why);
  return nullptr;
}

struct WavFormat {
  int channels = 0, rate = 0, bits = 0, blockAlign = 0;
  bool found = false, pcm = false;
};

WavFormat ReadFmt(const std::string& b, size_t at, uint32_t size) {
  WavFormat f;
  if (size < 16) return f;
  f.found = true;
  uint16_t tag = U16(b, at);
  // The extensible form names its real format in the first two bytes of its sub-format.
  if (tag == 0xFFFE && size >= 26) tag = U16(b, at + 24);
  f.pcm = tag == 1;
  f.channels = U16(b, at + 2);
  f.rate = static_cast<int>(std::min<uint32_t>(U32(b, at + 4), kMaxRate + 1));
  f.blockAlign = U16(b, at + 12);
  f.bits = U16(b, at + 14);
  return f;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(const std::string& b, const std::string& name) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return Refuse(name, "not a RIFF WAVE file");
  WavFormat fmt;
  size_t dataAt = 0, dataSize = 0;
  bool haveData = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = U32(b, at + 4);
    size_t body = at + 8;
    size_t avail = std::min<size_t>(size, b.size() - body);
    if (b.compare(at, 4, "fmt ") == 0) {
      fmt = ReadFmt(b, body, static_cast<uint32_t>(avail));
    } else if (b.compare(at, 4, "data") == 0 && !haveData) {
      haveData = true;
      dataAt = body;
      dataSize = avail;
      if (avail < size && size != 0xFFFFFFFFu)
        LogWarning("AUDIO: clip \"" + name + "\": data chunk cut short; the bytes present are played");
    }
    if (avail < size) break;
    at = body + size + (size & 1u);  // chunks are padded to an even size
  }
  if (!fmt.found) return Refuse(name, "no format chunk");
  if (!fmt.pcm) return Refuse(name, "only PCM WAV is read");
  if (fmt.bits != 8 && fmt.bits != 16) return Refuse(name, std::to_string(fmt.bits) + "-bit samples; 8 and 16 are read");
  if (fmt.channels != 1 && fmt.channels != 2)
    return Refuse(name, std::to_string(fmt.channels) + " channels; mono and stereo are read");
  if (fmt.rate <= 0 || fmt.rate > kMaxRate) return Refuse(name, "sample rate out of range");
  if (!haveData) return Refuse(name, "no data chunk");
  const int bytesPerSample = fmt.bits / 8;
  const size_t frameBytes = static_cast<size_t>(bytesPerSample) * static_cast<size_t>(fmt.channels);
  const size_t frames = dataSize / frameBytes;
  if (frames > static_cast<size_t>(INT32_MAX)) return Refuse(name, "too long");
  std::vector<float> data(frames * static_cast<size_t>(fmt.channels));
  for (size_t i = 0; i < data.size(); ++i) {
    size_t at = dataAt + i * static_cast<size_t>(bytesPerSample);
    data[i] = fmt.bits == 8 ? (static_cast<unsigned char>(b[at]) - 128) / 128.0f
                            : static_cast<int16_t>(U16(b, at)) / 32768.0f;
  }
  return AudioClip::Create(name, static_cast<int>(frames), fmt.channels, fmt.rate, std::move(data));
}

std::shared_ptr<AudioClip> DecodeOgg(const std::string& b, const std::string& name) {
  if (b.size() > static_cast<size_t>(INT32_MAX)) return Refuse(name, "too large");
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()),
                                        &channels, &rate, &pcm);
  if (frames < 0 || !pcm) {
    std::free(pcm);
    return Refuse(name, "not a readable Ogg Vorbis stream");
  }
  if (channels != 1 && channels != 2) {
    std::free(pcm);
    return Refuse(name, std::to_string(channels) + " channels; mono and stereo are read");
  }
  std::vector<float> data(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (size_t i = 0; i < data.size(); ++i) data[i] = pcm[i] / 32768.0f;
  std::free(pcm);
  return AudioClip::Create(name, frames, channels, rate, std::move(data));
}

namespace {

struct Note { double frequency, seconds; };

// A number member within [lo, hi]; anything else logs and gives the default.
double Number(const nlohmann::json& j, const char* key, double def, double lo, double hi, const std::string& name) {
  if (!j.contains(key)) return def;
  const auto& v = j[key];
  if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi) return v.get<double>();
  LogWarning("AUDIO: clip recipe \"" + name + "\": \"" + key + "\" must be a number from " + std::to_string(lo) +
             " to " + std::to_string(hi) + "; " + std::to_string(def) + " is used");
  return def;
}

void RenderNotes(const std::vector<Note>& notes, double volume, int rate, std::vector<float>& out) {
  const double fade = 0.005 * rate;
  size_t at = 0;
  while (at < out.size()) {
    for (const Note& n : notes) {
      const size_t len = static_cast<size_t>(std::llround(n.seconds * rate));
      for (size_t i = 0; i < len && at < out.size(); ++i, ++at) {
        if (n.frequency <= 0.0) continue;  // a rest
        double env = std::min({1.0, (static_cast<double>(i) + 1.0) / fade, static_cast<double>(len - i) / fade});
        out[at] = static_cast<float>(volume * env * std::sin(2.0 * std::numbers::pi * n.frequency * static_cast<double>(i) / rate));
      }
      if (at >= out.size()) break;
    }
  }
}

}  // namespace

std::shared_ptr<AudioClip> DecodeClipRecipe(const std::string& text, const std::string& name) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Refuse(name, "the recipe is not a JSON object");
  const std::string kind = j.value("kind", std::string("tone"));
  if (kind != "tone" && kind != "silence") return Refuse(name, "unknown recipe kind \"" + kind + "\"");
  const int rate = static_cast<int>(Number(j, "rate", 22050, 8000, 96000, name));
  std::vector<Note> notes;
  double total = 0.0;
  if (j.contains("notes") && j["notes"].is_array()) {
    for (const auto& n : j["notes"]) {
      if (!n.is_object()) continue;
      Note note{Number(n, "frequency", 440, 0, 20000, name), Number(n, "length", 0.25, 0.01, 60, name)};
      notes.push_back(note);
      total += note.seconds;
    }
  }
  if (notes.empty()) notes.push_back({Number(j, "frequency", 440, 0, 20000, name), 0.0});
  double length = Number(j, "length", total > 0 ? total : -1.0, 0.001, kMaxRecipeSeconds, name);
  if (length <= 0.0) {
    LogWarning("AUDIO: clip recipe \"" + name + "\" has no length; 1 s is used");
    length = 1.0;
  }
  const int frames = static_cast<int>(std::llround(length * rate));
  if (kind == "silence") return AudioClip::Create(name, frames, 1, rate);
  if (total <= 0.0) notes[0].seconds = length;  // one steady tone
  std::vector<float> data(static_cast<size_t>(frames), 0.0f);
  RenderNotes(notes, Number(j, "volume", 0.25, 0, 1, name), rate, data);
  return AudioClip::Create(name, frames, 1, rate, std::move(data));
}

}  // namespace engine
