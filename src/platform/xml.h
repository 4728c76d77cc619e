#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

/// Names are without their namespace prefix.
struct XmlElement {
    /// The first element of this name at any depth below; null when there is none.
    const XmlElement* find(std::string_view wanted) const;
    XmlElement* find(std::string_view wanted);
    /// All of this name at any depth below, in the document's order.
    std::vector<const XmlElement*> find_all(std::string_view wanted) const;
    /// The text of what `find` gives; empty when there is none.
    std::string text_of(std::string_view wanted) const;

    std::string name;
    std::map<std::string, std::string> attributes;
    /// The element's own text, without that of its children.
    std::string text;
    std::vector<XmlElement> children;
};

/// The root of a document in UTF-8, UTF-16 or the Thai code page. None when it is not well formed, or declares a
/// document type: entities are never expanded.
std::optional<XmlElement> parse_xml(std::string_view bytes);

/// Reads a document of any size a piece at a time, without its tree. `wanted` is asked about each element by its name,
/// outside those that it wanted; one that it wants reaches `take` whole once its end is read. False, after what was
/// taken so far, when the document is not well formed or declares a document type.
bool read_xml(std::string_view bytes, const std::function<bool(std::string_view name)>& wanted,
              const std::function<void(XmlElement element)>& take);

/// For an element's text or an attribute's value. Drops the control characters that XML cannot hold.
std::string xml_escape(std::string_view text);

}  // namespace velmar
