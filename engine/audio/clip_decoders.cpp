/*
 * Turns file bytes or recipe text held in memory into clips of interleaved float samples. The WAV
 * path scans its chunks first and converts afterwards, the Ogg path feeds libvorbisfile through
 * callbacks over the same string, and the recipe path synthesises its samples. Input that cannot
 * be used ends in Refuse, which logs and returns null, while damaged but partly usable input logs
 * a warning and yields a shorter clip. Range checks come before any size or rate is used for
 * allocation or conversion.
 */
#include "engine/audio/clip_decoders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include "engine/core/log.h"
#include "engine/data/json_fields.h"

namespace engine {

namespace {

constexpr int kMaxRate = 384000;
constexpr double kMaxRecipeSeconds = 600.0;
constexpr double kMaxOggSeconds = 1200.0;

// Reads little-endian whatever the host's byte order. There is no bounds check here, so the caller
// must have made sure that four bytes exist at the offset. The unsigned char casts stop bytes of
// 0x80 and above from sign-extending into the higher bits.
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

// The size passed in is the count of bytes actually present, not the declared one, so the 16-byte
// test covers every fixed field read below. A shorter chunk leaves found false, which DecodeWav
// reports as a missing format chunk.
WavFormat ReadFmt(const std::string& b, size_t at, uint32_t size) {
  WavFormat f;
  if (size < 16) return f;
  f.found = true;
  uint16_t tag = U16(b, at);
  // The extensible form names its real format in the first two bytes of its sub-format.
  if (tag == 0xFFFE && size >= 26) tag = U16(b, at + 24);
  f.pcm = tag == 1;
  f.channels = U16(b, at + 2);
  // Capping at one above the limit keeps a huge unsigned rate from turning negative in the cast,
  // yet still fails the caller's range check.
  f.rate = static_cast<int>(std::min<uint32_t>(U32(b, at + 4), kMaxRate + 1));
  f.blockAlign = U16(b, at + 12);
  f.bits = U16(b, at + 14);
  return f;
}

}  // namespace

// Nothing is converted until the scan is over, so the format chunk may come before or after the
// data. Only the first data chunk counts, whereas a later format chunk replaces an earlier one.
std::shared_ptr<AudioClip> DecodeWav(const std::string& b, const std::string& name) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return Refuse(name, "not a RIFF WAVE file");
  WavFormat fmt;
  size_t dataAt = 0, dataSize = 0;
  bool haveData = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = U32(b, at + 4);
    size_t body = at + 8;
    // The loop condition guarantees body is within the string, so this subtraction cannot wrap.
    size_t avail = std::min<size_t>(size, b.size() - body);
    if (b.compare(at, 4, "fmt ") == 0) {
      fmt = ReadFmt(b, body, static_cast<uint32_t>(avail));
    } else if (b.compare(at, 4, "data") == 0 && !haveData) {
      haveData = true;
      dataAt = body;
      dataSize = avail;
      // A declared size of 0xFFFFFFFF gets no warning; the bytes present are simply taken as the
      // data.
      if (avail < size && size != 0xFFFFFFFFu)
        LogWarning("AUDIO: clip \"" + name + "\": data chunk cut short; the bytes present are played");
    }
    if (avail < size) break;
    // A 5-byte chunk is followed by one pad byte, so the next header is 6 bytes after the body
    // starts.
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
  // Integer division drops a trailing partial frame: 10 bytes of 16-bit stereo give 2 frames, and
  // the last 2 bytes are ignored.
  const size_t frames = dataSize / frameBytes;
  if (frames > static_cast<size_t>(INT32_MAX)) return Refuse(name, "too long");
  std::vector<float> data(frames * static_cast<size_t>(fmt.channels));
  for (size_t i = 0; i < data.size(); ++i) {
    size_t at = dataAt + i * static_cast<size_t>(bytesPerSample);
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1.0 and 255 becomes
    // 127/128. 16-bit samples are signed, so the value is reinterpreted before scaling.
    data[i] = fmt.bits == 8 ? (static_cast<unsigned char>(b[at]) - 128) / 128.0f
                            : static_cast<int16_t>(U16(b, at)) / 32768.0f;
  }
  return AudioClip::Create(name, static_cast<int>(frames), fmt.channels, fmt.rate, std::move(data));
}

