// Placeholder skeleton generator: turns a compact description (bones, slots with
// the size and look of their pictures, skins that recolour slots, named
// animations with durations, simple motions and events) into skeleton data in
// our JSON format (docs/skeleton-format.md) plus one sprite recipe per picture,
// so content can name real slots, attachments, skins, animations and events
// before any art exists.
//
// Description (JSON):
//   {"name": "Spine/princess/body",          resource path, "_SkeletonData" is added
//    "images": "Spine/princess/body_images", picture folder (default: name + "_images")
//    "labels": true,                         pictures carry their attachment's name
//    "bones": ["root", "hip root 0 1", "head hip 0 1.5 10", {"name": "arm", "parent": "hip", "x": 0.4}],
//                                            "name parent x y [rotation]"; the first is the root
//    "slots": [{"name": "body", "bone": "hip", "size": [1, 2], "at": [0, 0.2], "rotation": 0,
//               "shape": "rounded", "color": "#ffc0cb", "attachments": ["body_free_0"],
//               "show": "body"}],
//              each slot gets an attachment named like it (plus "attachments"), all of
//              the slot's size and shape, labelled with their names; "show" picks the
//              setup attachment ("" for none, default the slot's own)
//    "skins": {"white": {"body": "#f5d6c6"}, "black": {"body": {"color": "#6b4a3a"}}},
//              a skin holds every attachment of the slots it lists, recoloured
//    "animations": {"idle_01": {"duration": 1, "motions": [{"kind": "sway", "bone": "hip", "amount": 5}],
//                               "events": [{"time": 0.5, "name": "eyelash_off"}]}}}
//              motions: "sway" (rotation 0, +a, 0, -a, 0), "bob" (y 0, +a, 0), "pulse"
//              (scale 1, 1 + a, 1), "scale" (scale "from" to "to", default 0 to 1: a
//              picture growing from nothing), "still"; a "motion" string is one motion on the root;
//              every event name used is defined with zero values.
// Faults (a bone with an unknown parent, a slot on an unknown bone, a motion on an
// unknown bone, a bad size, a name that would make a path leave the resource
// folder: "..", a leading "/", a backslash) are reported in `errors`; the output
// is then empty and nothing is written.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace skelgen {

struct Output {
  std::string dataPath;                      // resource path of the skeleton data file, without ".json"
  nlohmann::json skeleton;                   // the skeleton data document
  std::map<std::string, nlohmann::json> recipes;  // resource path (without ".sprite.json") -> recipe
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

Output Generate(const nlohmann::json& description);
// Writes the data and recipes under `resourcesRoot`; false with `error` on failure.
bool WriteOutput(const Output& out, const std::string& resourcesRoot, std::string& error);

}  // namespace skelgen
