/*
 * Opens and closes the panel's three switches by showing and hiding controls, then has the new
 * state told. No variable records whether a switch is open: the visibility of its two labels is
 * the state, and the closing handlers read it before they act.
 */
#include "switches.h"

#include "board/boardkeyboard.h"
#include "board/sentences.h"
#include "toolkit/childform.h"
#include "toolkit/controls.h"
#include "toolkit/label.h"

namespace panel {

namespace {

using toolkit::ChildForm;
using toolkit::kFalse;
using toolkit::kTrue;
using toolkit::Label;
using toolkit::PictureBox;

Label &label(ChildForm &form, const char *name)
{
    return form.control<Label>(QString::fromLatin1(name));
}

PictureBox &picture(ChildForm &form, const char *name)
{
    return form.control<PictureBox>(QString::fromLatin1(name));
}

// A switch pressed is told to assistive technology, through the board's keyboard.
void tell(ChildForm &form, const char16_t *name, bool open)
{
    // Main attaches the keyboard as its last step; where there is none, the switch still works and
    // nothing is told.
    if (board::BoardKeyboard *keyboard = board::BoardKeyboard::of(form.forms()))
        keyboard->tell(board::say::switched(QString::fromUtf16(name), open));
}

// Opening and closing the new pieces take the same steps in the same order.
void setNewPiecesOpen(ChildForm &form, bool open)
{
    form.Item(QStringLiteral("Text1"), 1).setVisible(open);
    label(form, "Label1").setVisible(!open);
    label(form, "Label2").setVisible(open);
    for (const char *name : {"Picture3", "Picture4", "Picture5", "Picture6"})
        picture(form, name).setVisible(open);
    label(form, "Label7").setVisible(open);
    label(form, "Label8").setVisible(open);
    // Told last, when all the controls already show the new state.
    tell(form, kNewPieces, open);
}

void setShortCastlingOpen(ChildForm &form, bool open)
{
    picture(form, "Picture1").setVisible(open);
    label(form, "Label3").setVisible(!open);
    label(form, "Label5").setVisible(open);
    tell(form, kShortCastling, open);
}

} // namespace

void Label1_Click(ChildForm &form)
{
    setNewPiecesOpen(form, true);
}

void Label2_Click(ChildForm &form)
{
    // Label1 is hidden only while the new pieces are open, so closing them twice neither changes
    // nor tells anything.
    if (label(form, "Label1").Visible() == kFalse)
        setNewPiecesOpen(form, false);
}

void Label3_Click(ChildForm &form)
{
    setShortCastlingOpen(form, true);
}

void Label5_Click(ChildForm &form)
{
    // The same test as for Label2, on the label that opens this switch.
    if (label(form, "Label3").Visible() == kFalse)
        setShortCastlingOpen(form, false);
}

void Label4_Click(ChildForm &form)
{
    picture(form, "Picture2").setVisible(true);
    label(form, "Label4").setVisible(false);
    label(form, "Label6").setVisible(true);
    tell(form, kLongCastling, true);
}

void Label6_Click(ChildForm &form)
{
    // Tests the closing label itself, not the opening one; both tests agree as long as the two
    // labels are switched together.
    if (label(form, "Label6").Visible() == kTrue) {
        picture(form, "Picture2").setVisible(false);
        label(form, "Label6").setVisible(false);
        label(form, "Label4").setVisible(true);
        tell(form, kLongCastling, false);
    }
}

} // namespace panel
