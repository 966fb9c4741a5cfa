#pragma once

#include "picturestore.h"
#include "windowdefinition.h"

#include <QFrame>
#include <QPlainTextEdit>

#include <optional>

namespace toolkit {

/// A picture box: a sunken two-pixel border around a surface in the button face colour, with
/// its picture at the top-left corner at natural size, clipped.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    /// A box whose picture is decoded when it is first shown: one that starts hidden costs
    /// nothing until then.
    PictureBox(const ControlDefinition &definition, PictureStore &pictures, QWidget *surface);

    /// Shows or hides the box; showing it leaves the keyboard focus where it is. Showing it
    /// the first time decodes its picture, and raises the run-time error when that fails.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PictureStore &m_pictures;
    QString m_path;
    bool m_marginIsGround;
    std::optional<Picture> m_picture;    // once decoded
    std::optional<QRect> m_withinMargin; // the picture's, once asked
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

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_index;
};

/// Creates the controls of a window's definition on its surface: the labels beneath every
/// windowed control, each group stacked as the definition lists it, and the windowed controls
/// chained in tab-index order. Raises the run-time error when a picture does not decode.
void createControls(const std::vector<ControlDefinition> &controls, QWidget *surface,
                    PictureStore &pictures);

} // namespace toolkit
