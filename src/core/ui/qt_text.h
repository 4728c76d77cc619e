#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velmar::ui {

inline QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// For captions, in which Qt would take "&" for the mark of a shortcut.
inline QString qt_caption(std::string_view text) {
    return qt(text).replace('&', "&&");
}

}  // namespace velmar::ui