namespace {

// The bytes of an Ogg file as libvorbisfile reads them.
struct OggMemory {
  const std::string& bytes;
  size_t at = 0;
};

// Follows fread: it returns whole items, not bytes, and 0 at the end. The subtraction relies on
// the position never passing the end, which OggSeek also keeps.
size_t OggRead(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<OggMemory*>(source);
  if (size == 0) return 0;
  size_t n = std::min(count, (m->bytes.size() - m->at) / size);
  std::memcpy(out, m->bytes.data() + m->at, n * size);
  m->at += n * size;
  return n;
}

int OggSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<OggMemory*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(m->at) : static_cast<int64_t>(m->bytes.size());
  // The offset is compared with the room on either side of base instead of being added first, so
  // an extreme offset cannot overflow. A refused seek leaves the position as it was.
  if (offset < -base || offset > static_cast<int64_t>(m->bytes.size()) - base) return -1;
  m->at = static_cast<size_t>(base + offset);
  return 0;
}

long OggTell(void* source) { return static_cast<long>(static_cast<OggMemory*>(source)->at); }

}  // namespace

std::shared_ptr<AudioClip> DecodeOgg(const std::string& b, const std::string& name) {
  OggMemory memory{b};
  OggVorbis_File file;
  // The close callback is null because the bytes belong to the caller and there is nothing to
  // release. The memory object must outlive the file, as the library keeps a pointer to it.
  const ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
    return Refuse(name, "not a readable Ogg Vorbis stream");
  const vorbis_info* info = ov_info(&file, -1);
  const int channels = info ? info->channels : 0;
  const int rate = info ? static_cast<int>(std::min<long>(info->rate, kMaxRate + 1)) : 0;
  // From here on the file is open, so each early return has to call ov_clear first or the
  // decoder's memory leaks.
  if (channels != 1 && channels != 2) {
    ov_clear(&file);
    return Refuse(name, std::to_string(channels) + " channels; mono and stereo are read");
  }
  if (rate <= 0 || rate > kMaxRate) {
    ov_clear(&file);
    return Refuse(name, "sample rate out of range");
  }
  const size_t maxFrames = static_cast<size_t>(kMaxOggSeconds * rate);
  std::vector<float> data;
  size_t frames = 0;
  for (int section = 0;;) {
    float** pcm = nullptr;
    // The result counts frames, not floats. The library owns the pcm buffers and reuses them, so
    // the samples are copied out before the next read.
    long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
    if (n < 0) {
      LogWarning("AUDIO: clip \"" + name + "\": the stream is damaged after " + std::to_string(frames) +
                 " frames; the frames before it are played");
      break;
    }
    if (n == 0) break;
    // A chained file can switch to another logical stream between reads, so the channel count is
    // checked again before pcm[c] is indexed.
    const vorbis_info* now = ov_info(&file, -1);
    if (!now || now->channels != channels) {
      LogWarning("AUDIO: clip \"" + name + "\": a chained stream changes its channels; the first part is played");
      break;
    }
    // The loop stops once frames reaches maxFrames, so the difference stays above zero here. At
    // 44100 Hz the cap is 52,920,000 frames.
    size_t take = std::min(static_cast<size_t>(n), maxFrames - frames);
    // The library delivers one array per channel; the clip wants them interleaved, so the frame
    // loop is the outer one.
    for (size_t i = 0; i < take; ++i)
      for (int c = 0; c < channels; ++c) data.push_back(std::clamp(pcm[c][i], -1.0f, 1.0f));
    frames += take;
    if (frames >= maxFrames) {
      LogWarning("AUDIO: clip \"" + name + "\" is longer than " + std::to_string(static_cast<int>(kMaxOggSeconds)) +
                 " s; the rest is dropped");
      break;
    }
  }
  ov_clear(&file);
  // This is only a warning: the caller still gets a clip, with zero samples, rather than null.
  if (frames == 0) LogWarning("AUDIO: clip \"" + name + "\": the stream is cut short and decodes to no frames");
  return AudioClip::Create(name, static_cast<int>(frames), channels, rate, std::move(data));
}

