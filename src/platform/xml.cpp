#include "platform/xml.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>

#include "platform/thai_code_page.h"

namespace velmar {
namespace {

constexpr int deepest_nesting = 200;
/// Of the bytes that go to the parser at a time: a reply may be large, and is never copied whole.
constexpr std::size_t piece_size = 1 << 20;

/// The document's text a piece at a time, decoded by the bytes themselves, since the declaration of a file that was
/// edited by hand is often wrong. What comes before the first sign is left out.
class Pieces {
public:
    explicit Pieces(std::string_view bytes) : rest_(bytes) {
        if (const auto marked = QStringConverter::encodingForData(QByteArrayView(bytes))) {
            decoder_ = QStringDecoder(*marked);
        } else if (encoding_by_thai(bytes).value_or(Encoding::utf8) == Encoding::thai_code_page) {
            thai_ = true;
        }
    }

    bool done() const { return rest_.empty(); }

    QString next() {
        // The Thai code page has a byte for each letter; the decoder keeps what a piece cuts through.
        const std::string_view piece = rest_.substr(0, piece_size);
        rest_.remove_prefix(piece.size());
        QString text = thai_ ? QString::fromStdString(from_thai_code_page(piece)) : decoder_.decode(piece);
        if (!begun_) {
            const auto sign = std::ranges::find_if(text, [](QChar c) { return !c.isSpace(); });
            begun_ = sign != text.end();
            text.remove(0, sign - text.begin());
        }
        return text;
    }

private:
    std::string_view rest_;
    QStringDecoder decoder_{QStringConverter::Utf8};
    bool thai_ = false;
    bool begun_ = false;
};

/// A reader that is given the next piece whenever it has read the last.
class Reader {
public:
    explicit Reader(std::string_view bytes) : pieces_(bytes) { reader_.setNamespaceProcessing(false); }

    QXmlStreamReader::TokenType next() {
        for (;;) {
            const QXmlStreamReader::TokenType token = reader_.readNext();
            if (reader_.error() != QXmlStreamReader::PrematureEndOfDocumentError || pieces_.done()) {
                return token;
            }
            // Text is given to the reader, so that it does not follow the declared encoding.
            reader_.addData(pieces_.next());
        }
    }

    /// After the root has ended, the reader waits for more until it is told that there is none.
    bool well_formed(bool root_ended) const {
        return !reader_.hasError() || (root_ended && reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError);
    }

    QXmlStreamReader reader_;

private:
    Pieces pieces_;
};

std::string local_name(QStringView name) {
    return name.mid(name.indexOf(u':') + 1).toString().toStdString();
}

XmlElement read_element(Reader& source, int depth) {
    QXmlStreamReader& reader = source.reader_;
    XmlElement element{local_name(reader.qualifiedName())};
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        element.attributes[local_name(attribute.qualifiedName())] = attribute.value().toString().toStdString();
    }
    if (depth > deepest_nesting) {
        reader.raiseError();
    }
    for (auto token = source.next(); token != QXmlStreamReader::EndElement && token != QXmlStreamReader::Invalid;
         token = source.next()) {
        if (reader.isStartElement()) {
            element.children.push_back(read_element(source, depth + 1));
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
    std::optional<XmlElement> root;
    const bool read = read_xml(
        bytes, [](std::string_view) { return true; }, [&](XmlElement element) { root = std::move(element); });
    return read ? std::move(root) : std::nullopt;
}

bool read_xml(std::string_view bytes, const std::function<bool(std::string_view name)>& wanted,
              const std::function<void(XmlElement element)>& take) {
    Reader source(bytes);
    QXmlStreamReader& reader = source.reader_;
    int depth = 0;
    bool root_ended = false;
    for (auto token = source.next(); token != QXmlStreamReader::Invalid && token != QXmlStreamReader::EndDocument;
         token = source.next()) {
        if (token == QXmlStreamReader::DTD) {
            return false;
        }
        if (token == QXmlStreamReader::StartElement) {
            if (wanted(local_name(reader.qualifiedName()))) {
                XmlElement element = read_element(source, depth);
                if (reader.hasError()) {
                    break;
                }
                take(std::move(element));
                root_ended = depth == 0;
            } else if (++depth > deepest_nesting) {
                reader.raiseError();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            root_ended = --depth == 0;
        }
    }
    return source.well_formed(root_ended);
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
