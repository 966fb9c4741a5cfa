#pragma once

#include <QFont>
#include <QString>

namespace toolkit {

/// A font as a window definition names it.
struct FontDescription
{
    QString face = {};
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

/// Registers the substitute faces embedded in the program; raises the run-time error on failure.
void registerEmbeddedFonts();

/// The font that draws a description: its face, or the embedded substitute for it, sized in
/// logical pixels as the face would be at 96 dots per inch.
QFont toQFont(const FontDescription &description);

/// The font of every caption bar and of anything a definition leaves without a font.
QFont systemFont();

} // namespace toolkit
