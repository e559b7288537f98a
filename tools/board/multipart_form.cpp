/*
 * Turns a multipart/form-data body into a list of named values, or gives up at the first departure
 * from the format with a reason in `why`. The Content-Type yields the boundary, and a single
 * forward pass then takes each part as header lines, a blank line and a value that runs to the
 * next boundary. The helpers work on views into the caller's text; the names and values that are
 * kept are copied, so a finished form does not depend on the body.
 */
#include "multipart_form.hpp"

#include <algorithm>

namespace board {

namespace {

constexpr std::string_view k_crlf = "\r\n";
constexpr size_t k_max_boundary = 70;
constexpr size_t k_max_field_name = 64;

// ASCII only and independent of the locale, so header names compare the same on every machine.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool boundary_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::string_view("'()+_,-./:=? ").find(c) != std::string_view::npos;
}

// Field names reach the error texts of parse unescaped, so this set also keeps quotes and control
// characters out of them.
bool field_name_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// Splits "a; b=c; d=\"e; f\"" into its items at the semicolons outside quotes; nothing when a quote is left
// open.
std::optional<std::vector<std::string_view>> header_items(std::string_view value) {
    std::vector<std::string_view> items;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '"') quoted = !quoted;
        if (value[i] == ';' && !quoted) {
            items.push_back(trimmed(value.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (quoted) return std::nullopt;
    // The last item has no semicolon after it; an empty value therefore still gives one empty
    // item.
    items.push_back(trimmed(value.substr(start)));
    return items;
}

// The value of a "key=value" item ("" quotes removed; no escapes inside, which no form sender uses); nothing
// when the item is of another key.
std::optional<std::string_view> parameter(std::string_view item, std::string_view key) {
    // The first '=' separates, so a value may hold more of them: boundary=a=b gives "a=b".
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos || !same_text(trimmed(item.substr(0, equals)), key))
        return std::nullopt;
    std::string_view value = trimmed(item.substr(equals + 1));
    // The size test keeps a lone '"' from counting as both the opening and the closing quote.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// The field name of a part's Content-Disposition value, or nothing with `why` filled.
std::optional<std::string> disposition_name(std::string_view value, std::string& why) {
    const auto items = header_items(value);
    if (!items) {
        why = "a part's Content-Disposition leaves a quote open";
        return std::nullopt;
    }
    if (items->empty() || !same_text((*items)[0], "form-data")) {
        why = "a part's Content-Disposition must be form-data";
        return std::nullopt;
    }
    std::optional<std::string_view> name;
    // Item 0 is the type itself, so parameters start at 1; others, such as filename, are passed
    // over.
    for (size_t i = 1; i < items->size(); ++i) {
        if (const auto n = parameter((*items)[i], "name")) {
            if (name) {
                why = "a part names its field twice";
                return std::nullopt;
            }
            name = n;
        }
    }
    if (!name || name->empty() || name->size() > k_max_field_name ||
        !std::all_of(name->begin(), name->end(), field_name_char)) {
        why = "a part's field name must be 1 to " + std::to_string(k_max_field_name) +
              " letters, digits, '-' or '_'";
        return std::nullopt;
    }
    return std::string(*name);
}

// The field name of a part from its header lines, or nothing with `why` filled.
std::optional<std::string> part_name(std::string_view header, std::string& why) {
    std::optional<std::string> name;
    while (!header.empty()) {
        const size_t end = header.find(k_crlf);
        const std::string_view line = header.substr(0, end);
        // Steps past the line and its CRLF. The last line has none, since parse cuts the header
        // off before the blank line, and leaves nothing to read.
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 2);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            why = "a part holds a malformed header line";
            return std::nullopt;
        }
        // Other header lines need only a colon after a name; their content is ignored.
        if (!same_text(line.substr(0, colon), "Content-Disposition")) continue;
        if (name) {
            why = "a part has two Content-Disposition lines";
            return std::nullopt;
        }
        name = disposition_name(trimmed(line.substr(colon + 1)), why);
        if (!name) return std::nullopt;
    }
    if (!name) why = "a part has no Content-Disposition";
    return name;
}

std::optional<std::string> form_boundary(std::string_view content_type, std::string& why) {
    const auto items = header_items(content_type);
    if (!items || items->empty() || !same_text((*items)[0], "multipart/form-data")) {
        why = "the body must be multipart/form-data";
        return std::nullopt;
    }
    std::optional<std::string_view> boundary;
    for (size_t i = 1; i < items->size(); ++i)
        if (const auto b = parameter((*items)[i], "boundary")) boundary = b;
    // An empty boundary would make every line starting with "--" a delimiter, so at least one
    // character is required.
    if (!boundary || boundary->empty() || boundary->size() > k_max_boundary ||
        !std::all_of(boundary->begin(), boundary->end(), boundary_char) || boundary->back() == ' ') {
        why = "the Content-Type needs a boundary of 1 to 70 characters";
        return std::nullopt;
    }
    return std::string(*boundary);
}

}  // namespace

