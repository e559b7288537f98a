#pragma once
// Version: the label that names the game and its version.

#include "engine/ui/label.hpp"

namespace quorvel {

/// Shows "Quorvel v" and the build's version string.
class Version : public engine::Label {
  public:
    /// A version label named "Version".
    explicit Version(std::string name = "Version");

    void ready() override;
};

}  // namespace quorvel
