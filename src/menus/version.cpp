/*
 * Composes the label's text in ready() from a fixed prefix and QUORVEL_VERSION_STRING.
 */
#include "menus/version.hpp"

namespace quorvel {

Version::Version(std::string name) : engine::Label(std::move(name)) {}

void Version::ready() {
    set_text(std::string("Quorvel v") + QUORVEL_VERSION_STRING);
}

}  // namespace quorvel
