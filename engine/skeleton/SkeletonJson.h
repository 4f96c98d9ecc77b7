#pragma once
// Skeleton files: content/skeletons/<name>.json, loaded by SkeletonLibrary under <name>.
// Units are world units (the demo character is about 1.2 tall), angles are degrees
// counter-clockwise, colours are "#rrggbb" or "#rrggbbaa". A field named "comment" is allowed
// anywhere and ignored; any other unknown field is an error, so a misspelt name is caught at
// load.
//
// {
//   "bones": [                       required, parents before children
//     {"name": "root"},
//     {"name": "body", "parent": "root", "x": 0, "y": 0.5, "rotation": 0,
//      "scaleX": 1, "scaleY": 1, "length": 0.4}         all but "name" optional
//   ],
//   "slots": [                       draw order: first listed is drawn at the back
//     {"name": "body", "bone": "body", "attachment": "body", "color": "#ffffff"}
//   ],
//   "skins": {                       skin -> slot -> attachment name -> shapes
//     "default": {"body": {"body": {"type": "ellipse", "rx": 0.3, "ry": 0.4,
//                                   "color": "#c86432"}}},
//     "red":     {"body": {"body": {"shapes": [ {...}, {...} ]}}}
//   },
//   "animations": {
//     "idle": {
//       "duration": 1.0,             optional: defaults to the last key or event
//       "bones": {"body": {"rotate":    [{"time": 0, "angle": 0, "curve": "ease"}, ...],
//                          "translate": [{"time": 0, "x": 0, "y": 0}],
//                          "scale":     [{"time": 0, "x": 1, "y": 1}]}},
//       "slots": {"body": {"attachment": [{"time": 0.5, "name": "body2"}],
//                          "color":      [{"time": 0, "color": "#ffffffff"}]}},
//       "events": [{"time": 0.4, "name": "Event_Attack"}]
//     }
//   }
// }
//
// Shapes, in the space of the slot's bone (x along the bone), each with an optional "color":
//   polygon  "points": [[x, y], ...] (3 or more, any simple outline)
//   circle   "x", "y", "radius"
//   ellipse  "x", "y", "rx", "ry", "rotation"
//   rect     "x", "y" (centre), "width", "height", "radius" (corners), "rotation"
//   line     "points": [[x, y], ...] (2 or more), "width", "cap": "round" | "butt"
// An attachment is one shape, or {"shapes": [...]} drawn in order. Skins hold attachments;
// a slot shows its attachment from the current skin, else from "default".
// Bone keys are offsets from the setup pose (angle and x/y added, scale multiplied); keys are
// in time order; "curve" eases towards the next key: "linear" (default), "stepped", "ease",
// "easeIn", "easeOut". An attachment key's "name" may be "" or null to hide the slot.
// Numbers are bounded: distances (positions, offsets, sizes) and scales within ±1000, angles
// within ±100000 degrees, times from 0 to 3600 s; a polygon has at most 256 points and a
// line at most 1024.
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

/// Loaded data, or the reason it could not be loaded.
struct SkeletonLoadResult {
  std::shared_ptr<const SkeletonData> data;  ///< null on failure
  /// "<file>: <place>: <fault>", the place being a JSON pointer such as
  /// "/animations/idle/bones/arm/rotate/2/time", or a line and column for broken syntax.
  std::string error;
  explicit operator bool() const { return data != nullptr; }
};

/// Reads skeleton data from the JSON text above. Never throws.
class SkeletonJson {
 public:
  /// Parses text; fileName appears in messages. The data's name is skeletonName, else the
  /// file's "name" field, else the file name without folder and extension.
  static SkeletonLoadResult Parse(std::string_view text, std::string_view fileName, std::string_view skeletonName = {});
  /// Parses the embedded data file at path (relative to content/).
  static SkeletonLoadResult LoadEmbedded(std::string_view path, std::string_view skeletonName = {});
};

}  // namespace eng
