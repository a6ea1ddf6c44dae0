/*
 * Builds the info texts once, during static initialisation, from small helpers. Each entry is one
 * call of Info, which joins a title, an optional note and a list of Section blocks into a single
 * rich-text string. Default, Emission, Shape and Noise make the blocks that recur, while rarer
 * ones are written out in braces. An entry belongs to a template by its position alone, so
 * inserting or moving one shifts the texts after it.
 */
#include "module/particles/constants.h"

namespace {

// An aggregate: a braced heading and lines leave size at 18, and a third value replaces it, such
// as the 15 of the force and velocity sections.
struct Section {
  std::string heading;
  std::vector<std::string> lines;  // setting names get "- "; notes are written as they are
  int size = 18;
};

std::string Setting(const std::string& name) { return "- " + name; }

// A title in red (none: `first` stands alone), an optional note, then the
// sections, each block after a blank line.
std::string Info(const std::string& title, const std::string& note, const std::vector<Section>& sections,
                 const std::string& first = {}) {
  // `first` counts only when the title is empty. It is taken as it is, so it must bring its own
  // tags, as the Round Effect entry does.
  std::string out = title.empty() ? first : "<size=20><b><color=#ff0000ff>" + title + "</color></b></size>";
  if (!note.empty()) out += "\n\n" + note;
  for (const Section& s : sections) {
    // The size and bold tags close before the lines, so `size` affects the heading alone. Noise()
    // gives a blank line, the heading Noise at size 18, then "- Strength".
    out += "\n\n<size=" + std::to_string(s.size) + "><b>" + s.heading + "</b></size>";
    for (const std::string& line : s.lines) out += "\n" + line;
  }
  return out;
}

// Puts the dash before every name, so a note that must stand without one goes into the section's
// lines directly.
std::vector<std::string> Settings(std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* n : names) out.push_back(Setting(n));
  return out;
}

Section Default(std::initializer_list<const char*> names) { return {"default", Settings(names)}; }
// The default suits most entries; Round Effect passes "Bursts" instead.
Section Emission(const char* what = "Rate Over Time") { return {"Emission", Settings({what})}; }
Section Shape(std::initializer_list<const char*> names) { return {"Shape", Settings(names)}; }
Section Noise(std::initializer_list<const char*> names = {"Strength"}) { return {"Noise", Settings(names)}; }

// Shared by FLY DOWN and FLY UP, so an edit changes both. It must stay above the lists: objects in
// one source file are initialised in the order they are defined, and MINI_INFO copies from this
// one.
const std::vector<Section> kFly = {Default({"Start Size", "Max Particle"}), Emission(), Shape({"Radius"}), Noise()};
const char* kSameTwo = "(2개 연출 모두 동일합니다.))";

}  // namespace

// Static initialisers in other source files must not read this list, as the order between files is
// not fixed.
const std::vector<std::string> Constants::MINI_INFO = {
    Info("FLY DOWN", "", kFly),
    Info("FLY UP", "", kFly),
    Info("FOLLOW", "",
         {Default({"Duration", "Start Lifetime", "Start Size", "Simulation Space ( World )", "Max Particles"}), Emission(),
          Shape({"Radius", "Arc"})}),
    Info("PATTERN", "", {Default({"Duration", "Start LifeTime", "Start Size", "Max Particle"}), Emission(), Shape({"Radius"})}),
    Info("SPARKLE", "",
         {Default({"Duration", "Start Lifetime", "Start Speed"}), Emission(), Shape({"Radius", "Scale ( x, y )"})}),
    Info("Splash", "",
         {Default({"Duration", "Start Lifetime", "Max Particle", "Max Particle"}), Emission(),
          {"Shape", {Setting("Angle ( 위쪽 가로 길이 )"), Setting("Radius ( 아래 가로 길이 )")}},
          {"Force Over Lifetime", {Setting("X 값 ( 8 ~ -8 )")}, 15}}),
    Info("SPREAD BURST", "",
         {Default({"Duration", "Start LifeTime", "Max Particle"}), Emission(), Shape({"Radius", "Arc"}),
          {"Velocity over Lifetime", Settings({"Speed Modifier"}), 15},
          {"Force over Lifetime", Settings({"X", "Y"}), 15}}),
    Info("SPREAD SPIN", "",
         {{"default",
           {Setting("Duration"), Setting("Start Speed ( + 값은 바깥으로, - 값은 안쪽으로 움직임)"), Setting("Simulation Speed"),
            Setting("Max Particle")}},
          Emission(), Shape({"Radius"})}),
    Info("SPREAD Light", "<b>Star Effect</b>",
         {Default({"Duration", "Start Lifetime", "Start Speed", "Max Particle"}), Emission(), Shape({"Radius"}),
          {"Sub Emitters", {"이곳에 원형 파티클이", "제대로 설정되어 있어야", "동시에 원하는 위치에 연출 가능"}, 12}}),
    Info("", "", {Default({"Duration", "Start Lifetime", "Start Size", "Max Particle"}), Emission("Bursts"), Shape({"Radius"})},
         "<size=19>Round Effect</size>"),
    Info("STEAM", "", {Default({"Duration", "Start Lifetime", "Start Speed", "Max Particle"}), Emission(), Shape({"Radius"})}),
    Info("TAIL", "",
         {Default({"Duration", "Start LifeTime", "Start Speed", "Max Particle"}), Emission(), Shape({"Radius"}), Noise()}),
};

// A note such as kSameTwo lands between the title and the first section, with a blank line on
// either side.
const std::vector<std::string> Constants::FULL_IFNO = {
    Info("CENTER", kSameTwo,
         {Default({"Duration", "Start LifeTime", "Start Speed", "Start Size", "Max Particle"}), Emission(), Shape({"Radius"}),
          {"Velocity over Lifetime", {Setting("Y 곡선 참조"), "( 속도가 없다가 -> 중간지점 최대 -> 다시 속도 감소 )"}, 15}}),
    Info("FAN FARE", kSameTwo,
         {Default({"Duration", "Start LifeTime", "Start Speed", "Start Size", "Max Particle"}), Emission(),
          Shape({"Angle", "Radius", "Rotation"})}),
    Info("FLUTTER", "",
         {Default({"Duration", "Start LifeTime", "Start Speed", "Start rotation", "Max Particle"}), Emission(),
          Shape({"Angle", "Radius", "Rotation"}), Noise({"Strength", "Frequency"})}),
    Info("POP", kSameTwo,
         {Default({"Duration", "Start LifeTime", "Start Speed", "Start Size", "Max Particle"}), Emission(), Shape({"Radius"}),
          {"Force over LifeTime", Settings({"X Graph", "Y Graph"}), 15}}),
    Info("TOP UNDER", "(3개 연출 모두 동일합니다.))",
         {Default({"Duration", "Start LifeTime", "Start Speed", "Start Size", "Max Particle"}), Emission(),
          Shape({"Angle", "Radius", "Rotation"})}),
};