namespace {

struct Note { double frequency, seconds; };

// A number member within [lo, hi]; anything else logs and gives the default.
double Number(const nlohmann::json& j, const char* key, double def, double lo, double hi, const std::string& name) {
  return data::JsonFields(j, "AUDIO: clip recipe \"" + name + "\"").Number(key, def, lo, hi);
}

// Fills the whole buffer by cycling through the notes. The list must not be empty and at least one
// note must round to one frame or more, or the outer loop would never advance. The recipe's lower
// limits ensure this: 0.01 s at 8000 Hz is 80 frames.
void RenderNotes(const std::vector<Note>& notes, double volume, int rate, std::vector<float>& out) {
  const double fade = 0.005 * rate;
  size_t at = 0;
  while (at < out.size()) {
    for (const Note& n : notes) {
      const size_t len = static_cast<size_t>(std::llround(n.seconds * rate));
      for (size_t i = 0; i < len && at < out.size(); ++i, ++at) {
        // The buffer arrives zeroed, so a rest only moves the position on.
        if (n.frequency <= 0.0) continue;  // a rest
        // At 8000 Hz the fade is 40 frames: the gain starts at 1/40, reaches 1 at i = 39, and
        // falls back to 1/40 on the note's last frame. Notes too short for both fades never reach
        // full volume.
        double env = std::min({1.0, (static_cast<double>(i) + 1.0) / fade, static_cast<double>(len - i) / fade});
        out[at] = static_cast<float>(volume * env * std::sin(2.0 * std::numbers::pi * n.frequency * static_cast<double>(i) / rate));
      }
      if (at >= out.size()) break;
    }
  }
}

}  // namespace

// Builds the note list first, because its total serves as the default length, then fixes the frame
// count and renders. A bad field falls back to a default; only unparsable text, a non-object or an
// unknown kind refuses the clip.
std::shared_ptr<AudioClip> DecodeClipRecipe(const std::string& text, const std::string& name) {
  data::Result<nlohmann::json> doc = data::ParseJson(text);
  if (!doc) return Refuse(name, "the recipe is not a JSON object (" + doc.error() + ")");
  const nlohmann::json& j = *doc;
  if (!j.is_object()) return Refuse(name, "the recipe is not a JSON object");
  const data::JsonFields fields(j, "AUDIO: clip recipe \"" + name + "\"");
  const std::string kind = fields.String("kind", "tone");
  if (kind != "tone" && kind != "silence") return Refuse(name, "unknown recipe kind \"" + kind + "\"");
  const int rate = static_cast<int>(Number(j, "rate", 22050, 8000, 96000, name));
  std::vector<Note> notes;
  double total = 0.0;
  if (const nlohmann::json* list = fields.Array("notes")) {
    for (size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& n = (*list)[i];
      if (!n.is_object()) {
        fields.Skip("notes[" + std::to_string(i) + "]", "must be an object, not " + data::DescribeJson(n));
        continue;
      }
      Note note{Number(n, "frequency", 440, 0, 20000, name), Number(n, "length", 0.25, 0.01, 60, name)};
      notes.push_back(note);
      total += note.seconds;
    }
  }
  // The zero duration is filled in below, once the length is known.
  if (notes.empty()) notes.push_back({Number(j, "frequency", 440, 0, 20000, name), 0.0});
  // With no notes the default is -1, which lies outside the accepted range and so marks a missing
  // or rejected length.
  double length = Number(j, "length", total > 0 ? total : -1.0, 0.001, kMaxRecipeSeconds, name);
  if (length <= 0.0) {
    LogWarning("AUDIO: clip recipe \"" + name + "\" has no length; 1 s is used");
    length = 1.0;
  }
  const int frames = static_cast<int>(std::llround(length * rate));
  if (kind == "silence") return AudioClip::Create(name, frames, 1, rate);
  // Each accepted note adds at least 0.01 s, so a zero total means that the list holds just the
  // fallback note.
  if (total <= 0.0) notes[0].seconds = length;  // one steady tone
  std::vector<float> data(static_cast<size_t>(frames), 0.0f);
  RenderNotes(notes, Number(j, "volume", 0.25, 0, 1, name), rate, data);
  return AudioClip::Create(name, frames, 1, rate, std::move(data));
}

}  // namespace engine
