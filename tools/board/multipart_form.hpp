#pragma once
// A strict reader of multipart/form-data bodies: the boundary from the Content-Type, every part a named
// form field given once, every size bounded, and a clear reason for anything else.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace board {

/// The fields of one form post, in the order sent.
class MultipartForm {
  public:
    /// What one form may hold.
    struct Limits {
        /// Fields at most.
        size_t fields = 8;
        /// Bytes of one part's header lines at most.
        size_t part_header_bytes = 1024;
    };

    /// Reads `body` as sent under the header `content_type`; nothing with `why` filled when it is not a
    /// well-formed form within the limits.
    static std::optional<MultipartForm> parse(std::string_view content_type, std::string_view body,
                                              std::string& why, const Limits& limits);
    /// The value of a field, null when the form has none of that name.
    const std::string* field(std::string_view name) const;
    /// The names of the fields, in the order sent.
    std::vector<std::string> names() const;

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace board
