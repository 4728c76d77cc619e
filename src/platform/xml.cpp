#include "platform/xml.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <utility>

#include "platform/thai_code_page.h"

namespace velmar {
namespace {

constexpr int deepest_nesting = 200;

/// By the bytes themselves, since the declaration of a file that was edited by hand is often wrong.
QString decoded(std::string_view bytes) {
    const QByteArrayView view(bytes);
    if (const auto marked = QStringConverter::encodingForData(view)) {
        return QStringDecoder(*marked).decode(view);
    }
    // A reply may be large: it is copied once, into the text that the parser reads.
    if (encoding_by_thai(bytes).value_or(Encoding::utf8) == Encoding::thai_code_page) {
        return QString::fromStdString(from_thai_code_page(bytes));
    }
    return QString::fromUtf8(view);
}

std::string local_name(QStringView name) {
    return name.mid(name.indexOf(u':') + 1).toString().toStdString();
}

XmlElement read_element(QXmlStreamReader& reader, int depth) {
    XmlElement element{local_name(reader.qualifiedName())};
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        element.attributes[local_name(attribute.qualifiedName())] = attribute.value().toString().toStdString();
    }
    if (depth > deepest_nesting) {
        reader.raiseError();
    }
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::EndElement) {
        if (reader.isStartElement()) {
            element.children.push_back(read_element(reader, depth + 1));
        } else if (reader.isCharacters()) {
            element.text += reader.text().toString().toStdString();
        }
    }
    return element;
}

}  // namespace

const XmlElement* XmlElement::find(std::string_view wanted) const {
    for (const XmlElement& child : children) {
        if (const XmlElement* found = child.name == wanted ? &child : child.find(wanted)) {
            return found;
        }
    }
    return nullptr;
}

XmlElement* XmlElement::find(std::string_view wanted) {
    return const_cast<XmlElement*>(std::as_const(*this).find(wanted));
}

std::vector<const XmlElement*> XmlElement::find_all(std::string_view wanted) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children) {
        if (child.name == wanted) {
            found.push_back(&child);
        }
        const std::vector<const XmlElement*> below = child.find_all(wanted);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

std::string XmlElement::text_of(std::string_view wanted) const {
    const XmlElement* found = find(wanted);
    return found == nullptr ? "" : found->text;
}

std::optional<XmlElement> parse_xml(std::string_view bytes) {
    QXmlStreamReader reader(decoded(bytes).trimmed());
    reader.setNamespaceProcessing(false);
    std::optional<XmlElement> root;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD) {
            return std::nullopt;
        }
        if (reader.isStartElement()) {
            root = read_element(reader, 0);
        }
    }
    return reader.hasError() ? std::nullopt : std::move(root);
}

std::string xml_escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        case '\t':
        case '\n':
        case '\r': escaped += "&#" + std::to_string(c) + ";"; break;
        default: escaped.append(static_cast<unsigned char>(c) < ' ' ? 0 : 1, c);
        }
    }
    return escaped;
}

}  // namespace velmar
