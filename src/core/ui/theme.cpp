/*
 * Gives the application one light look and draws its icons. apply_theme needs a living
 * QApplication and replaces its locale, translator, style, palette, font and style sheet in one
 * go. Icons come from a font: GlyphIcon writes a name such as "print" as text, and the font's
 * ligatures turn it into a picture. The window icon set in apply_theme takes the same path as the
 * icons that other code gets from icon().
 */
#include "core/ui/theme.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIconEngine>
#include <QLocale>
#include <QPainter>
#include <QPalette>

#include "core/ui/qt_text.h"
#include "core/ui/thai_translator.h"

namespace velmar::ui {
namespace {

/// Draws the glyph anew at each size, so that it is sharp on any display.
class GlyphIcon : public QIconEngine {
public:
    GlyphIcon(QString name, QRgb colour) : name_(std::move(name)), colour_(colour) {}

    // Each QIcon deletes its own engine, so a detached copy needs a separate object.
    QIconEngine* clone() const override { return new GlyphIcon(name_, colour_); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State /*state*/) override {
        QFont font("Material Icons");
        // The shorter side decides: a rectangle of 40 by 24 gets a glyph of 24 pixels.
        font.setPixelSize(std::min(rect.width(), rect.height()));
        painter->save();
        painter->setFont(font);
        // QColor ignores the alpha byte of a QRgb, so 0x1d3557, whose alpha is 0, still paints
        // opaque.
        painter->setPen(mode == QIcon::Disabled ? QColor(0xa3afbd) : QColor(colour_));
        painter->drawText(rect, Qt::AlignCenter, name_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        // A new pixmap holds undefined pixels, which would show around the glyph.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

private:
    QString name_;
    QRgb colour_;
};

QFont text_font() {
    const bool has_tahoma = QFontDatabase::hasFamily("Tahoma");
    QFont font(has_tahoma ? "Tahoma" : "Loma");
    // Hinted, Loma's "i" loses its dot.
    font.setHintingPreference(has_tahoma ? QFont::PreferDefaultHinting : QFont::PreferNoHinting);
    font.setPixelSize(14);
    return font;
}

/// Stated in full, so that a dark desktop does not show through where the style sheet is silent.
QPalette light_palette() {
    QPalette palette(QColor(0xf8fafc), QColor(0xf3f6fa));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, colours::text);
        // Must follow the line above, which sets the role for all groups, the disabled one
        // included.
        palette.setColor(QPalette::Disabled, role, 0x8794a3);
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, colours::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

}  // namespace

void apply_theme() {
    QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));
    // Installing does not pass ownership; as a child of qApp the translator lives as long as the
    // application.
    QApplication::installTranslator(new ThaiTranslator(qApp));

    // Has to be loaded before an icon is painted, or Qt would substitute another font and show the
    // name in letters.
    QFontDatabase::addApplicationFont(":/MaterialIcons-Regular.ttf");
    QApplication::setStyle("Fusion");
    QApplication::setPalette(light_palette());
    QApplication::setFont(text_font());
    QApplication::setWindowIcon(icon("fact_check", colours::accent));

    QFile style_sheet(":/style.qss");
    style_sheet.open(QIODevice::ReadOnly);
    qApp->setStyleSheet(QString::fromUtf8(style_sheet.readAll()));
}

QIcon icon(std::string_view name, QRgb colour) {
    return QIcon(new GlyphIcon(qt(name), colour));
}

}  // namespace velmar::ui