std::optional<MultipartForm> MultipartForm::parse(std::string_view content_type, std::string_view body,
                                                  std::string& why, const Limits& limits) {
    const auto boundary = form_boundary(content_type, why);
    if (!boundary) return std::nullopt;
    const std::string first = "--" + *boundary + std::string(k_crlf);
    // The line end before a boundary belongs to the delimiter and not to the value, so a value "7"
    // is sent as 7, CRLF, "--" and the boundary. The first boundary has no line end before it and
    // is matched apart.
    const std::string delimiter = std::string(k_crlf) + "--" + *boundary;
    if (body.substr(0, first.size()) != first) {
        why = "the body does not start with its boundary";
        return std::nullopt;
    }
    MultipartForm form;
    size_t at = first.size();
    for (;;) {
        // Tested before a part is read, so a form with exactly limits.fields parts still closes
        // below, and one part more is refused.
        if (form.fields_.size() == limits.fields) {
            why = "the form has more than " + std::to_string(limits.fields) + " fields";
            return std::nullopt;
        }
        const size_t header_end = body.find("\r\n\r\n", at);
        if (header_end == std::string_view::npos || header_end - at > limits.part_header_bytes) {
            why = header_end == std::string_view::npos ? "a part's header does not end"
                                                       : "a part's header is too large";
            return std::nullopt;
        }
        auto name = part_name(body.substr(at, header_end - at), why);
        if (!name) return std::nullopt;
        // Looked up among the fields kept so far; refusing a repeat leaves field() a single value
        // to find for a name.
        if (form.field(*name)) {
            why = "the field " + *name + " is sent twice";
            return std::nullopt;
        }
        // Skips the CRLF of the last header line and that of the blank line.
        const size_t value_start = header_end + 4;
        const size_t value_end = body.find(delimiter, value_start);
        if (value_end == std::string_view::npos) {
            why = "the field " + *name + " does not end with the boundary";
            return std::nullopt;
        }
        form.fields_.emplace_back(std::move(*name),
                                  std::string(body.substr(value_start, value_end - value_start)));
        // What follows the delimiter decides: "--" closes the form, CRLF opens the next part, and
        // anything else is refused, which also catches a value with a line that merely begins like
        // the boundary.
        at = value_end + delimiter.size();
        const std::string_view rest = body.substr(at);
        if (rest.substr(0, 2) == "--") {
            // Only a line end may follow the closing boundary.
            if (rest.size() == 2 || rest.substr(2) == k_crlf) return form;
            why = "bytes follow the closing boundary";
            return std::nullopt;
        }
        if (rest.substr(0, 2) != k_crlf) {
            why = "a boundary is followed by neither a part nor the end";
            return std::nullopt;
        }
        at += 2;
    }
}

// The pointer leads into the form's own storage, so it must not outlive the form.
const std::string* MultipartForm::field(std::string_view name) const {
    for (const auto& [n, value] : fields_)
        if (n == name) return &value;
    return nullptr;
}

std::vector<std::string> MultipartForm::names() const {
    std::vector<std::string> out;
    for (const auto& f : fields_) out.push_back(f.first);
    return out;
}

}  // namespace board
