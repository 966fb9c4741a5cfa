#pragma once

#include "syscolor.h"

#include <QPixmap>
#include <QWidget>

namespace toolkit {

/// A window's drawing surface: its background colour, and its background picture at the top-left
/// corner at natural size, clipped to the surface. Controls live on it.
class Surface : public QWidget
{
public:
    /// A surface painted in a system colour, with an optional picture (null for none).
    Surface(SysColor background, QPixmap picture, QWidget *parent = nullptr);

    /// The system colour of the background.
    SysColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SysColor m_background;
    QPixmap m_picture;
};

} // namespace toolkit
