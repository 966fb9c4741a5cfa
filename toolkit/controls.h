#pragma once

#include "picturestore.h"
#include "windowdefinition.h"

#include <QFrame>
#include <QPlainTextEdit>

namespace toolkit {

/// A picture box: a sunken two-pixel border around a surface in the button face colour, with
/// its picture at the top-left corner at natural size, clipped.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    PictureBox(const ControlDefinition &definition, Picture picture, QWidget *surface);

    /// Shows or hides the box; showing it leaves the keyboard focus where it is.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
};

/// A multi-line text box with a vertical scroll bar, editable by the player.
class TextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    TextBox(const ControlDefinition &definition, QWidget *surface);

    /// Index within its control array; -1 when it belongs to none.
    int index() const { return m_index; }

    /// Shows or hides the box; showing it leaves the keyboard focus where it is.
    void setVisible(bool visible) override;

private:
    int m_index;
};

/// Creates the controls of a window's definition on its surface: the labels beneath every
/// windowed control, each group stacked as the definition lists it, and the windowed controls
/// chained in tab-index order. Raises the run-time error when a picture does not decode.
void createControls(const std::vector<ControlDefinition> &controls, QWidget *surface,
                    PictureStore &pictures);

} // namespace toolkit
