#pragma once
// Looks over a laid-out subtree as it would be drawn: texts measured with their real font and placement, the
// boxes of pressable controls, and what covers what.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"

namespace testsupport {

/// Two pieces the layout means to overlap: the ends of their paths, and why they may.
struct MeantOverlap {
    const char* first;   ///< end of one piece's path
    const char* second;  ///< end of the other's
    const char* why;     ///< what the layout means by it
};

/// A piece the layout means to stand partly past its plate: the end of its path, and why it may.
struct MeantOutside {
    const char* path;  ///< end of the piece's path
    const char* why;   ///< what the layout means by it
};

/// Finds drawn texts (labels, captions and rich texts) that run out of their own box or their plate, pieces
/// outside the plate, and pieces (pressable controls, touch buttons and texts) that cover one another.
class LayoutAudit {
  public:
    /// An audit that lets the listed pairs overlap and the listed pieces stand past their plate.
    explicit LayoutAudit(std::vector<MeantOverlap> meant = {}, std::vector<MeantOutside> outside = {})
        : meant_(std::move(meant)), outside_(std::move(outside)) {}

    /// One line per fault below `roots`, whose pieces must all lie inside `plate`; pieces wholly outside
    /// `screen` are not seen and not judged.
    std::vector<std::string> faults(const std::vector<engine::Node*>& roots, const engine::Rect2& plate,
                                    const engine::Rect2& screen) const;

  private:
    /// One thing the player sees, in its layer's units.
    struct Piece {
        std::string path;          ///< the node's path
        engine::Rect2 rect;        ///< its box, or its drawn text, cut to the scroll areas it lies in
        bool text;                 ///< a drawn text rather than a control's box
        const engine::Node* node;  ///< the node it belongs to
    };

    /// The area a scroll area or clipping control cuts its children to.
    struct Clip {
        engine::Rect2 rect;  ///< the area, in the layer's units
        bool sideways;       ///< it scrolls sideways, so texts may stand past its sides
    };

    void collect(engine::Node* node, const Clip* clip, std::vector<Piece>& out,
                 std::vector<std::string>& faults) const;
    bool meant(const Piece& a, const Piece& b) const;

    bool meant_outside(const Piece& p) const;

    std::vector<MeantOverlap> meant_;
    std::vector<MeantOutside> outside_;
};

}  // namespace testsupport
