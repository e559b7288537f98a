#pragma once
// Numbers as the shortest text that reads back as the same value ("0.8", not "0.800000011920929").

#include <string>

namespace engine {

/// The shortest decimal text of `v` that reads back as the same float.
std::string shortest_text(float v);
/// The shortest decimal text of `v` that reads back as the same double.
std::string shortest_text(double v);

}  // namespace engine
