// SafeJoin: the one check for a path built from outside input (a name from the
// server, a scene field, a file name typed or received) before it touches a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// `folder` joined with `relative`, or nothing (and a "STORAGE:" warning) when the
// result could leave the folder: an absolute path, a ".." part, a backslash or NUL,
// or a symbolic link on the way that points outside the folder or nowhere. An
// empty `relative` gives the folder itself. Parts that do not exist yet are fine.
std::optional<std::string> SafeJoin(std::string_view folder, std::string_view relative);

}  // namespace engine
